#include "session/RadioSession.h"

#include <algorithm>

#include "link/CommandCatalogue.h"
#include "session/SessionThread.h"

namespace veldrin {

// Carries what the session's side hears to the user-interface thread: status changes (when
// threaded; otherwise the hub is shared) and the link's events, each after the link's state.
class RadioSession::Bridge : public SessionEvents, public StatusListener {
public:
    explicit Bridge(RadioSession& session) : s_(session) {}

    void statusChanged(const RadioStatus& status, const StatusChange& change) override {
        s_.toUi([this, copy = status, change, done = s_.processed_.load()] {
            s_.applyStatus(copy, change, done);
        });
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
    void tell(std::function<void(SessionEvents&)> event) {
        s_.reportLink();
        s_.toUi([this, event = std::move(event)] {
            if (s_.events_) event(*s_.events_);
        });
    }

    RadioSession& s_;
};

RadioSession::RadioSession(SerialPort& port, PollTimer& timer1)
    : RadioSession(port, std::make_unique<InlineRunner>(timer1)) {}

RadioSession::RadioSession(SerialPort& port, WorkerThread& thread, UiPoster& ui)
    : RadioSession(port, std::make_unique<SessionThread>(thread, ui)) {}

RadioSession::RadioSession(SerialPort& port, std::unique_ptr<SessionRunner> runner)
    : runner_(std::move(runner)) {
    core_ = std::make_unique<SessionCore>(port, runner_->timer1());
    bridge_ = std::make_unique<Bridge>(*this);
    core_->setEvents(bridge_.get());
    if (!runner_->threaded()) return;
    core_->statusHub().subscribe(*bridge_);
    view_ = core_->linkState();
    reported_ = view_;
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
    // However the program ends, the transmitter is not left keyed.
    runner_->finish([this] {
        if (core_->mayTransmit()) core_->setTransmit(false);
        core_->ClosePort();
    });
    core_->setEvents(nullptr);
    if (threaded()) core_->statusHub().unsubscribe(*bridge_);
}

StatusHub& RadioSession::uiHub() { return threaded() ? hub_ : core_->statusHub(); }
const StatusHub& RadioSession::uiHub() const {
    return runner_->threaded() ? hub_ : const_cast<SessionCore&>(*core_).statusHub();
}

const LinkState& RadioSession::link() const { return runner_->threaded() ? view_ : core_->linkState(); }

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

void RadioSession::submit(Lane lane, std::function<void(SessionCore&)> work) {
    if (lane == Lane::Panel) ++submitted_;
    runner_->run(lane, [this, lane, work = std::move(work)] {
        work(*core_);
        if (lane == Lane::Panel) ++processed_;
        reportLink();
    });
}

void RadioSession::editedLink() { lastEdit_ = submitted_; }

void RadioSession::showAtOnce(StatusField field, int index, const std::function<void(RadioStatus&)>& edit) {
    if (!threaded()) return;  // the session's side publishes it at once itself
    edit(hub_.edit());
    pending_[{static_cast<int>(field), index}] = submitted_ + 1;  // the work submitted next
    hub_.publish({field, index, false});
}

void RadioSession::applyStatus(const RadioStatus& status, const StatusChange& change, std::uint64_t done) {
    RadioStatus merged = status;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second <= done) {
            it = pending_.erase(it);
            continue;
        }
        // The session has not taken the operator's change yet: what it says of the field is older.
        CopyStatusField(merged, hub_.status(), static_cast<StatusField>(it->first.first), it->first.second);
        ++it;
    }
    hub_.edit() = merged;
    hub_.publish(change);
}

void RadioSession::reportLink() {
    if (!runner_->threaded()) return;
    const LinkState& now = core_->linkState();
    if (now == reported_ && processed_ == reportedProcessed_) return;
    reported_ = now;
    reportedProcessed_ = processed_;
    toUi([this, copy = now, done = reportedProcessed_] {
        // A view the user-interface side changed since stays until the session has taken it.
        if (done >= lastEdit_) view_ = copy;
    });
}

namespace {
// A change of the link's settings on both sides.
template <class Edit>
void EditLink(bool threaded, LinkState& view, const Edit& edit) {
    if (threaded) edit(view);
}
}  // namespace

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

void RadioSession::openPort(std::function<void(bool opened)> done) {
    request<bool>(
        Lane::Panel,
        [](SessionCore& c) {
            c.OpenRadioPort();
            return c.linkState().PortOpen;
        },
        std::move(done));
}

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
void RadioSession::resetPollSlots() {
    submit(Lane::Panel, [](SessionCore& c) { c.resetPollSlots(); });
}
int RadioSession::FastPollSlot() const { return core_->FastPollSlot(); }
int RadioSession::SlowPollSlot() const { return core_->SlowPollSlot(); }
void RadioSession::onTimer1Tick() {
    if (!threaded()) core_->onTimer1Tick();
}

// --- actions ---

// A panel action in its turn; nothing goes to the radio during a memory transfer.
void RadioSession::panelAction(std::function<void(SessionCore&)> action) {
    if (link().MemoryTransferActive) return;
    submit(Lane::Panel, std::move(action));
}

void RadioSession::setFrequency(std::uint64_t hz) {
    showAtOnce(StatusField::Frequency, 0,
               [hz](RadioStatus& s) { s.frequencyHz = std::min(hz, MaxFrequencyHz); });
    submit(Lane::Panel, [hz](SessionCore& c) { c.setFrequency(hz); });
}

void RadioSession::setMode(const ModeData& mode) {
    showAtOnce(StatusField::Mode, 0, [mode](RadioStatus& s) { s.mode = mode; });
    submit(Lane::Panel, [mode](SessionCore& c) { c.setMode(mode); });
}

void RadioSession::selectFilter(int filter) {
    submit(Lane::Panel, [filter](SessionCore& c) { c.selectFilter(filter); });
}

void RadioSession::setLevel(Level level, int value) {
    submit(Lane::Panel, [level, value](SessionCore& c) { c.setLevel(level, value); });
}

void RadioSession::setFunction(RadioFunction function, bool on) {
    const auto index = static_cast<int>(function);
    showAtOnce(StatusField::Function, index,
               [index, on](RadioStatus& s) { s.functions[static_cast<std::size_t>(index)] = on; });
    submit(Lane::Panel, [function, on](SessionCore& c) { c.setFunction(function, on); });
}

void RadioSession::setPreamp(int stage) {
    showAtOnce(StatusField::Preamp, 0, [stage](RadioStatus& s) { s.preamp = std::clamp(stage, 0, 2); });
    submit(Lane::Panel, [stage](SessionCore& c) { c.setPreamp(stage); });
}

void RadioSession::setDialLock(bool locked) {
    showAtOnce(StatusField::DialLock, 0, [locked](RadioStatus& s) { s.DialLocked = locked; });
    submit(Lane::Panel, [locked](SessionCore& c) { c.setDialLock(locked); });
}

void RadioSession::setTransmit(bool on) { transmit(on, {}); }

void RadioSession::transmitOff() { transmit(false, {}); }

void RadioSession::transmit(bool on, std::function<void(RadioAnswer)> done) {
    if (!on) ++transmitEpoch_;
    request<RadioAnswer>(
        on ? Lane::Panel : Lane::First,
        [this, on, epoch = transmitEpoch_.load()](SessionCore& c) {
            if (on && epoch != transmitEpoch_) return RadioAnswer::Refused;  // an off came after it
            c.setTransmit(on);
            return c.lastAnswer();
        },
        std::move(done));
}

void RadioSession::transmitOffIfKeyed() {
    ++transmitEpoch_;
    submit(Lane::First, [](SessionCore& c) {
        if (c.mayTransmit()) c.setTransmit(false);
    });
}

void RadioSession::selectVfo(VfoChoice choice) {
    panelAction([choice](SessionCore& c) { c.selectVfo(choice); });
}

void RadioSession::selectBank(int bank) {
    panelAction([bank](SessionCore& c) { c.selectBank(bank); });
}

void RadioSession::selectMemory(int channel) {
    panelAction([channel](SessionCore& c) { c.selectMemory(channel); });
}

void RadioSession::selectCallChannel(CallChannel channel) {
    panelAction([channel](SessionCore& c) { c.selectCallChannel(channel); });
}

void RadioSession::setScan(bool on) {
    panelAction([on](SessionCore& c) { c.setScan(on); });
}

void RadioSession::startTune(int level) {
    if (link().MemoryTransferActive) return;
    panelAction([level](SessionCore& c) { c.prepareTune(level); });
    // Keyed through the transmit action, so an unkeying queued after it still wins.
    setTransmit(true);
}

void RadioSession::endTune(const Bytes& rfPowerData, std::optional<int> mode) {
    transmitOff();  // the very next transaction
    panelAction([rfPowerData, mode](SessionCore& c) { c.restoreAfterTune(rfPowerData, mode); });
}

void RadioSession::setSlideLevel(int value) {
    panelAction([value](SessionCore& c) { c.setSlideLevel(value); });
}

void RadioSession::noteVfoMem(VfoMemMode mode) {
    showAtOnce(StatusField::VfoMem, 0, [mode](RadioStatus& s) { s.vfoMem = mode; });
    submit(Lane::Panel, [mode](SessionCore& c) { c.noteVfoMem(mode); });
}

void RadioSession::noteMemoryChannel(const MemoryChannel& channel) {
    showAtOnce(StatusField::MemoryChannel, 0, [channel](RadioStatus& s) { s.memoryChannel = channel; });
    submit(Lane::Panel, [channel](SessionCore& c) { c.noteMemoryChannel(channel); });
}

void RadioSession::refresh(StatusField field, int index) {
    submit(Lane::Panel, [field, index](SessionCore& c) { c.refresh(field, index); });
}

void RadioSession::selectVfoAAtStart(bool firstBank, std::function<void(bool halted)> done) {
    request<bool>(
        Lane::Panel,
        [firstBank](SessionCore& c) {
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

void RadioSession::runTransfer(std::function<void(SessionCore&)> work, std::function<void()> done) {
    EditLink(threaded(), view_, [](LinkState& l) { l.MemoryTransferActive = true; });
    submit(Lane::Panel, [this, work = std::move(work), done = std::move(done)](SessionCore& c) {
        work(c);
        c.endMemoryTransfer();
        reportLink();
        if (done) toUi(done);
    });
    editedLink();
}

}  // namespace veldrin
