#include "link/Link.h"

#include <algorithm>
#include <exception>

#include "link/LineTiming.h"
#include "link/LinkEvents.h"
#include "link/LinkState.h"
#include "platform/PortName.h"
#include "platform/SerialPort.h"

namespace veldrin {

namespace {

using std::chrono::microseconds;

// Frames written lately whose echo may still come back after a stall.
constexpr std::size_t RememberedWrites = 8;

std::uint8_t AddressByte(const std::string& hex) {
    const auto bytes = FromHex(hex);
    return bytes && bytes->size() == 1 ? (*bytes)[0] : 0;
}

microseconds Until(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return to > from ? std::chrono::duration_cast<microseconds>(to - from) : microseconds::zero();
}

}  // namespace

std::optional<Bytes> Transaction::data(const CivCommand& command) const {
    if (outcome != Outcome::Answered || !answer || command.kind() != CivCommand::Kind::Read)
        return std::nullopt;
    const Bytes& body = answer->body;
    return Bytes(body.begin() + static_cast<std::ptrdiff_t>(command.body().size()), body.end());
}

Link::Link(SerialPort& port, LinkState& state, FrameListener& radioFrames, LinkEvents& events)
    : port_(port),
      state_(state),
      radioFrames_(radioFrames),
      events_(events),
      resolvePortName_(ResolvePortName) {}

Transaction Link::SendTo(const CivCommand& command) {
    if (state_.LinkHalted) return {};
    try {
        Transaction result = exchange(command);
        if (result.answered()) {
            state_.NoReplyCount = 0;
        } else if (++state_.NoReplyCount >= NoReplyLimit) {
            // Failures in a row: a lost reply now and then must never add up to a silent radio.
            noTransceiver();
        }
        return result;
    } catch (const PortUnusableError& error) {
        // Halted before anyone hears of it: nothing that runs meanwhile may send again.
        state_.LinkHalted = true;
        resetLine();
        events_.portUnusable(error.what());
    } catch (const std::exception&) {
        // Any other failure ends the transaction without a word.
        resetLine();
    }
    return {};
}

Transaction Link::exchange(const CivCommand& command) {
    const CivFrame frame{AddressByte(state_.RadioAddress), civ::ControllerAddress, command.body()};
    Transaction result;
    result.outcome = Transaction::Outcome::NoAnswer;
    for (int attempt = 1; attempt <= line::CollisionTries; ++attempt) {
        waitForFreeLine();
        switch (writeAndListen(frame, command, result)) {
            case Heard::Answer:
                result.outcome =
                    result.answer->isNg() ? Transaction::Outcome::Refused : Transaction::Outcome::Answered;
                return result;
            case Heard::Nothing:
                return result;
            case Heard::Collision:
                // CI-V's rule: both stations stop, the line falls quiet, then the frame goes again.
                ++counters_.collisions;
                waitForQuietLine();
                break;
        }
    }
    return result;
}

Link::Heard Link::writeAndListen(const CivFrame& frame, const CivCommand& command, Transaction& result) {
    const Bytes bytes = frame.encode();
    port_.write(bytes);
    ++result.writes;
    ++counters_.writes;
    recentWrites_.push_back(frame);
    if (recentWrites_.size() > RememberedWrites) recentWrites_.pop_front();

    const auto written = port_.now();
    const auto limit = written + line::TransactionLimit;
    // The answer may begin once our frame has left the wire and the radio has thought; it reaches
    // us after the adapter's latency. Whatever else the radio says first pushes it back.
    const auto answerWait = line::RadioTurnaround + line::AdapterLatency;
    auto deadline = written + line::WireTime(bytes.size()) + answerWait;
    const bool echoExpected = state_.EchoHeard;
    bool echoed = false;
    bool collided = false;

    for (;;) {
        auto now = port_.now();
        auto until = deadline;
        if (assembler_.midFrame()) until = std::max(until, lastByteAt_ + line::ByteGap);
        until = std::min(until, limit);
        // Read at least once, also when the time is up: the answer may be waiting in the port
        // after the program itself was held up.
        const Bytes received = port_.read(Until(now, until));
        now = port_.now();
        if (received.empty()) {
            if (now >= until) break;
            continue;
        }
        lastByteAt_ = now;
        for (std::uint8_t byte : received) {
            const std::size_t noiseBefore = assembler_.noise();
            const std::optional<CivFrame> heard = assembler_.feed(byte);
            // Debris where our echo should be: our frame met another station's bytes.
            if (!echoed && echoExpected && assembler_.noise() != noiseBefore) collided = true;
            if (!heard) continue;
            if (heard->from == civ::ControllerAddress) {
                if (!echoed && *heard == frame && !result.answer) {
                    echoed = true;
                    state_.EchoHeard = true;
                    deadline = std::max(deadline, now + answerWait);
                } else if (isStaleEcho(*heard)) {
                    ++counters_.staleEchoes;
                } else if (!echoed) {
                    collided = true;
                }
                continue;
            }
            if (!fromRadio(*heard)) continue;  // a frame between other stations
            radioFrames_.frameHeard(*heard);
            // Before our echo only an interface that never echoes can bring the answer.
            const bool mayAnswer = echoed || !echoExpected;
            if (!result.answer && mayAnswer && command.answeredBy(*heard)) {
                result.answer = *heard;
            } else {
                ++counters_.reports;
                deadline = std::max(deadline, now + answerWait);
            }
        }
        // The answer's FD ends the transaction; frames after it in the same read were heard too.
        if (result.answer) return Heard::Answer;
        // Debris followed by our own clean echo was no collision with our frame.
        if (collided && !echoed) return Heard::Collision;
    }
    // A frame cut off before its end is dropped; the next transaction starts on a clean line.
    assembler_.reset();
    return Heard::Nothing;
}

void Link::waitForFreeLine() {
    hear(port_.read(microseconds::zero()));
    if (!assembler_.midFrame()) return;
    ++counters_.waitsForEnd;
    const auto start = port_.now();
    while (assembler_.midFrame()) {
        const auto now = port_.now();
        const auto gapEnd = lastByteAt_ + line::ByteGap;
        if (now >= gapEnd || now >= start + line::FrameEndWait) {
            assembler_.reset();  // its end is not coming: a cut frame
            return;
        }
        hear(port_.read(Until(now, std::min(gapEnd, start + line::FrameEndWait))));
    }
}

void Link::waitForQuietLine() {
    const auto start = port_.now();
    auto lastHeard = start;
    for (;;) {
        const auto now = port_.now();
        if (now >= lastHeard + line::QuietLine || now >= start + line::QuietLineLimit) break;
        const Bytes received = port_.read(Until(now, lastHeard + line::QuietLine));
        if (!received.empty()) {
            lastHeard = port_.now();
            hear(received);
        }
    }
    assembler_.reset();
}

void Link::awaitQuietLine() {
    if (state_.LinkHalted) return;
    try {
        waitForQuietLine();
    } catch (const std::exception&) {
        // The next transaction finds out and says so.
    }
}

void Link::takeIn() {
    if (state_.LinkHalted || !port_.isOpen()) return;
    try {
        hear(port_.read(microseconds::zero()));
    } catch (const PortUnusableError&) {
        // The next transaction finds out and says so.
    } catch (const std::exception&) {
    }
}

void Link::hear(const Bytes& bytes) {
    if (bytes.empty()) return;
    lastByteAt_ = port_.now();
    for (std::uint8_t byte : bytes) {
        const std::optional<CivFrame> heard = assembler_.feed(byte);
        if (!heard) continue;
        if (heard->from == civ::ControllerAddress) {
            if (isStaleEcho(*heard)) ++counters_.staleEchoes;
            continue;
        }
        if (!fromRadio(*heard)) continue;
        ++counters_.reports;
        radioFrames_.frameHeard(*heard);
    }
}

bool Link::isStaleEcho(const CivFrame& frame) const {
    return std::find(recentWrites_.begin(), recentWrites_.end(), frame) != recentWrites_.end();
}

bool Link::fromRadio(const CivFrame& frame) const {
    return frame.from == AddressByte(state_.RadioAddress) && frame.to == civ::ControllerAddress;
}

void Link::resetLine() {
    assembler_.reset();
    recentWrites_.clear();
}

void Link::noTransceiver() {
    events_.radioSilent();
    state_.RadioPresent = false;
    state_.NoReplyCount = 0;
}

void Link::OpenRadioPort() {
    if (state_.PortOpen) {
        ClosePort();
        state_.PortOpen = false;
    }
    const std::string name = portName();
    bool opened = false;
    try {
        opened = port_.open(name);
    } catch (const std::exception&) {
        opened = false;
    }
    resetLine();
    state_.EchoHeard = false;
    if (opened) {
        state_.PortOpen = true;
        state_.RadioPresent = true;
        state_.PortError.clear();
        state_.OpenedPortName = name;
        // Lines low first, then to the wanted levels; each step that fails is skipped.
        setRts(false);
        setDtr(false);
        setRts(state_.RtsHigh != 0);
        setDtr(state_.DtrHigh != 0);
        events_.portOpened(name);
        return;
    }
    try {
        state_.PortError = port_.openError();
    } catch (const std::exception&) {
        state_.PortError.clear();
    }
    state_.PortOpen = false;
    events_.portOpenFailed(state_.PortError);
}

bool Link::Probe(const std::string& portName, const CivCommand& command) {
    try {
        if (!port_.isOpen() || state_.OpenedPortName != portName) {
            port_.close();
            resetLine();
            state_.EchoHeard = false;
            if (!port_.open(portName)) {
                state_.PortError = port_.openError();
                return false;
            }
            state_.OpenedPortName = portName;
            state_.PortError.clear();
        }
        return exchange(command).answered();
    } catch (const std::exception&) {
        // The device went again (or never came back): the next look opens it afresh.
        ClosePort();
        return false;
    }
}

std::string Link::portName() const {
    return resolvePortName_ ? resolvePortName_(state_.ComPortNumber) : state_.ComPortNumber;
}

void Link::ClosePort() {
    try {
        port_.close();
    } catch (const std::exception&) {
    }
    resetLine();
}

void Link::setRts(bool high) {
    try {
        port_.setRts(high);
    } catch (const std::exception&) {
    }
}

void Link::setDtr(bool high) {
    try {
        port_.setDtr(high);
    } catch (const std::exception&) {
    }
}

}  // namespace veldrin
