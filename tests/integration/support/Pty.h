#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace veldrin::testing {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal in raw mode: the program under test opens slavePath() as its serial
// device; the test plays the far end on the master side.
class Pty {
public:
    Pty();  // throws std::runtime_error when no pseudo-terminal can be had
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return masterFd_.load(); }

    // Writes to the far end; with `spacing` each byte goes out that long after the one
    // before (a pty has no baud rate, so the pace of a real line is made here).
    // False once the master is closed.
    bool writeMaster(const Bytes& bytes, std::chrono::nanoseconds spacing = {});

    // Waits (at most `timeout`) until `count` bytes sent from the master wait unread on the
    // slave side, so a test knows they have arrived before it acts.
    bool waitForPendingInput(std::size_t count,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Hangs up the far end: the device behaves like an unplugged USB adapter.
    void closeMaster();

private:
    std::atomic<int> masterFd_{-1};
    int slaveKeepFd_ = -1;  // held open so the master never sees a hang-up between opens
    std::string slavePath_;
};

// What the far end does with one frame (FE ... FD) written by the program.
struct PtyReply {
    Bytes bytes;               // sent back in order, paced by the responder's spacing
    bool hangUpAfter = false;  // close the master once `bytes` are out
    // A silence of `pause` before byte `pauseAt` (e.g. the radio thinking between echo and answer).
    std::size_t pauseAt = 0;
    std::chrono::milliseconds pause{0};
};

// A thread that plays the radio on the master side: it collects the frames the program
// writes and answers each with what the handler returns.
class PtyResponder {
public:
    using Handler = std::function<PtyReply(const Bytes& frame)>;

    PtyResponder(Pty& pty, Handler handler, std::chrono::nanoseconds byteSpacing = {});
    ~PtyResponder();
    PtyResponder(const PtyResponder&) = delete;
    PtyResponder& operator=(const PtyResponder&) = delete;

    // Every frame received so far, in order.
    std::vector<Bytes> framesReceived() const;

private:
    void run();

    Pty& pty_;
    Handler handler_;
    std::chrono::nanoseconds spacing_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Bytes> frames_;
    std::thread thread_;
};

// Qt's serial port watches its device with socket notifiers, which want an application object;
// creates a QCoreApplication for the rest of the test program when none exists yet.
void EnsureQtCoreApplication();

// Ready-made radio behaviours for handlers.
// The frame a radio at `radioAddress` sends to the controller: FE FE 00 addr body FD.
Bytes RadioFrame(std::uint8_t radioAddress, const Bytes& body);
// Echo of `frame` (when `echo`), then the radio's answer: "03" gets 14.195 MHz, "1502" an
// S-meter level, anything else FB (OK). The radio address is taken from the frame.
PtyReply AnswerLikeRadio(const Bytes& frame, bool echo = true);

}  // namespace veldrin::testing
