/*
 * Ties the radio link, the status hub, polling, reply decoding and memory transfers into one
 * session. The constructor builds the reply dispatcher, then the link with this object as its
 * frame listener and event sink, then the polling cycle, whose sends and halt report come back
 * here, and finally the memory transfer on top of the link. Actions arrive through perform, which
 * visits the action variant and sends the matching commands through Send; each send keeps its
 * Transaction in last_. Every heard frame goes to the memory transfer first, and to the dispatcher
 * only when the transfer does not claim it. Link events are passed on to the events object when
 * one is set.
 */
#include "session/core/SessionCore.h"

#include <algorithm>
#include <array>

#include "link/CommandCatalogue.h"
#include "link/FilterWidths.h"
#include "link/FrequencyData.h"
#include "platform/PollTimer.h"
#include "session/core/PollingCycle.h"
#include "session/core/ReplyDispatcher.h"

namespace veldrin {

namespace {

// Indexed by the Level value in setLevel and refresh, so this order must follow the Level
// enumeration.
const std::array<CivCommand, LevelCount>& LevelQueries() {
    static const std::array<CivCommand, LevelCount> queries = {cmd::AfLevel, cmd::SquelchLevel, cmd::RfPower,
                                                               cmd::RfGain, cmd::Brightness};
    return queries;
}

// Indexed by the RadioFunction value in setFunction and refresh, so this order must follow that
// enumeration.
const std::array<CivCommand, FunctionCount>& FunctionQueries() {
    static const std::array<CivCommand, FunctionCount> queries = {
        cmd::NoiseBlanker, cmd::NoiseReduction, cmd::AutoNotch, cmd::ManualNotch1, cmd::ManualNotch2};
    return queries;
}

// A switch's query with "00" or "01" appended.
CivCommand Switched(const CivCommand& query, bool on) {
    // The switch value is appended as one byte, 0x00 or 0x01, and the command is marked as a set
    // rather than a query.
    return query.with({static_cast<std::uint8_t>(on ? 1 : 0)}, CivCommand::Kind::Set);
}

}  // namespace

// Answered and Refused map straight through. A send with no answer and one never sent both give
// NoAnswer, as does any outcome outside the listed ones.
RadioAnswer AnswerOf(const Transaction& transaction) {
    switch (transaction.outcome) {
        case Transaction::Outcome::Answered:
            return RadioAnswer::Taken;
        case Transaction::Outcome::Refused:
            return RadioAnswer::Refused;
        case Transaction::Outcome::NoAnswer:
        case Transaction::Outcome::NotSent:
            break;
    }
    return RadioAnswer::NoAnswer;
}

// link_ must exist before polling_ and transfer_: the transfer keeps a reference to *link_, and
// polling sends through Send, which uses link_.
SessionCore::SessionCore(SerialPort& port, PollTimer& timer1) : timer1_(timer1), gapRefresh_(hub_) {
    dispatcher_ = std::make_unique<ReplyDispatcher>(hub_, link_state_);
    link_ = std::make_unique<Link>(port, link_state_, static_cast<FrameListener&>(*this),
                                   static_cast<LinkEvents&>(*this));
    polling_ = std::make_unique<PollingCycle>(
        link_state_, timer1_, [this](const CivCommand& command) { Send(command); },
        [this] { pollingHalted(); });
    transfer_ = std::make_unique<MemoryTransfer>(*link_, link_state_);
}

SessionCore::~SessionCore() = default;

// Send and SendTo behave the same: each stores the transaction in last_ before returning it, so
// last_ holds the most recent command's transaction.
Transaction SessionCore::Send(const CivCommand& command) {
    last_ = link_->SendTo(command);
    return last_;
}

Transaction SessionCore::SendTo(const CivCommand& command) {
    last_ = link_->SendTo(command);
    return last_;
}

void SessionCore::setPortNameResolver(Link::PortNameResolver resolver) {
    link_->setPortNameResolver(std::move(resolver));
}

void SessionCore::startPolling() { timer1_.start(); }
void SessionCore::stopPolling() { timer1_.stop(); }
bool SessionCore::pollingActive() const { return timer1_.isActive(); }
// Ticks are handed to the polling cycle; a tick that finds the link halted stops Timer1 and ends
// in pollingHalted.
void SessionCore::onTimer1Tick() { polling_->onTimer1Tick(); }
void SessionCore::resetPollSlots() { polling_->resetSlots(); }
int SessionCore::FastPollSlot() const { return polling_->FastPollSlot(); }
int SessionCore::SlowPollSlot() const { return polling_->SlowPollSlot(); }

bool SessionCore::probe(const std::string& portName) {
    // A probe is refused while a memory transfer holds the link; false is returned without sending
    // anything.
    if (link_state_.MemoryTransferActive) return false;
    return link_->Probe(portName, cmd::ReadFrequency);
}

namespace {
// The usual overload set for std::visit: one lambda per action type, merged into a single
// callable.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
}  // namespace

RadioAnswer SessionCore::perform(const RadioAction& action) {
    // While a write or clear runs, actions that change the memory selection are turned away as
    // Busy without sending; reads do not block them.
    if (transferWrites_ && ChangesMemorySelection(action)) return RadioAnswer::Busy;
    // last_ is cleared first, so a handler that sends nothing leaves it empty rather than holding
    // an earlier command's result.
    last_ = {};
    std::visit(
        Overloaded{
            [this](const action::SetFrequency& a) { setFrequency(a.hz); },
            [this](const action::SetMode& a) {
                const auto& current = hub_.status().mode;
                // Without a given filter, one is chosen from the passband helper, passing -1 and
                // the shown filter, or 0 when no mode is known.
                setMode({a.mode, a.filter ? *a.filter
                                          : FilterForPassband(a.mode, -1, current ? current->filter : 0)});
            },
            [this](const action::SetModeFilter& a) {
                // Filter and passband changes first ask the radio for its mode. When that query is
                // not Taken, nothing is set and perform returns that query's answer.
                if (const auto mode = currentMode()) setMode({mode->mode, a.filter});
            },
            [this](const action::SetPassband& a) {
                if (const auto mode = currentMode())
                    setMode({mode->mode, FilterForPassband(mode->mode, a.hz, mode->filter)});
            },
            [this](const action::SelectFilter& a) { selectFilter(a.filter); },
            [this](const action::SetLevel& a) { setLevel(a.level, a.value); },
            [this](const action::SetFunction& a) { setFunction(a.function, a.on); },
            [this](const action::SetPreamp& a) { setPreamp(a.stage); },
            [this](const action::SetDialLock& a) { setDialLock(a.locked); },
            [this](const action::SetSplit& a) { Send(a.on ? cmd::SplitOn : cmd::SplitOff); },
            [this](const action::SelectVfo& a) { selectVfo(a.choice); },
            [this](const action::ChooseVfoMem& a) { chooseVfoMem(a.mode); },
            [this](const action::SelectBank& a) { selectBank(a.bank); },
            [this](const action::SelectMemory& a) { selectMemory(a.channel); },
            [this](const action::SelectCallChannel& a) { selectCallChannel(a.channel); },
            [this](const action::SetScan& a) { setScan(a.on); },
            [this](const action::SetSlideLevel& a) { setSlideLevel(a.value); },
            [this](const action::Refresh& a) { refresh(a.field, a.index); },
        },
        action);
    return lastAnswer();
}

std::optional<ModeData> SessionCore::currentMode() {
    // The mode returned is the one the status holds after the read; if ReadMode was not Taken, the
    // stored mode is not used.
    refresh(StatusField::Mode);
    if (lastAnswer() != RadioAnswer::Taken) return std::nullopt;
    return hub_.status().mode;
}

std::optional<bool> SessionCore::readSplit(RadioAnswer& answer) {
    const Transaction t = Send(cmd::ReadSplit);
    answer = AnswerOf(t);
    const auto data = t.data(cmd::ReadSplit);
    // Only a one-byte reply counts: 0x01 means split on and any other single byte means off.
    // Missing or longer data gives no value, while answer still reports how the send went.
    if (!data || data->size() != 1) return std::nullopt;
    return (*data)[0] == 0x01;
}

void SessionCore::chooseVfoMem(VfoMemMode mode) {
    switch (mode) {
        case VfoMemMode::VfoA:
            Send(cmd::VfoA);
            break;
        case VfoMemMode::VfoB:
            Send(cmd::VfoB);
            break;
        case VfoMemMode::Main:
            Send(cmd::VfoMain);
            break;
        case VfoMemMode::Sub:
            Send(cmd::VfoSub);
            break;
        case VfoMemMode::Memory:
            Send(cmd::MemoryMode);
            break;
    }
    // The VFO/memory choice is recorded only when the radio took the command.
    if (lastAnswer() == RadioAnswer::Taken) noteVfoMem(mode);
}

void SessionCore::setFrequency(std::uint64_t hz) {
    // Frequencies above MaxFrequencyHz are cut to it. The status is changed and published before
    // the command is sent, and a later frequency reply overwrites it.
    hz = std::min(hz, MaxFrequencyHz);
    hub_.edit().frequencyHz = hz;
    hub_.publish({StatusField::Frequency, 0, false});
    Send(cmd::SetFrequency(hz));
}

void SessionCore::setMode(const ModeData& mode) {
    // Unlike setFrequency, the command goes first, but the status takes the new mode whatever the
    // answer.
    Send(cmd::SetMode(mode.mode, mode.filter));
    hub_.edit().mode = mode;
    hub_.publish({StatusField::Mode, 0, false});
}

void SessionCore::selectFilter(int filter) {
    // The radio answers with the new filter at the next poll; the panel waits for that.
    const auto& mode = hub_.status().mode;
    // With no mode known yet, mode 0 is sent together with the filter.
    Send(cmd::SelectFilter(mode ? mode->mode : 0, filter));
}

void SessionCore::setLevel(Level level, int value) {
    // Values are clamped to 0..255, so 300 becomes 255. The status is not changed here; it waits
    // for the level's next reply.
    value = std::clamp(value, 0, 255);
    Send(cmd::SetLevel(LevelQueries()[static_cast<std::size_t>(level)], value));
}

void SessionCore::setFunction(RadioFunction function, bool on) {
    const auto index = static_cast<std::size_t>(function);
    // The switch is shown at once and then sent; a refusal does not put it back, unlike the dial
    // lock.
    hub_.edit().functions[index] = on;
    hub_.publish({StatusField::Function, static_cast<int>(index), false});
    Send(Switched(FunctionQueries()[index], on));
}

void SessionCore::setPreamp(int stage) {
    const std::array<const CivCommand*, 3> Stages = {&cmd::PreampOff, &cmd::PreampFirst, &cmd::PreampSecond};
    // Stages outside 0..2 are clamped, so 5 selects the second preamp stage and -1 turns the
    // preamp off.
    stage = std::clamp(stage, 0, 2);
    hub_.edit().preamp = stage;
    hub_.publish({StatusField::Preamp, 0, false});
    Send(*Stages[static_cast<std::size_t>(stage)]);
}

void SessionCore::setDialLock(bool locked) {
    // The previous lock state is kept so that a refused lock can be undone; NoAnswer leaves the
    // new state shown.
    const bool before = hub_.status().DialLocked;
    hub_.edit().DialLocked = locked;
    hub_.publish({StatusField::DialLock, 0, false});
    Send(locked ? cmd::DialLockOn : cmd::DialLockOff);
    // A lock the radio refused is neither shown nor obeyed: the panel tunes as the radio does.
    if (lastAnswer() == RadioAnswer::Refused) {
        hub_.edit().DialLocked = before;
        hub_.publish({StatusField::DialLock, 0, true});
    }
}

void SessionCore::setTransmit(bool on) {
    // keyed_ records the request before sending, whatever the radio answers; mayTransmit is true
    // while either it or the radio's reported transmit state is set.
    keyed_ = on;
    Send(on ? cmd::Transmit : cmd::Receive);
}

void SessionCore::selectVfo(VfoChoice choice) {
    switch (choice) {
        case VfoChoice::VfoA:
            Send(cmd::VfoA);
            return;
        case VfoChoice::VfoB:
            Send(cmd::VfoB);
            return;
        case VfoChoice::Main:
            Send(cmd::VfoMain);
            return;
        case VfoChoice::Sub:
            Send(cmd::VfoSub);
            return;
        case VfoChoice::VfoMode:
            Send(cmd::VfoMode);
            return;
        case VfoChoice::MemoryMode:
            Send(cmd::MemoryMode);
            return;
        case VfoChoice::Exchange:
            Send(cmd::VfoExchange);
            return;
        case VfoChoice::AToB:
            Send(cmd::VfoAToB);
            return;
        case VfoChoice::MainEqualsSub:
            Send(cmd::VfoMainEqualsSub);
            return;
        case VfoChoice::MemoryToVfo:
            Send(cmd::MemoryToVfo);
            return;
    }
}

void SessionCore::selectBank(int bank) { Send(cmd::SelectBank(bank)); }

void SessionCore::selectMemory(int channel) { Send(cmd::SelectMemory(channel)); }

void SessionCore::selectCallChannel(CallChannel channel) {
    switch (channel) {
        case CallChannel::Ic7000First:
            Send(cmd::CallChannel1);
            return;
        case CallChannel::Ic7000Second:
            Send(cmd::CallChannel2);
            return;
        case CallChannel::Ic746Pro:
            Send(cmd::CallChannel746);
            return;
    }
}

void SessionCore::setScan(bool on) { Send(on ? cmd::StartSmsScan : cmd::StopScan); }

void SessionCore::prepareTune(int level) {
    // Tuning sets RF power through setLevel, so the level is clamped to 0..255, and only then
    // enters tune mode.
    setLevel(Level::RfPower, level);
    Send(cmd::TuneMode);
}

void SessionCore::restoreAfterTune(const Bytes& rfPowerData, std::optional<int> mode) {
    // Power goes back as raw bytes, such as those kept from an RF power reply; the mode is
    // restored only when one is given.
    Send(cmd::SetRfPowerData(rfPowerData));
    if (mode) Send(cmd::RestoreMode(*mode));
}

void SessionCore::setSlideLevel(int value) {
    const CivCommand& query = hub_.status().SlideQueryCommand;
    // Nothing is sent until a popup query has been set; the value is not clamped here.
    if (!query.empty()) Send(cmd::SetLevel(query, value));
}

bool SessionCore::mayTransmit() const { return keyed_ || hub_.status().Transmitting; }

void SessionCore::noteVfoMem(VfoMemMode mode) {
    hub_.edit().vfoMem = mode;
    hub_.publish({StatusField::VfoMem, 0, false});
}

void SessionCore::noteMemoryChannel(const MemoryChannel& channel) {
    hub_.edit().memoryChannel = channel;
    hub_.publish({StatusField::MemoryChannel, 0, false});
}

// The dispatcher reads this query on every frame, so changing it changes which replies its last
// row takes.
void SessionCore::setSlideQueryCommand(const CivCommand& command) { hub_.edit().SlideQueryCommand = command; }

void SessionCore::clearSlideReplyData() { hub_.edit().SlideReplyData.clear(); }

void SessionCore::refresh(StatusField field, int index) {
    // Level and Function indexes out of range send nothing; the other fields ignore the index.
    const auto at = static_cast<std::size_t>(index);
    switch (field) {
        case StatusField::Frequency:
            Send(cmd::ReadFrequency);
            break;
        case StatusField::Mode:
            Send(cmd::ReadMode);
            break;
        case StatusField::Smeter:
            Send(cmd::ReadSmeter);
            break;
        case StatusField::Level:
            if (at < LevelQueries().size()) Send(LevelQueries()[at]);
            break;
        case StatusField::Transmit:
            Send(cmd::ReadTransmitState);
            break;
        case StatusField::SquelchOpen:
            Send(cmd::ReadSquelchStatus);
            break;
        case StatusField::Function:
            if (at < FunctionQueries().size()) Send(FunctionQueries()[at]);
            break;
        case StatusField::Preamp:
            Send(cmd::Preamp);
            break;
        case StatusField::DialLock:
            Send(cmd::DialLock);
            break;
        case StatusField::SlideReply:
        case StatusField::VfoMem:
        case StatusField::MemoryChannel:
            // Not asked of the radio: the panel's own choices, or the level popup's query.
            break;
    }
}

void SessionCore::frameHeard(const CivFrame& frame) {
    // A memory channel's contents are the transfer's own; nothing for the status.
    if (transfer_->hear(frame)) return;
    dispatcher_->frameHeard(frame);
}

template <class Work>
auto SessionCore::transferring(bool writes, Work work) {
    // Both flags stay raised for the whole transfer and are lowered after it, so probe and perform
    // see the transfer while work runs; reads leave transferWrites_ false.
    link_state_.MemoryTransferActive = true;
    transferWrites_ = writes;
    gapRefresh_.restart();
    auto result = work();
    link_state_.MemoryTransferActive = false;
    transferWrites_ = false;
    return result;
}

MemoryReadout SessionCore::readMemories(const MemReadPlan& plan, ChannelGaps& gaps, MemReadProgress* progress,
                                        const std::atomic<bool>& stop) {
    // A second transfer while one is active gets a readout marked busy, and nothing is sent.
    if (transfer_->active()) {
        MemoryReadout busy;
        busy.busy = true;
        return busy;
    }
    return transferring(false, [&] { return transfer_->read(plan, gaps, progress, stop); });
}

MemoryWriteOutcome SessionCore::writeMemories(RadioModelBit model, const std::vector<MemoryWriteItem>& items,
                                              int times, ChannelGaps& gaps, MemoryWriteProgress* progress,
                                              const std::atomic<bool>& stop) {
    // Writes and clears likewise return at once, without sending, when a transfer is already
    // active.
    if (transfer_->active()) return {{}, false, true};
    return transferring(true, [&] { return transfer_->write(model, items, times, gaps, progress, stop); });
}

MemoryWriteOutcome SessionCore::clearMemories(RadioModelBit model, const std::vector<MemoryAddress>& channels,
                                              ChannelGaps& gaps, MemoryWriteProgress* progress,
                                              const std::atomic<bool>& stop) {
    if (transfer_->active()) return {{}, false, true};
    return transferring(true, [&] { return transfer_->clear(model, channels, gaps, progress, stop); });
}

void SessionCore::radioSilent() {
    // Each link event is forwarded only when an events object has been set; otherwise it is
    // dropped.
    if (events_) events_->radioSilent();
}

void SessionCore::portUnusable(const std::string& reason) {
    if (events_) events_->portUnusable(reason);
}

void SessionCore::portOpenFailed(const std::string& reason) {
    if (events_) events_->portOpenFailed(reason);
}

void SessionCore::portOpened(const std::string& portName) {
    if (events_) events_->portOpened(portName);
}

void SessionCore::pollingHalted() {
    if (events_) events_->pollingHalted();
}

}  // namespace veldrin
