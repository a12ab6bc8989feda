#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "link/CivCommand.h"
#include "link/CivFrame.h"

namespace veldrin {

class LinkEvents;
class SerialPort;
struct LinkState;

// Hears every frame the radio sends to the controller, answers and reports alike, in the order
// they arrive on the line.
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void frameHeard(const CivFrame& frame) = 0;
};

// How one transaction went.
struct Transaction {
    enum class Outcome {
        Answered,  // the frame that answers the command came
        Refused,   // the radio answered FA
        NoAnswer,  // nothing answered it in time (the frame may have gone out several times)
        NotSent,   // nothing was written: the link is halted, the port unusable, or a transfer runs
    };
    Outcome outcome = Outcome::NotSent;
    std::optional<CivFrame> answer;  // the answering frame (data, FB or FA)
    int writes = 0;                  // how often the frame went onto the line

    bool answered() const { return outcome == Outcome::Answered || outcome == Outcome::Refused; }
    // A read's answer without the question it repeats: {0x00, 0x12} for "14 01 00 12"; nothing
    // unless the command was answered with data.
    std::optional<Bytes> data(const CivCommand& command) const;
};

// What the link has seen of the line since it was made; for tests and benchmarks.
struct LineCounters {
    std::size_t writes = 0;       // frames written, again-sent ones included
    std::size_t collisions = 0;   // echoes that came back garbled
    std::size_t reports = 0;      // frames from the radio that answered no transaction
    std::size_t staleEchoes = 0;  // echoes of earlier frames that came back late
    std::size_t waitsForEnd = 0;  // writes held back until a radio frame had ended
};

// The one serial link to the radio and its transactions. A transaction writes one frame and
// takes the frame that answers it; it keeps the CI-V bus's discipline:
// - Only what follows the echo of our frame can answer it, and only a frame from the radio to us
//   that answers this command (CivCommand::answeredBy). Everything the radio says meanwhile (a
//   report of a radio in transceive mode, a late answer to an earlier question) goes to the
//   listener like the answer itself, in the order it came, and never ends the transaction.
// - Before a write, what has arrived is taken in, and a frame the radio has begun is waited for.
//   An echo that comes back different from the frame means another station talked at the same
//   time: the frame is sent again once the line is quiet.
// - Deadlines come from the line's speed and the adapters' latency (link/LineTiming.h); a read
//   ends at the answer's FD.
class Link {
public:
    using PortNameResolver = std::function<std::string(const std::string& comPortNumber)>;

    Link(SerialPort& port, LinkState& state, FrameListener& radioFrames, LinkEvents& events);

    // One transaction; nothing happens while the link is halted. A transaction nothing answered
    // counts towards the no-transceiver action (NoReplyLimit in a row); an answered one starts the
    // count again.
    Transaction SendTo(const CivCommand& command);

    // Waits until nothing has arrived for a while (bounded), hearing what comes meanwhile: before
    // a request is asked again, so that a late answer is in and the line is free.
    void awaitQuietLine();

    // Takes in what the radio has said while no transaction ran (a radio in transceive mode
    // reports by itself) and hands it to the listener. Never waits.
    void takeIn();

    // Opens the port named by ComPortNumber (closing it first when open) and sets RTS/DTR.
    // On failure reports portOpenFailed; the reason is also kept in PortError.
    void OpenRadioPort();

    // Closes the port ("&Exit", "Save/Reset", "Com.Properties"); PortOpen is the caller's to clear.
    void ClosePort();

    // A quiet look for the radio while the link is down: opens `portName` when the port is not
    // open on it, asks `command` once. Unlike SendTo it works on a halted link, counts no failure
    // and reports no event (the link is down already); what the radio says is heard as usual.
    // True when the radio answered. A port that cannot be opened leaves its reason in PortError.
    bool Probe(const std::string& portName, const CivCommand& command);

    // The "RTS High" and "DTR High" boxes set the lines at once.
    void setRts(bool high);
    void setDtr(bool high);

    // The device path that ComPortNumber names.
    std::string portName() const;
    // How ComPortNumber becomes a device name; ResolvePortName (platform/PortName.h) by default.
    void setPortNameResolver(PortNameResolver resolver) { resolvePortName_ = std::move(resolver); }

    const LineCounters& counters() const { return counters_; }

private:
    enum class Heard { Answer, Collision, Nothing };
    using TimePoint = std::chrono::steady_clock::time_point;

    Transaction exchange(const CivCommand& command);
    Heard writeAndListen(const CivFrame& frame, const CivCommand& command, Transaction& result);
    void waitForFreeLine();
    void waitForQuietLine();
    // Feeds received bytes to the assembler and hands on the frames they complete.
    void hear(const Bytes& bytes);
    // A frame from the controller's address that is one we wrote before, come back late.
    bool isStaleEcho(const CivFrame& frame) const;
    bool fromRadio(const CivFrame& frame) const;
    void noTransceiver();
    void resetLine();

    SerialPort& port_;
    LinkState& state_;
    FrameListener& radioFrames_;
    LinkEvents& events_;
    PortNameResolver resolvePortName_;
    FrameAssembler assembler_;
    TimePoint lastByteAt_{};
    std::deque<CivFrame> recentWrites_;  // for telling late echoes from collisions
    LineCounters counters_;
};

// The no-transceiver action fires when this many transactions in a row got no answer.
inline constexpr int NoReplyLimit = 4;

}  // namespace veldrin
