#pragma once

#include <QSerialPort>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace veldrin {

// The serial line to the radio over QSerialPort: 4800 baud, 8N1, no flow control.
// Everything runs on the calling thread with the blocking waitFor... calls; no event loop
// is needed and none is entered.
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool open(const std::string& portName) override;
    void close() override;
    bool isOpen() const override;
    std::string openError() const override;

    void write(const std::vector<std::uint8_t>& bytes) override;
    std::string read(std::size_t maxChars) override;

    void setRts(bool high) override;
    void setDtr(bool high) override;

    std::vector<std::string> availablePorts() const override;

    // One character on the line: start bit, 8 data bits, stop bit at 4800 baud.
    static constexpr std::chrono::microseconds kCharTime{2083};
    // How long after its frame has left the line the radio may take to begin its answer.
    // Radios usually start within a few ms; memory commands can take longer. Waiting this
    // long costs time only when no answer comes at all.
    static constexpr std::chrono::milliseconds kAnswerWait{100};
    // Silence after the answer has begun that ends the read (cut or garbled frames). Wider
    // than a few characters because USB adapters pass bytes on in bursts (an FTDI chip holds
    // them up to 16 ms).
    static constexpr std::chrono::milliseconds kByteGap{30};

private:
    void throwIfUnusable(const char* during);
    void dropPort(const std::string& why);

    QSerialPort port_;
    std::string openError_;
    std::string lostReason_;                           // set once the device has gone away
    std::vector<std::uint8_t> written_;                // the frame(s) written since the last read
    std::chrono::steady_clock::time_point wireEnd_{};  // when the written bytes have left the line
};

}  // namespace veldrin
