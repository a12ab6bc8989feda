#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace veldrin {

class SerialPort;
struct LinkState;
struct Options;
class LinkHost;
class ReplyDispatcher;

// The one serial link to the radio and its transaction: write one frame, read once, decode,
// dispatch the replies and judge from the echo whether the radio answered.
class Link {
public:
    using PortNameResolver = std::function<std::string(const std::string& comPortNumber)>;
    using ConfigDialog = std::function<void(const std::string& portName)>;

    Link(SerialPort& port, LinkState& state, Options& options, LinkHost& host, ReplyDispatcher& dispatcher);

    // For user actions, polling and start-up: does nothing while a memory transfer runs.
    void Send(const std::string& command);
    void Send(long long number);  // sent as its decimal text (165001 -> "165001")

    // One transaction; nothing happens while the link is halted. Results show only as state:
    // ReplyHex, RadioPresent, LinkHalted, NoReplyCount and what the dispatch changed.
    void SendTo(const std::string& command);
    void SendTo(long long number);

    // Opens the port named by ComPortNumber (closing it first when open) and sets RTS/DTR.
    // On failure shows " No ComPort " and opens the setup panel; the reason is in PortError.
    void OpenRadioPort();

    // "Com.Properties": stops polling, closes the port, lets `showDialog` configure it (given the
    // resolved port name) and starts polling again. The port stays closed; PortOpen keeps its value.
    void ComProperties(const ConfigDialog& showDialog);

    // Closes the port ("&Exit", "Save/Reset"); PortOpen is the caller's to clear.
    void ClosePort();

    // The "RTS High" and "DTR High" boxes set the lines at once.
    void setRts(bool high);
    void setDtr(bool high);

    // How ComPortNumber becomes a device name; ResolvePortName (platform/PortName.h) by default.
    void setPortNameResolver(PortNameResolver resolver) { resolvePortName_ = std::move(resolver); }

private:
    void noTransceiver();
    std::string portName() const;

    SerialPort& port_;
    LinkState& state_;
    Options& options_;
    LinkHost& host_;
    ReplyDispatcher& dispatcher_;
    PortNameResolver resolvePortName_;
};

// The texts the link shows.
inline constexpr const char* NoComPortMessage = " No ComPort ";
inline constexpr const char* NoTransceiverMessage = " No Transceiver ";
inline constexpr const char* NoPortMessageBox = "No Port or Transciever";
// At most this many characters are read after each frame written.
inline constexpr std::size_t ReadLimit = 70;
// The no-transceiver action fires when NoReplyCount reaches this.
inline constexpr int NoReplyLimit = 4;

}  // namespace veldrin
