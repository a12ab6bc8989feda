#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace veldrin {

// Raised by a transaction's write or read when there is no usable port any more
// (never opened, closed, or the device vanished, e.g. a USB cable pulled).
class PortUnusableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The serial line to the radio: 4800 baud, 8 data bits, no parity, 1 stop bit.
// Only what the link needs; the Qt adapter lives in platform/qt.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the device at `portName` (a device path) at 4800 8N1. False on failure;
    // openError() then says why in words an operator understands.
    virtual bool open(const std::string& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string openError() const = 0;

    // Hands the bytes of one frame to the line in order and returns once the device has taken
    // them (they then leave at the line's speed). Throws PortUnusableError when the port is gone.
    virtual void write(const std::vector<std::uint8_t>& bytes) = 0;

    // What has arrived since the last read, in order. When nothing has, waits up to `wait` for
    // the first bytes and returns them (possibly nothing); a zero wait only takes what is there.
    // Throws PortUnusableError when the port is gone.
    virtual std::vector<std::uint8_t> read(std::chrono::microseconds wait) = 0;

    // The time the reads wait in. A test's port may move it by itself.
    virtual std::chrono::steady_clock::time_point now() const { return std::chrono::steady_clock::now(); }

    virtual void setRts(bool high) = 0;
    virtual void setDtr(bool high) = 0;

    // Sets the open line's speed (the link always runs at 4800; the radio finder tries others)
    // and drops what arrived at the speed before. False when the device refuses it. A port that
    // knows only the link's speed takes 4800 alone.
    virtual bool setBaudRate(int baud) { return baud == 4800; }

    // The serial devices the system offers, stable by-id links first.
    virtual std::vector<std::string> availablePorts() const = 0;
};

}  // namespace veldrin
