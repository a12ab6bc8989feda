#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veldrin::sim {

// A pseudo-terminal pair: the radio works the master side, the controller opens the slave
// path like a serial device. The slave is set raw so no byte is translated, and the radio
// keeps one slave descriptor of its own open, so the controller may close and reopen the
// port without the master seeing a hang-up.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Throws std::runtime_error when the system has no pseudo-terminal to give.
    void open();
    void close();

    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // Non-blocking; the count moved, 0 when nothing could be moved now.
    std::size_t read(std::uint8_t* buffer, std::size_t size);
    std::size_t write(const std::uint8_t* data, std::size_t size);

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace veldrin::sim
