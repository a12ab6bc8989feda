#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "platform/TcpListener.h"
#include "session/RadioSession.h"
#include "session/StatusHub.h"

namespace veldrin {

// How a network client's request came out on the radio's side, before a protocol words it.
enum class ServiceResult {
    Done,      // the radio took it, or answered
    Busy,      // it would change a memory transfer under way (the transfer itself goes on)
    LinkDown,  // no port, no radio, or the link halted
    Refused,   // the radio refused it (FA)
    NoAnswer,  // nothing came back
};

// The radio as the network servers (rigctld, flrig) share it, whatever protocol they speak:
//
// - which values of the status are fresh enough to answer at once: those the radio reported
//   lately while polling runs, or a memory transfer refreshes them between its channels;
// - what stops a request before the radio is asked: a link that is down (an error, never a
//   stale value);
// - work for the radio, queued to the session in the lane for network clients (one between two
//   polls, or between two channels of a memory transfer, so neither loses its pace), with how the
//   radio took it; during a transfer only what would change it is "busy";
// - transmit on and off for a client, and transmit off when a client that keyed the transmitter
//   goes away, so a program that crashed or lost its connection never leaves the radio keyed.
//
// Everything here runs on the user-interface thread; answers come back there too, and are
// dropped once the service is gone.
class RadioService : private StatusListener {
public:
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;
    using Done = std::function<void(ServiceResult)>;

    // How long a status field counts as fresh after the radio reported it.
    static constexpr std::chrono::milliseconds FastFieldFresh{1000};  // frequency, mode, S-meter
    static constexpr std::chrono::milliseconds SlowFieldFresh{2500};  // levels, transmit

    explicit RadioService(RadioSession& session, SteadyNow now = {});
    ~RadioService() override;
    RadioService(const RadioService&) = delete;
    RadioService& operator=(const RadioService&) = delete;

    const RadioStatus& status() const { return session_.status(); }
    std::chrono::steady_clock::time_point now() const { return now_(); }

    // What stops a request before the radio is asked; Done when nothing does.
    ServiceResult linkRefusal() const;
    // How the radio took a command; a refusal of the link counts first.
    ServiceResult resultOf(RadioAnswer answer) const;
    bool fresh(StatusField field, int index = 0) const;
    // The next request for the field asks the radio (after a command it refused, say).
    void markStale(StatusField field, int index = 0);

    // Asks the radio for a field with the polling cycle's query; the status has its answer when
    // `done` hears Done.
    void refresh(StatusField field, int index, Done done);
    // Carries out `action`; `done` hears how the radio took it.
    void command(RadioAction action, Done done);
    // Asks the radio whether split is on; nothing beside Done when its answer made no sense.
    void readSplit(std::function<void(ServiceResult, std::optional<bool> on)> done);
    // Selects VFO A or B, MAIN or SUB, or memory mode, and notes the choice (the radio does not
    // report it); the frequency and mode then belong to the other VFO and are asked anew.
    void selectVfo(VfoMemMode mode, Done done);
    // Transmit on or off for `client`; off goes ahead of everything queued.
    void transmit(TcpClientId client, bool on, Done done);
    // `client` went away: transmit off if it keyed the transmitter and did not unkey it.
    void clientGone(TcpClientId client);

private:
    void statusChanged(const RadioStatus& status, const StatusChange& change) override;
    // `done` as it may run later: only while this service lives.
    template <class Arg>
    std::function<void(Arg)> guarded(std::type_identity_t<std::function<void(Arg)>> done) const {
        return [alive = std::weak_ptr<int>(alive_), done = std::move(done)](Arg arg) {
            if (alive.lock() && done) done(std::move(arg));
        };
    }

    using FieldKey = std::pair<int, int>;  // StatusField, index
    static FieldKey keyOf(StatusField field, int index) { return {static_cast<int>(field), index}; }

    RadioSession& session_;
    SteadyNow now_;
    std::map<FieldKey, std::chrono::steady_clock::time_point> reported_;
    std::set<TcpClientId> keyed_;  // clients whose last transmit request was "on"
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace veldrin
