#include "link/Link.h"

#include <exception>

#include "link/FrameCodec.h"
#include "link/LinkEvents.h"
#include "link/LinkState.h"
#include "platform/PortName.h"
#include "platform/SerialPort.h"

namespace veldrin {

Link::Link(SerialPort& port, LinkState& state, ReplyHandler& replies, LinkEvents& events)
    : port_(port), state_(state), replies_(replies), events_(events), resolvePortName_(ResolvePortName) {}

void Link::Send(const std::string& command) {
    if (state_.MemoryTransferActive) return;
    SendTo(command);
}

void Link::Send(long long number) { Send(std::to_string(number)); }

void Link::SendTo(long long number) { SendTo(std::to_string(number)); }

void Link::SendTo(const std::string& command) {
    state_.LastReadHex.clear();
    if (state_.LinkHalted) return;
    try {
        state_.SentFrame = BuildFrame(state_.RadioAddress, command);
        port_.write(FrameBytes(state_.SentFrame));
        // The line carries every byte back, so one read brings the echo and then the answer.
        const std::string received = port_.read(ReadLimit);
        state_.ReplyHex = DecodeReply(received);
        state_.LastReadHex = state_.ReplyHex;
        const std::string reply = state_.ReplyHex;
        // The memory reader takes ReplyHex whole.
        if (!state_.MemoryTransferActive) replies_.DispatchReplies(state_.ReplyHex);
        if (reply.empty() || reply == state_.SentFrame) {
            // Failures in a row: a lost reply now and then must never add up to a silent radio.
            if (++state_.NoReplyCount >= NoReplyLimit) noTransceiver();
        } else {
            state_.NoReplyCount = 0;
        }
    } catch (const PortUnusableError& error) {
        // Halted before anyone hears of it: nothing that runs meanwhile may send again.
        state_.LinkHalted = true;
        events_.portUnusable(error.what());
    } catch (const std::exception&) {
        // Any other failure ends the transaction without a word; the rest is not dispatched.
    }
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

bool Link::Probe(const std::string& portName, const std::string& command) {
    try {
        if (!port_.isOpen() || state_.OpenedPortName != portName) {
            port_.close();
            if (!port_.open(portName)) {
                state_.PortError = port_.openError();
                return false;
            }
            state_.OpenedPortName = portName;
            state_.PortError.clear();
        }
        const std::string frame = BuildFrame(state_.RadioAddress, command);
        port_.write(FrameBytes(frame));
        std::string reply = DecodeReply(port_.read(ReadLimit));
        bool answered = false;
        std::string frames = reply;
        while (auto frame = NextFrame(frames))
            answered = answered || MatchReply(*frame, state_.RadioAddress, "");
        if (answered && !state_.MemoryTransferActive) replies_.DispatchReplies(reply);
        return answered;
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
