#include "netserve/RadioService.h"

namespace veldrin {

namespace {
using Lane = SessionRunner::Lane;
}  // namespace

RadioService::RadioService(RadioSession& session, SteadyNow now) : session_(session), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
    session_.statusHub().subscribe(*this);
}

RadioService::~RadioService() { session_.statusHub().unsubscribe(*this); }

void RadioService::statusChanged(const RadioStatus&, const StatusChange& change) {
    if (!change.fromRadio) return;
    reported_[keyOf(change.field, change.index)] = now_();
}

bool RadioService::fresh(StatusField field, int index) const {
    // Polling keeps the status fresh; during a memory transfer the refreshes between channels do.
    if (!session_.pollingActive() && !session_.link().MemoryTransferActive) return false;
    const auto found = reported_.find(keyOf(field, index));
    if (found == reported_.end()) return false;
    const bool slow = field == StatusField::Level || field == StatusField::Transmit;
    return now_() - found->second <= (slow ? SlowFieldFresh : FastFieldFresh);
}

void RadioService::markStale(StatusField field, int index) { reported_.erase(keyOf(field, index)); }

ServiceResult RadioService::linkRefusal() const {
    const LinkState& link = session_.link();
    if (link.LinkHalted || !link.PortOpen || !link.RadioPresent) return ServiceResult::LinkDown;
    return ServiceResult::Done;
}

ServiceResult RadioService::resultOf(RadioAnswer answer) const {
    if (answer == RadioAnswer::Taken) return ServiceResult::Done;
    if (answer == RadioAnswer::Busy) return ServiceResult::Busy;
    if (const ServiceResult refusal = linkRefusal(); refusal != ServiceResult::Done) return refusal;
    return answer == RadioAnswer::Refused ? ServiceResult::Refused : ServiceResult::NoAnswer;
}

void RadioService::refresh(StatusField field, int index, Done done) {
    command(action::Refresh{field, index}, std::move(done));
}

void RadioService::command(RadioAction action, Done done) {
    session_.act(Lane::Server, std::move(action),
                 guarded<RadioAnswer>([this, done = std::move(done)](RadioAnswer taken) {
                     if (done) done(resultOf(taken));
                 }));
}

void RadioService::readSplit(std::function<void(ServiceResult, std::optional<bool>)> done) {
    session_.readSplit(Lane::Server, [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](
                                         RadioAnswer answer, std::optional<bool> on) {
        if (!alive.lock() || !done) return;
        // Data that did not come although the radio answered: no split state to tell.
        if (!on) return done(resultOf(answer), std::nullopt);
        done(ServiceResult::Done, on);
    });
}

void RadioService::selectVfo(VfoMemMode mode, Done done) {
    command(action::ChooseVfoMem{mode}, [this, done = std::move(done)](ServiceResult result) {
        if (result == ServiceResult::Done) {
            // The other VFO has its own frequency and mode.
            markStale(StatusField::Frequency);
            markStale(StatusField::Mode);
        }
        if (done) done(result);
    });
}

void RadioService::transmit(TcpClientId client, bool on, Done done) {
    // Marked as soon as asked: a transmit on still queued when the client goes is dropped by the
    // transmit off its going sends.
    if (on)
        keyed_.insert(client);
    else
        keyed_.erase(client);
    session_.transmit(on, guarded<RadioAnswer>([this, done = std::move(done)](RadioAnswer taken) {
                          // The next question about transmit asks the radio rather than the last poll.
                          markStale(StatusField::Transmit);
                          if (done) done(resultOf(taken));
                      }));
}

void RadioService::clientGone(TcpClientId client) {
    if (keyed_.erase(client) == 0) return;
    session_.transmit(false, guarded<RadioAnswer>([this](RadioAnswer) { markStale(StatusField::Transmit); }));
}

}  // namespace veldrin
