#pragma once

#include <QSerialPort>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace veldrin {

// The serial line to the radio over QSerialPort: 4800 baud, 8N1, no flow control.
// Everything runs on the calling thread with the blocking waitFor... calls; no event loop
// is needed and none is entered. The link's rules (echo, answers, deadlines) are the link's:
// this only moves bytes.
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool open(const std::string& portName) override;
    void close() override;
    bool isOpen() const override;
    std::string openError() const override;

    void write(const std::vector<std::uint8_t>& bytes) override;
    std::vector<std::uint8_t> read(std::chrono::microseconds wait) override;

    void setRts(bool high) override;
    void setDtr(bool high) override;
    bool setBaudRate(int baud) override;

    std::vector<std::string> availablePorts() const override;

private:
    void throwIfUnusable(const char* during);
    void dropPort(const std::string& why);

    std::unique_ptr<QSerialPort> port_;  // while open
    std::string openError_;
    std::string lostReason_;  // set once the device has gone away
};

}  // namespace veldrin
