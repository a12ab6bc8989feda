#pragma once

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

    // Writes the bytes of one frame in order. Throws PortUnusableError when the port is gone.
    virtual void write(const std::vector<std::uint8_t>& bytes) = 0;

    // One read right after a write: returns as soon as the echo and one complete frame
    // addressed to the controller have arrived, or `maxChars` characters, or after a short
    // silence; returns what it has (possibly nothing) when the radio stays silent.
    // Each char of the result is one received byte. Throws PortUnusableError when the port is gone.
    virtual std::string read(std::size_t maxChars) = 0;

    virtual void setRts(bool high) = 0;
    virtual void setDtr(bool high) = 0;

    // The serial devices the system offers, stable by-id links first.
    virtual std::vector<std::string> availablePorts() const = 0;
};

}  // namespace veldrin
