/*
 * Implements the controller side of the simulator tests. `PortClient` opens the pseudo-terminal's
 * slave path raw and non-blocking, then writes with retries. Its two timed reads share
 * `readUntil`, which polls until a stop condition holds or a deadline passes: `readCount` stops on
 * a byte count, and `readAnswer` stops when `EndsWithControllerFrame` holds. `drain` returns at
 * once because the descriptor is non-blocking.
 */
#include "SimTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace veldrin::sim::test {

Bytes Join(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

PortClient::PortClient(const std::string& path) {
    // O_NONBLOCK makes reads and writes return EAGAIN instead of blocking, which `drain` and the
    // poll loops rely on; O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling
    // terminal.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    termios tio{};
    tcgetattr(fd_, &tio);
    // Raw mode turns off line editing, echo and newline translation, so every frame byte passes
    // through unchanged.
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
}

PortClient::~PortClient() { close(); }

void PortClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Partial writes continue from where they stopped; on EAGAIN or EINTR it waits up to 100 ms for
// POLLOUT and retries. Any other error, or a zero return, ends the call silently with the rest
// unsent.
void PortClient::write(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            return;
        }
    }
}

namespace {
template <class Done>
Bytes readUntil(int fd, std::chrono::milliseconds timeout, Done done) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The stop condition is checked only between reads, so bytes that arrive in the same read
    // beyond it are kept too. On timeout the bytes gathered so far are returned.
    while (!done(out)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // A poll that times out or is interrupted loops back, which recomputes the time left
        // before polling again.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}
}  // namespace

Bytes PortClient::readCount(std::size_t expected, std::chrono::milliseconds timeout) {
    return readUntil(fd_, timeout, [expected](const Bytes& b) { return b.size() >= expected; });
}

Bytes PortClient::readAnswer(std::chrono::milliseconds timeout) {
    return readUntil(fd_, timeout, EndsWithControllerFrame);
}

Bytes PortClient::drain() {
    Bytes out;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return out;
        out.insert(out.end(), buffer, buffer + n);
    }
}

// Example: FE FE 00 70 FB FD has six bytes and ends in FD; the scan meets the FE pair at index 1
// and sees 00 after it, so the result is true. An echo alone (FE FE 70 00 … FD) gives false,
// because the byte after its last FE pair is 70.
bool EndsWithControllerFrame(const Bytes& bytes) {
    if (bytes.size() < 6 || bytes.back() != kEndOfMessage) return false;
    // Find the start of the last frame.
    for (std::size_t i = bytes.size() - 1; i-- > 1;) {
        if (bytes[i] == kPreamble && bytes[i - 1] == kPreamble) {
            return i + 1 < bytes.size() && (bytes[i + 1] == 0x00 || bytes[i + 1] == 0xE0);
        }
    }
    return false;
}

}  // namespace veldrin::sim::test
