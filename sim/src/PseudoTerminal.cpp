/*
 * Opens a raw 4800-baud pseudo-terminal pair and moves bytes through its master side without
 * waiting. open() first releases any pair already held, then records the slave's path for the
 * controller to open; close() releases both descriptors and marks them unset. read() and write()
 * retry calls cut short by a signal and return 0 whenever no byte could be moved.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace veldrin::sim {

PseudoTerminal::~PseudoTerminal() { close(); }

void PseudoTerminal::open() {
    close();
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B4800);
    cfsetospeed(&raw, B4800);
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    slavePath_ = name;
    const int flags = fcntl(master_, F_GETFL);
    // Only the master is made non-blocking; the held slave descriptor is used for nothing but
    // staying open.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

void PseudoTerminal::close() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    // Reset to -1 so a second close(), or the destructor after close(), does not close the numbers
    // again.
    master_ = slave_ = -1;
}

std::size_t PseudoTerminal::read(std::uint8_t* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(master_, buffer, size);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        return 0;  // EAGAIN, or EIO while no slave is open
    }
}

std::size_t PseudoTerminal::write(const std::uint8_t* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(master_, data, size);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        return 0;  // the slave's input is full: nobody reads the port
    }
}

}  // namespace veldrin::sim
