/*
 * Plays the far end of a serial line for the integration tests. Pty opens a pseudo-terminal pair,
 * keeps the slave side open in raw mode and writes to the master, either all at once or one byte
 * at a time at a fixed spacing. PtyResponder runs a thread that reads the master, cuts the stream
 * into frames running from a 0xFE to the next 0xFD, records each frame and writes back whatever
 * its handler returns, with an optional pause and hangup. The master descriptor is atomic, so the
 * test thread and the responder can each close it and the other notices. RadioFrame and
 * AnswerLikeRadio build the reply frames, and EnsureQtCoreApplication creates the Qt application
 * object the ports need.
 */
#include "Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace veldrin::testing {

namespace {

// cfmakeraw turns off line editing, echo and character translation, so bytes pass through
// unchanged in both directions.
void MakeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) throw std::runtime_error("tcgetattr on pty failed");
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
}

// Sleeps until `deadline` on the monotonic clock (absolute, so pacing errors do not add up).
void SleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// Carries whole seconds out of the nanosecond field: 0.9 s plus 200 ms gives tv_sec + 1 and
// 100,000,000 ns. d is expected to be non-negative.
timespec Add(timespec t, std::chrono::nanoseconds d) {
    const long long total = t.tv_nsec + d.count();
    t.tv_sec += static_cast<time_t>(total / 1'000'000'000);
    t.tv_nsec = static_cast<long>(total % 1'000'000'000);
    return t;
}

}  // namespace

// The slave is opened here and stays open for the pair's whole life, so its raw settings are in
// place before any port opens the path and it stays open while a port closes and reopens it.
Pty::Pty() {
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) throw std::runtime_error("posix_openpt failed");
    // Each failure closes the master before throwing, because a constructor that throws runs no
    // destructor.
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        throw std::runtime_error("grantpt/unlockpt failed");
    }
    char name[128] = {};
    if (ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        throw std::runtime_error("ptsname failed");
    }
    slavePath_ = name;
    slaveKeepFd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeepFd_ < 0) {
        ::close(master);
        throw std::runtime_error("cannot open pty slave");
    }
    MakeRaw(slaveKeepFd_);
    masterFd_ = master;
}

Pty::~Pty() {
    closeMaster();
    if (slaveKeepFd_ >= 0) ::close(slaveKeepFd_);
}

bool Pty::writeMaster(const Bytes& bytes, std::chrono::nanoseconds spacing) {
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    // The descriptor is loaded again on every pass, so a closeMaster from another thread stops the
    // loop at the next write and the function returns false.
    for (std::size_t i = 0; i < bytes.size();) {
        const int fd = masterFd_.load();
        if (fd < 0) return false;
        // Unpaced bytes go in one write; paced ones one at a time on their own deadline.
        const std::size_t count = spacing.count() > 0 ? 1 : bytes.size() - i;
        if (spacing.count() > 0) {
            // Deadlines count from the first clock reading: with 2 ms spacing the bytes go at 2, 4
            // and 6 ms even if one write took 1 ms.
            next = Add(next, spacing);
            SleepUntil(next);
        }
        const ssize_t written = ::write(fd, bytes.data() + i, count);
        if (written < 0) {
            // The retry does not advance i; for paced writes it also waits one more spacing,
            // because next is advanced again.
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        i += static_cast<std::size_t>(written);
    }
    return true;
}

// Checks FIONREAD on the kept slave descriptor every millisecond and returns true once at least
// count unread bytes are queued, or false at the timeout; bytes a port has already read are not
// counted.
bool Pty::waitForPendingInput(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int pending = 0;
        if (ioctl(slaveKeepFd_, FIONREAD, &pending) == 0 && static_cast<std::size_t>(pending) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Pty::closeMaster() {
    // exchange means only the one call that swaps out a non-negative descriptor closes it; every
    // later call sees -1 and does nothing.
    const int fd = masterFd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

PtyResponder::PtyResponder(Pty& pty, Handler handler, std::chrono::nanoseconds byteSpacing)
    : pty_(pty), handler_(std::move(handler)), spacing_(byteSpacing), thread_([this] { run(); }) {}

// run() checks stop_ after each poll of at most 20 ms, so the join waits about that long plus any
// reply, pause included, still being written.
PtyResponder::~PtyResponder() {
    stop_ = true;
    thread_.join();
}

// Returns a copy taken under the lock, because run() appends from its own thread.
std::vector<Bytes> PtyResponder::framesReceived() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

void PtyResponder::run() {
    Bytes pending;
    while (!stop_) {
        const int fd = pty_.masterFd();
        // Once the master is closed the thread ends for good.
        if (fd < 0) return;
        pollfd watch{fd, POLLIN, 0};
        // A short poll keeps the thread responsive to stop_ and to a closed master.
        if (poll(&watch, 1, 20) <= 0 || !(watch.revents & POLLIN)) continue;
        std::uint8_t buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) continue;
        pending.insert(pending.end(), buffer, buffer + got);
        // Answer every complete frame; bytes before a preamble are line noise.
        for (;;) {
            const auto start = std::find(pending.begin(), pending.end(), std::uint8_t{0xFE});
            // With no 0xFD after the first 0xFE, the bytes before start are dropped and the
            // partial frame waits for the next read: 55 FE FE 70 leaves FE FE 70 pending; with no
            // 0xFE at all, everything is dropped.
            const auto end = std::find(start, pending.end(), std::uint8_t{0xFD});
            if (end == pending.end()) {
                pending.erase(pending.begin(), start);
                break;
            }
            // The frame includes its closing 0xFD; a second 0xFE inside it does not start a new
            // frame.
            Bytes frame(start, end + 1);
            pending.erase(pending.begin(), end + 1);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                frames_.push_back(frame);
            }
            const PtyReply reply = handler_(frame);
            // Bytes before pauseAt go out, then the pause, then the rest: pauseAt 6 on a 6-byte
            // echo plus an 11-byte answer sends 6 bytes, waits, then sends 11.
            const std::size_t split = std::min(reply.pauseAt, reply.bytes.size());
            pty_.writeMaster(Bytes(reply.bytes.begin(), reply.bytes.begin() + static_cast<long>(split)),
                             spacing_);
            if (reply.pause.count() > 0) std::this_thread::sleep_for(reply.pause);
            pty_.writeMaster(Bytes(reply.bytes.begin() + static_cast<long>(split), reply.bytes.end()),
                             spacing_);
            // A hangup ends the thread, so any frames still pending go unanswered.
            if (reply.hangUpAfter) {
                pty_.closeMaster();
                return;
            }
        }
    }
}

void EnsureQtCoreApplication() {
    // A process has only one QCoreApplication, and later calls reuse it; argc and argv are static
    // because QCoreApplication keeps a reference to them for its lifetime.
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "veldrin-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Lays out FE FE 00, the address, the body and FD, the header shape the tests compare answers
// against.
Bytes RadioFrame(std::uint8_t radioAddress, const Bytes& body) {
    Bytes frame;
    frame.reserve(body.size() + 5);
    for (const std::uint8_t byte :
         {std::uint8_t{0xFE}, std::uint8_t{0xFE}, std::uint8_t{0x00}, radioAddress}) {
        frame.push_back(byte);
    }
    for (const std::uint8_t byte : body) frame.push_back(byte);
    frame.push_back(0xFD);
    return frame;
}

// Echoes the frame when asked, then adds one answer from the address in byte 2: a fixed frequency
// body for command 0x03, a fixed level for 0x15 0x02, and a one-byte FB body for anything else.
PtyReply AnswerLikeRadio(const Bytes& frame, bool echo) {
    PtyReply reply;
    if (echo) reply.bytes = frame;
    // A frame shorter than 6 bytes gets at most the echo and no answer.
    if (frame.size() < 6) return reply;
    const std::uint8_t radio = frame[2];
    const std::uint8_t command = frame[4];
    Bytes answer;
    if (command == 0x03) {
        answer = RadioFrame(radio, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});
    } else if (command == 0x15 && frame.size() > 6 && frame[5] == 0x02) {
        answer = RadioFrame(radio, {0x15, 0x02, 0x01, 0x28});
    } else {
        answer = RadioFrame(radio, {0xFB});
    }
    reply.bytes.insert(reply.bytes.end(), answer.begin(), answer.end());
    return reply;
}

}  // namespace veldrin::testing
