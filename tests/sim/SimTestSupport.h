#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "Bytes.h"
#include "CivFrame.h"

namespace veldrin::sim::test {

// The frame a controller at 00 sends to the radio: FE FE addr 00 body FD.
inline Bytes ToRadio(std::uint8_t address, const Bytes& body) { return encodeFrame(address, 0x00, body); }
// The frame the radio sends back to the controller at 00.
inline Bytes FromRadio(std::uint8_t address, const Bytes& body) { return encodeFrame(0x00, address, body); }

Bytes Join(const Bytes& a, const Bytes& b);

// The controller's end of a pseudo-terminal: opens the slave path raw and reads with a deadline.
class PortClient {
public:
    explicit PortClient(const std::string& path);
    ~PortClient();
    PortClient(const PortClient&) = delete;
    PortClient& operator=(const PortClient&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void close();
    void write(const Bytes& bytes);
    // Reads until `expected` bytes have arrived or `timeout` passed; returns what came.
    Bytes readCount(std::size_t expected, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Reads until the bytes end with a complete frame addressed to the controller (to 00 or E0).
    Bytes readAnswer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // What is waiting right now, without waiting.
    Bytes drain();
    // One request and its answer: the echo (if any) followed by the answer frame.
    Bytes transact(const Bytes& frame) {
        write(frame);
        return readAnswer();
    }

private:
    int fd_ = -1;
};

// True when `bytes` end with a complete frame addressed to the controller.
bool EndsWithControllerFrame(const Bytes& bytes);

}  // namespace veldrin::sim::test
