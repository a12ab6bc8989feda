#include "link/Link.h"

#include <exception>

#include "control/Options.h"
#include "link/FrameCodec.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/ReplyDispatcher.h"
#include "platform/PortName.h"
#include "platform/SerialPort.h"

namespace veldrin {

Link::Link(SerialPort& port, LinkState& state, Options& options, LinkHost& host, ReplyDispatcher& dispatcher)
    : port_(port), state_(state), options_(options), host_(host), dispatcher_(dispatcher),
      resolvePortName_(ResolvePortName) {}

void Link::Send(const std::string& command) {
    if (state_.MemoryTransferActive) return;
    SendTo(command);
}

void Link::Send(long long number) { Send(std::to_string(number)); }

void Link::SendTo(long long number) { SendTo(std::to_string(number)); }

void Link::SendTo(const std::string& command) {
    if (state_.LinkHalted) return;
    try {
        state_.SentFrame = BuildFrame(options_.RadioAddress, command);
        port_.write(FrameBytes(state_.SentFrame));
        // The line carries every byte back, so one read brings the echo and then the answer.
        const std::string received = port_.read(ReadLimit);
        state_.ReplyHex = DecodeReply(received);
        const std::string reply = state_.ReplyHex;
        // The memory reader takes ReplyHex whole.
        if (!state_.MemoryTransferActive) dispatcher_.DispatchReplies(state_.ReplyHex);
        if (reply.empty() || reply == state_.SentFrame) {
            // Counted since program start, not over consecutive failures.
            if (++state_.NoReplyCount >= NoReplyLimit) noTransceiver();
        }
    } catch (const PortUnusableError&) {
        // Halted before the box opens: nothing that runs while it is shown may send again
        // and raise a second box.
        state_.LinkHalted = true;
        host_.messageBox(NoPortMessageBox);
    } catch (const std::exception&) {
        // Any other failure ends the transaction without a word; the rest is not dispatched.
    }
}

void Link::noTransceiver() {
    host_.showPanelMessage(NoTransceiverMessage);
    host_.stopPolling();
    host_.setupMenuClick();
    state_.RadioPresent = false;
    state_.NoReplyCount = 0;
}

void Link::OpenRadioPort() {
    if (state_.PortOpen) {
        try {
            port_.close();
        } catch (const std::exception&) {
        }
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
        // Lines low first, then to the wanted levels; each step that fails is skipped.
        const bool levels[] = {false, false, state_.RtsHigh != 0, state_.DtrHigh != 0};
        for (int i = 0; i < 4; ++i) {
            try {
                if (i % 2 == 0)
                    port_.setRts(levels[i]);
                else
                    port_.setDtr(levels[i]);
            } catch (const std::exception&) {
            }
        }
        return;
    }
    try {
        state_.PortError = port_.openError();
    } catch (const std::exception&) {
        state_.PortError.clear();
    }
    host_.showPortError(state_.PortError);
    host_.showPanelMessage(NoComPortMessage);
    host_.stopPolling();
    host_.setupMenuClick();
    state_.PortOpen = false;
}

void Link::ComProperties(const ConfigDialog& showDialog) {
    host_.stopPolling();
    ClosePort();
    const std::string name = portName();
    if (showDialog) showDialog(name);
    host_.startPolling();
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
