/*
 * Fronts the session core for the user-interface thread. Work goes in lanes to a runner that runs
 * it either inline or on a worker thread. Results, status changes and link events come back
 * through toUi. When threaded, this side keeps its own status hub and link view. Values shown at
 * once win over the session's reports (pending_, linkEdits_) until the Panel work that carries
 * them has run, and that work is known by its number in submitted_. A memory transfer is one piece
 * of Panel work that yields between channels through Gaps and stops through a shared flag.
 */
#include "session/RadioSession.h"

#include <algorithm>

#include "link/CommandCatalogue.h"
#include "session/SessionThread.h"
#include "session/core/SessionCore.h"

namespace veldrin {

// Carries what the session's side hears to the user-interface thread: status changes (when
// threaded; otherwise the hub is shared) and the link's events, each after the link's state.
class RadioSession::Bridge : public SessionEvents, public StatusListener {
public:
    explicit Bridge(RadioSession& session) : s_(session) {}

    // The status is copied into the posted call because the session's side goes on changing its
    // own. This listener is subscribed only when threaded.
    void statusChanged(const RadioStatus& status, const StatusChange& change) override {
        s_.toUi([this, copy = status, change] { s_.applyStatus(copy, change); });
    }
    void radioSilent() override {
        tell([](SessionEvents& e) { e.radioSilent(); });
    }
    void portUnusable(const std::string& reason) override {
        tell([reason](SessionEvents& e) { e.portUnusable(reason); });
    }
    void portOpenFailed(const std::string& reason) override {
        tell([reason](SessionEvents& e) { e.portOpenFailed(reason); });
    }
    void portOpened(const std::string& portName) override {
        tell([portName](SessionEvents& e) { e.portOpened(portName); });
    }
    void pollingHalted() override {
        tell([](SessionEvents& e) { e.pollingHalted(); });
    }

private:
    // The link state is reported before the event is posted, so the UI's link view is updated
    // first. An event that runs once events_ is null is dropped.
    void tell(std::function<void(SessionEvents&)> event) {
        s_.reportLink();
        s_.toUi([this, event = std::move(event)] {
            if (s_.events_) event(*s_.events_);
        });
    }

    RadioSession& s_;
};

// What a memory transfer yields to between two channels: the First lane's work (transmit off),
// then one action of the Panel or Server lane, or else the refresh of a status field that is due.
class RadioSession::Gaps : public ChannelGaps {
public:
    explicit Gaps(RadioSession& session) : s_(session) {}
    // reportLink keeps the UI's view of the link current through a long transfer, whose one piece
    // of work would otherwise report nothing until it ends.
    void betweenTries() override {
        s_.runner_->serveBetween(false);
        s_.reportLink();
    }
    void betweenChannels() override {
        // The refresh keeps what polling would keep fresh; without polling (a read with no window)
        // nobody follows the status.
        if (!s_.runner_->serveBetween(true) && s_.core_->pollingActive()) {
            if (const auto field = s_.core_->refreshDue()) s_.core_->refresh(*field);
        }
        s_.reportLink();
    }

private:
    RadioSession& s_;
};

// A transfer's progress, heard on the session's side and told on the user-interface thread.
template <>
class RadioSession::ProgressToUi<MemReadProgress> : public MemReadProgress {
public:
    // Each posted call holds its own copy of target_, so the target lives until the call has run
    // even after this adapter, which lives on the transfer's stack, is gone.
    ProgressToUi(RadioSession& session, std::shared_ptr<MemReadProgress> target)
        : s_(session), target_(std::move(target)) {}
    void readStarted(const MemReadPlan& plan, int planned) override {
        s_.toUi([t = target_, plan, planned] { t->readStarted(plan, planned); });
    }
    void channelRead(const MemReadStep& step) override {
        s_.toUi([t = target_, step] { t->channelRead(step); });
    }
    void readFinished() override {
        s_.toUi([t = target_] { t->readFinished(); });
    }

private:
    RadioSession& s_;
    std::shared_ptr<MemReadProgress> target_;
};

// Does the same for the progress of a write or clear.
template <>
class RadioSession::ProgressToUi<MemoryWriteProgress> : public MemoryWriteProgress {
public:
    ProgressToUi(RadioSession& session, std::shared_ptr<MemoryWriteProgress> target)
        : s_(session), target_(std::move(target)) {}
    void writeStarting(std::size_t index) override {
        s_.toUi([t = target_, index] { t->writeStarting(index); });
    }
    void written(std::size_t index, WriteAnswer answer) override {
        s_.toUi([t = target_, index, answer] { t->written(index, answer); });
    }

private:
    RadioSession& s_;
    std::shared_ptr<MemoryWriteProgress> target_;
};

// Without a worker thread, the inline runner drives timer1 on this thread.
RadioSession::RadioSession(SerialPort& port, PollTimer& timer1)
    : RadioSession(port, std::make_unique<InlineRunner>(timer1)) {}

RadioSession::RadioSession(SerialPort& port, WorkerThread& thread, UiPoster& ui)
    : RadioSession(port, std::make_unique<SessionThread>(thread, ui)) {}

// The core is built on the runner's timer and reports to the bridge. Without a thread the UI reads
// the core's own hub and link, so there is nothing to subscribe or mirror.
RadioSession::RadioSession(SerialPort& port, std::unique_ptr<SessionRunner> runner)
    : runner_(std::move(runner)) {
    core_ = std::make_unique<SessionCore>(port, runner_->timer1());
    bridge_ = std::make_unique<Bridge>(*this);
    core_->setEvents(bridge_.get());
    if (!runner_->threaded()) return;
    core_->statusHub().subscribe(*bridge_);
    // view_ and reported_ start out equal to the core's link, so the first reportLink posts only a
    // real change.
    view_ = core_->linkState();
    reported_ = view_;
    // Timer ticks and incoming data both run on the session's side, and each is followed by a link
    // report.
    runner_->begin(
        [this] {
            core_->onTimer1Tick();
            reportLink();
        },
        [this] {
            core_->takeIn();
            reportLink();
        });
}

RadioSession::~RadioSession() {
    // A transfer under way ends at its next channel; however the program ends, the transmitter
    // is not left keyed.
    stopTransfer();
    runner_->finish([this] {
        if (core_->mayTransmit()) core_->setTransmit(false);
        core_->ClosePort();
    });
    // Done after finish, so the last work's events could still reach the bridge; after this the
    // core no longer calls it.
    core_->setEvents(nullptr);
    if (threaded()) core_->statusHub().unsubscribe(*bridge_);
}

// With a thread this is the UI's copy, kept in step by applyStatus; without one it is the core's
// hub itself.
StatusHub& RadioSession::uiHub() { return threaded() ? hub_ : core_->statusHub(); }
const StatusHub& RadioSession::uiHub() const {
    return runner_->threaded() ? hub_ : const_cast<SessionCore&>(*core_).statusHub();
}

const LinkState& RadioSession::link() const { return runner_->threaded() ? view_ : core_->linkState(); }

// Without a thread the work runs at once on the caller. With a thread it is posted, and a posted
// call that finds alive_ released by the time it runs is skipped.
void RadioSession::toUi(std::function<void()> work) {
    if (!runner_->threaded()) {
        work();
        return;
    }
    std::weak_ptr<int> alive = alive_;
    runner_->toUi([alive = std::move(alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void RadioSession::submit(Lane lane, std::function<void(SessionCore&)> work, bool fitsBetweenChannels) {
    // Only Panel work is numbered (1, 2, …). The other lanes get 0 and post no panelWorkDone.
    const std::uint64_t number = lane == Lane::Panel ? ++submitted_ : 0;
    runner_->run(
        lane,
        [this, number, work = std::move(work)] {
            work(*core_);
            reportLink();
            // After everything the work made the session report: what this side showed at once
            // for it now yields to what the radio says.
            if (number && runner_->threaded()) toUi([this, number] { panelWorkDone(number); });
        },
        fitsBetweenChannels);
}

template <class Result>
void RadioSession::request(Lane lane, std::function<Result(SessionCore&)> work,
                           std::function<void(Result)> done, bool fitsBetweenChannels) {
    submit(
        lane,
        [this, work = std::move(work), done = std::move(done)](SessionCore& core) mutable {
            // The result sits in a shared_ptr so the posted std::function, which must be copyable,
            // carries it without copying it, and done can then take it by move.
            auto result = std::make_shared<Result>(work(core));
            // The link report goes out before done, so done sees the link as this work left it.
            reportLink();
            if (done) toUi([done = std::move(done), result] { done(std::move(*result)); });
        },
        fitsBetweenChannels);
}

void RadioSession::afterQueuedWork(std::function<void()> done) {
    // An empty piece of Panel work whose only job is to post done once it has run on the session's
    // side.
    submit(Lane::Panel, [this, done = std::move(done)](SessionCore&) {
        if (done) toUi(done);
    });
}

// submit has already counted the work, so this records its number. If submitted_ was 7,
// setPortNumber's submit makes it 8 and 8 goes in here; link reports then leave view_ alone until
// work 8 has run.
void RadioSession::editedLink() { linkEdits_.insert(submitted_); }

// Releases the link edit and every held status field that was waiting for this piece of work.
void RadioSession::panelWorkDone(std::uint64_t number) {
    linkEdits_.erase(number);
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second == number)
            it = pending_.erase(it);
        else
            ++it;
    }
}

void RadioSession::showAtOnce(StatusField field, int index, const std::function<void(RadioStatus&)>& edit) {
    if (!threaded()) return;  // the session's side publishes it at once itself
    edit(hub_.edit());
    // The caller's act must come next, because its submit takes number submitted_ + 1. A later
    // change to the same field takes a newer number, so the older work's end does not release it.
    pending_[{static_cast<int>(field), index}] = submitted_ + 1;  // the Panel work submitted next
    hub_.publish({field, index, false});
}

// Runs on the UI side for each status the session reports.
void RadioSession::applyStatus(const RadioStatus& status, const StatusChange& change) {
    RadioStatus merged = status;
    // The session has not taken the operator's change yet: what it says of the field is older.
    for (const auto& [field, work] : pending_)
        CopyStatusField(merged, hub_.status(), static_cast<StatusField>(field.first), field.second);
    hub_.edit() = merged;
    hub_.publish(change);
}

// Called on the session's side. Comparing with reported_ posts only changes, and a copy goes with
// the post because the core's state keeps changing.
void RadioSession::reportLink() {
    if (!runner_->threaded()) return;
    const LinkState& now = core_->linkState();
    if (now == reported_) return;
    reported_ = now;
    toUi([this, copy = now] {
        // A view the user-interface side changed stays until the session has taken the change.
        if (linkEdits_.empty()) view_ = copy;
    });
}

namespace {
// A change of the link's settings on both sides.
template <class Edit>
void EditLink(bool threaded, LinkState& view, const Edit& edit) {
    // Without a thread, link() reads the core's own state, which the submitted work edits itself.
    if (threaded) edit(view);
}
}  // namespace

// Each link setter follows one pattern: show the change in view_, make the same change on the
// session's side, then hold view_ until that work has run.
void RadioSession::setPortNumber(const std::string& comPortNumber) {
    EditLink(threaded(), view_, [&](LinkState& l) { l.ComPortNumber = comPortNumber; });
    submit(Lane::Panel, [comPortNumber](SessionCore& c) { c.linkState().ComPortNumber = comPortNumber; });
    editedLink();
}

void RadioSession::setRadioAddress(const std::string& address) {
    EditLink(threaded(), view_, [&](LinkState& l) { l.RadioAddress = address; });
    submit(Lane::Panel, [address](SessionCore& c) { c.linkState().RadioAddress = address; });
    editedLink();
}

void RadioSession::setLineLevels(int rtsHigh, int dtrHigh) {
    auto edit = [rtsHigh, dtrHigh](LinkState& l) {
        l.RtsHigh = rtsHigh;
        l.DtrHigh = dtrHigh;
    };
    EditLink(threaded(), view_, edit);
    submit(Lane::Panel, [edit](SessionCore& c) { edit(c.linkState()); });
    editedLink();
}

// Drives the line on the port and records its level in the link state.
void RadioSession::setRts(bool high) {
    EditLink(threaded(), view_, [&](LinkState& l) { l.RtsHigh = high ? 1 : 0; });
    submit(Lane::Panel, [high](SessionCore& c) {
        c.setRts(high);
        c.linkState().RtsHigh = high ? 1 : 0;
    });
    editedLink();
}

void RadioSession::setDtr(bool high) {
    EditLink(threaded(), view_, [&](LinkState& l) { l.DtrHigh = high ? 1 : 0; });
    submit(Lane::Panel, [high](SessionCore& c) {
        c.setDtr(high);
        c.linkState().DtrHigh = high ? 1 : 0;
    });
    editedLink();
}

void RadioSession::setLinkHalted(bool halted) {
    EditLink(threaded(), view_, [&](LinkState& l) { l.LinkHalted = halted; });
    submit(Lane::Panel, [halted](SessionCore& c) { c.linkState().LinkHalted = halted; });
    editedLink();
}

// The answer is whether the port is open after the attempt.
void RadioSession::openPort(std::function<void(bool opened)> done) {
    request<bool>(
        Lane::Panel,
        [](SessionCore& c) {
            c.OpenRadioPort();
            return c.linkState().PortOpen;
        },
        std::move(done));
}

// PortOpen is set false on the core after ClosePort, whatever state the close left it in.
void RadioSession::closePort() {
    EditLink(threaded(), view_, [](LinkState& l) { l.PortOpen = false; });
    submit(Lane::Panel, [](SessionCore& c) {
        c.ClosePort();
        c.linkState().PortOpen = false;
    });
    editedLink();
}

void RadioSession::probe(const std::string& portName, std::function<void(bool answered)> done) {
    request<bool>(
        Lane::Panel, [portName](SessionCore& c) { return c.probe(portName); }, std::move(done));
}

std::string RadioSession::portName() const {
    // From this side's view of the link: the session's own is its thread's alone.
    return resolver_ ? resolver_(link().ComPortNumber) : link().ComPortNumber;
}

void RadioSession::setPortNameResolver(Link::PortNameResolver resolver) {
    resolver_ = resolver;
    submit(Lane::Panel, [resolver](SessionCore& c) { c.setPortNameResolver(resolver); });
}

// --- polling ---

void RadioSession::startPolling() { runner_->timer1().start(); }
void RadioSession::stopPolling() { runner_->timer1().stop(); }
bool RadioSession::pollingActive() const { return runner_->timer1().isActive(); }
// Queued as Panel work, because the poll slots belong to the session's side.
void RadioSession::resetPollSlots() {
    submit(Lane::Panel, [](SessionCore& c) { c.resetPollSlots(); });
}
int RadioSession::FastPollSlot() const { return core_->FastPollSlot(); }
int RadioSession::SlowPollSlot() const { return core_->SlowPollSlot(); }
// With a thread, the ticks come through the handler given to runner_->begin, so this drives the
// core only inline.
void RadioSession::onTimer1Tick() {
    if (!threaded()) core_->onTimer1Tick();
}

// --- actions ---

void RadioSession::act(Lane lane, RadioAction action, Done done) {
    request<RadioAnswer>(
        lane, [action = std::move(action)](SessionCore& c) { return c.perform(action); }, std::move(done),
        true);
}

// The answer and the value travel together in Split because request carries one result.
void RadioSession::readSplit(Lane lane, std::function<void(RadioAnswer, std::optional<bool>)> done) {
    struct Split {
        RadioAnswer answer = RadioAnswer::NoAnswer;
        std::optional<bool> on;
    };
    request<Split>(
        lane,
        [](SessionCore& c) {
            Split split;
            split.on = c.readSplit(split.answer);
            return split;
        },
        [done = std::move(done)](Split split) {
            if (done) done(split.answer, split.on);
        },
        true);
}

void RadioSession::setFrequency(std::uint64_t hz) {
    // showAtOnce goes before act so that the number it holds the field for is the one act's submit
    // takes. The shown value is capped at MaxFrequencyHz, while the action takes hz as given.
    showAtOnce(StatusField::Frequency, 0,
               [hz](RadioStatus& s) { s.frequencyHz = std::min(hz, MaxFrequencyHz); });
    act(Lane::Panel, action::SetFrequency{hz});
}

void RadioSession::setMode(const ModeData& mode) {
    showAtOnce(StatusField::Mode, 0, [mode](RadioStatus& s) { s.mode = mode; });
    act(Lane::Panel, action::SetMode{mode.mode, mode.filter});
}

void RadioSession::selectFilter(int filter) { act(Lane::Panel, action::SelectFilter{filter}); }

void RadioSession::setLevel(Level level, int value) { act(Lane::Panel, action::SetLevel{level, value}); }

void RadioSession::setFunction(RadioFunction function, bool on) {
    // The function's enum value is its index in the status's functions and in the held-field key.
    const auto index = static_cast<int>(function);
    showAtOnce(StatusField::Function, index,
               [index, on](RadioStatus& s) { s.functions[static_cast<std::size_t>(index)] = on; });
    act(Lane::Panel, action::SetFunction{function, on});
}

void RadioSession::setPreamp(int stage) {
    // The shown stage is clamped to 0..2; the action takes the value as given.
    showAtOnce(StatusField::Preamp, 0, [stage](RadioStatus& s) { s.preamp = std::clamp(stage, 0, 2); });
    act(Lane::Panel, action::SetPreamp{stage});
}

void RadioSession::setDialLock(bool locked) {
    showAtOnce(StatusField::DialLock, 0, [locked](RadioStatus& s) { s.DialLocked = locked; });
    act(Lane::Panel, action::SetDialLock{locked});
}

void RadioSession::setTransmit(bool on) { transmit(on, {}); }

void RadioSession::transmitOff() { transmit(false, {}); }

// Each off bumps transmitEpoch_ before it is queued, and goes in the First lane. Each on goes in
// the Panel lane and carries the epoch of its call.
void RadioSession::transmit(bool on, std::function<void(RadioAnswer)> done) {
    if (!on) ++transmitEpoch_;
    request<RadioAnswer>(
        on ? Lane::Panel : Lane::First,
        [this, on, epoch = transmitEpoch_.load()](SessionCore& c) {
            // If an on captured epoch 3 and transmitOff then made it 4, the on finds 3 ≠ 4 when it
            // runs and is refused without keying.
            if (on && epoch != transmitEpoch_) return RadioAnswer::Refused;  // an off came after it
            c.setTransmit(on);
            return c.lastAnswer();
        },
        std::move(done), true);
}

// Also bumps the epoch, so a keying queued before it is refused. It unkeys only if the core says
// it may be transmitting, and no answer is returned.
void RadioSession::transmitOffIfKeyed() {
    ++transmitEpoch_;
    submit(Lane::First, [](SessionCore& c) {
        if (c.mayTransmit()) c.setTransmit(false);
    });
}

void RadioSession::selectVfo(VfoChoice choice) { act(Lane::Panel, action::SelectVfo{choice}); }

void RadioSession::selectBank(int bank) { act(Lane::Panel, action::SelectBank{bank}); }

void RadioSession::selectMemory(int channel) { act(Lane::Panel, action::SelectMemory{channel}); }

void RadioSession::selectCallChannel(CallChannel channel) {
    act(Lane::Panel, action::SelectCallChannel{channel});
}

void RadioSession::setScan(bool on) { act(Lane::Panel, action::SetScan{on}); }

void RadioSession::startTune(int level) {
    // Read from the UI's view of the link, which a transfer marks active at once.
    if (link().MemoryTransferActive) return;
    // The tune preparation is queued in the Panel lane ahead of the keying.
    submit(Lane::Panel, [level](SessionCore& c) { c.prepareTune(level); });
    // Keyed through the transmit action, so an unkeying queued after it still wins.
    setTransmit(true);
}

void RadioSession::endTune(const Bytes& rfPowerData, std::optional<int> mode) {
    // The restore goes in the Panel lane, behind the unkeying in the First lane.
    transmitOff();  // the very next transaction
    submit(
        Lane::Panel, [rfPowerData, mode](SessionCore& c) { c.restoreAfterTune(rfPowerData, mode); }, true);
}

void RadioSession::setSlideLevel(int value) { act(Lane::Panel, action::SetSlideLevel{value}); }

void RadioSession::noteVfoMem(VfoMemMode mode) {
    showAtOnce(StatusField::VfoMem, 0, [mode](RadioStatus& s) { s.vfoMem = mode; });
    submit(Lane::Panel, [mode](SessionCore& c) { c.noteVfoMem(mode); });
}

void RadioSession::noteMemoryChannel(const MemoryChannel& channel) {
    showAtOnce(StatusField::MemoryChannel, 0, [channel](RadioStatus& s) { s.memoryChannel = channel; });
    submit(Lane::Panel, [channel](SessionCore& c) { c.noteMemoryChannel(channel); });
}

void RadioSession::refresh(StatusField field, int index) { act(Lane::Panel, action::Refresh{field, index}); }

void RadioSession::selectVfoAAtStart(bool firstBank, std::function<void(bool halted)> done) {
    request<bool>(
        Lane::Panel,
        [firstBank](SessionCore& c) {
            // If sending VFO A left the link halted, the answer is true and the first bank is not
            // sent.
            c.Send(cmd::VfoA);
            if (c.linkState().LinkHalted) return true;
            if (firstBank) c.Send(cmd::FirstBank);
            return false;
        },
        std::move(done));
}

void RadioSession::setSlideQuery(const CivCommand& query) {
    submit(Lane::Panel, [query](SessionCore& c) { c.setSlideQueryCommand(query); });
}

void RadioSession::queryLevel(const CivCommand& query, std::function<void(const std::string& data)> done) {
    request<std::string>(
        Lane::Panel,
        [query](SessionCore& c) {
            c.setSlideQueryCommand(query);
            // Cleared before the query, so the answer is only data that came back for this query.
            c.clearSlideReplyData();
            // No poll can come between: Timer1's ticks run on this side between two pieces of work.
            // (Stopping and restarting it here would undo a stop the program asked for meanwhile.)
            c.SendTo(query);
            return c.status().SlideReplyData;
        },
        [done = std::move(done)](std::string data) {
            if (done) done(data);
        });
}

// --- memory transfers ---

template <class Result>
void RadioSession::transfer(std::function<Result(SessionCore&, ChannelGaps&, const std::atomic<bool>&)> work,
                            std::function<void(Result)> done) {
    // Shown here at once; the view follows the session again as soon as the transfer has begun
    // there (not only at its end: the link may change meanwhile).
    EditLink(threaded(), view_, [](LinkState& l) { l.MemoryTransferActive = true; });
    // This is the number the request's submit below takes, so the view keeps its "active" until
    // the transfer has begun on the session's side.
    const std::uint64_t number = submitted_ + 1;  // the Panel work submitted next
    linkEdits_.insert(number);
    // Each transfer gets a new flag, and stopTransfer sets the latest one.
    transferStop_ = std::make_shared<std::atomic<bool>>(false);
    request<Result>(
        Lane::Panel,
        [this, number, work = std::move(work), stop = transferStop_](SessionCore& c) {
            c.linkState().MemoryTransferActive = true;
            reportLink();
            // Posted after reportLink's own post, so by the time the edit is released the view has
            // already been given the core's "active" link.
            if (runner_->threaded()) toUi([this, number] { linkEdits_.erase(number); });
            // Lives on the session's stack for the length of the transfer.
            Gaps gaps(*this);
            return work(c, gaps, *stop);
        },
        std::move(done));
}

void RadioSession::readMemories(const MemReadPlan& plan, std::shared_ptr<MemReadProgress> progress,
                                std::function<void(MemoryReadout)> done) {
    transfer<MemoryReadout>(
        [this, plan, progress = std::move(progress)](SessionCore& c, ChannelGaps& gaps,
                                                     const std::atomic<bool>& stop) {
            std::unique_ptr<MemReadProgress> told;
            // The adapter is made on the session's side and wraps the UI's target. With no target,
            // the core is given null.
            if (progress) told = std::make_unique<ProgressToUi<MemReadProgress>>(*this, progress);
            return c.readMemories(plan, gaps, told.get(), stop);
        },
        std::move(done));
}

void RadioSession::writeMemories(RadioModelBit model, std::vector<MemoryWriteItem> items, int times,
                                 std::shared_ptr<MemoryWriteProgress> progress,
                                 std::function<void(MemoryWriteOutcome)> done) {
    transfer<MemoryWriteOutcome>(
        [this, model, items = std::move(items), times, progress = std::move(progress)](
            SessionCore& c, ChannelGaps& gaps, const std::atomic<bool>& stop) {
            std::unique_ptr<MemoryWriteProgress> told;
            // Same as for a read. times is passed through to the core unchanged.
            if (progress) told = std::make_unique<ProgressToUi<MemoryWriteProgress>>(*this, progress);
            return c.writeMemories(model, items, times, gaps, told.get(), stop);
        },
        std::move(done));
}

void RadioSession::clearMemories(RadioModelBit model, std::vector<MemoryAddress> channels,
                                 std::shared_ptr<MemoryWriteProgress> progress,
                                 std::function<void(MemoryWriteOutcome)> done) {
    transfer<MemoryWriteOutcome>(
        [this, model, channels = std::move(channels), progress = std::move(progress)](
            SessionCore& c, ChannelGaps& gaps, const std::atomic<bool>& stop) {
            std::unique_ptr<MemoryWriteProgress> told;
            // A clear reports its progress through the same write adapter.
            if (progress) told = std::make_unique<ProgressToUi<MemoryWriteProgress>>(*this, progress);
            return c.clearMemories(model, channels, gaps, told.get(), stop);
        },
        std::move(done));
}

void RadioSession::stopTransfer() {
    // Sets only the latest transfer's flag, and the transfer ends at its next channel. Before any
    // transfer there is no flag and this does nothing.
    if (transferStop_) *transferStop_ = true;
}

}  // namespace veldrin
