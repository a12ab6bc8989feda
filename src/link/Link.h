#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace veldrin {

class LinkEvents;
class SerialPort;
struct LinkState;

// Whoever turns the replies of a transaction into radio state.
class ReplyHandler {
public:
    virtual ~ReplyHandler() = default;
    // Consumes `replyHex`; an unfinished frame at its end is left there.
    virtual void DispatchReplies(std::string& replyHex) = 0;
};

// The one serial link to the radio and its transaction: write one frame, read once, decode,
// dispatch the replies and judge from the echo whether the radio answered.
class Link {
public:
    using PortNameResolver = std::function<std::string(const std::string& comPortNumber)>;

    Link(SerialPort& port, LinkState& state, ReplyHandler& replies, LinkEvents& events);

    // For user actions, polling and start-up: does nothing while a memory transfer runs.
    void Send(const std::string& command);
    void Send(long long number);  // sent as its decimal text (165001 -> "165001")

    // One transaction; nothing happens while the link is halted. Results show only as state:
    // ReplyHex, RadioPresent, LinkHalted, NoReplyCount, what the dispatch changed, and events.
    void SendTo(const std::string& command);
    void SendTo(long long number);

    // Opens the port named by ComPortNumber (closing it first when open) and sets RTS/DTR.
    // On failure reports portOpenFailed; the reason is also kept in PortError.
    void OpenRadioPort();

    // Closes the port ("&Exit", "Save/Reset", "Com.Properties"); PortOpen is the caller's to clear.
    void ClosePort();

    // A quiet look for the radio while the link is down: opens `portName` when the port is not
    // open on it, writes `command` once and reads once. Unlike SendTo it works on a halted link,
    // counts no failure and reports no event (the link is down already); replies are dispatched
    // as usual. True when the radio answered. A port that cannot be opened leaves its reason in
    // PortError.
    bool Probe(const std::string& portName, const std::string& command);

    // The "RTS High" and "DTR High" boxes set the lines at once.
    void setRts(bool high);
    void setDtr(bool high);

    // The device path that ComPortNumber names.
    std::string portName() const;
    // How ComPortNumber becomes a device name; ResolvePortName (platform/PortName.h) by default.
    void setPortNameResolver(PortNameResolver resolver) { resolvePortName_ = std::move(resolver); }

private:
    void noTransceiver();

    SerialPort& port_;
    LinkState& state_;
    ReplyHandler& replies_;
    LinkEvents& events_;
    PortNameResolver resolvePortName_;
};

// At most this many characters are read after each frame written.
inline constexpr std::size_t ReadLimit = 70;
// The no-transceiver action fires when this many transactions in a row got no answer.
inline constexpr int NoReplyLimit = 4;

}  // namespace veldrin
