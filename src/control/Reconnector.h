#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veldrin {

struct Options;
class PollTimer;
class ProgramSettings;
class RadioPresence;
class RadioSession;
class SetupPanel;
class SetupPanelView;
class TimerFactory;

// "Reconnect by itself": while the link is down because the port vanished, could not be opened,
// or the radio stopped answering, look for the radio again every 2 s — open the port when it is
// closed, else one quiet frequency poll — and when it answers open the port and poll again. It
// runs no start-up: nothing but polls goes to the radio and no file changes. Never from inside a transaction
// (a timer tick), never during a memory transfer, never while the operator is typing a port or an address.
// With the option off nothing happens.
//
// It follows the device, not its name: a /dev/ttyUSB* or /dev/ttyACM* port that a
// /dev/serial/by-id/ link pointed to when it opened is looked for where that link points now.
class Reconnector {
public:
    struct Parts {
        RadioSession& session;
        SetupPanel& setup;
        SetupPanelView& view;
        RadioPresence& presence;
        ProgramSettings& settings;
        const Options& options;
        TimerFactory& timers;
    };
    // Where a /dev/serial/by-id/ link points (its canonical target), or nothing.
    using LinkTarget = std::function<std::optional<std::string>(const std::string& link)>;
    // The /dev/serial/by-id/ link pointing at a device, or nothing.
    using LinkOf = std::function<std::optional<std::string>(const std::string& device)>;

    explicit Reconnector(Parts parts, LinkTarget linkTarget = {}, LinkOf linkOf = {});
    ~Reconnector();

    // The link went down: start looking (when the option is on).
    void linkDown();
    // The port opened on `device`: remember the by-id link it has, to follow the device later.
    void portOpened(const std::string& device);
    bool active() const { return active_; }
    // While `busy` says so, nothing is tried: another part of the program has the port ("Find radio").
    void holdOffWhile(std::function<bool()> busy) { busy_ = std::move(busy); }

    // Timer tick, every 2 s while active.
    void onTick();

    static constexpr int IntervalMs = 2000;

private:
    void stop();
    void resume();
    std::string target();

    Parts p_;
    LinkTarget linkTarget_;
    LinkOf linkOf_;
    std::function<bool()> busy_;
    std::unique_ptr<PollTimer> timer_;
    bool active_ = false;
    bool probing_ = false;      // a look for the radio is under way on the session's side
    std::string followedLink_;  // by-id link of the device last opened
    std::string followedDevice_;
    bool toldFollowing_ = false;
    std::string followNote_;
};

// Words for the panel when the device came back under another name.
std::string FollowedDeviceMessage(const std::string& link, const std::string& device);

}  // namespace veldrin
