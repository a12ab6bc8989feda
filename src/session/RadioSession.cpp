#include "session/RadioSession.h"

#include <algorithm>
#include <array>

#include "link/CommandCatalogue.h"
#include "link/FrameCodec.h"
#include "link/FrequencyData.h"
#include "platform/PollTimer.h"
#include "session/PollingCycle.h"
#include "session/ReplyDispatcher.h"

namespace veldrin {

namespace {

constexpr std::array<const char*, LevelCount> LevelCodes = {cmd::AfLevel, cmd::SquelchLevel, cmd::RfPower,
                                                            cmd::RfGain, cmd::Brightness};
constexpr std::array<const char*, FunctionCount> FunctionCodes = {
    cmd::NoiseBlanker, cmd::NoiseReduction, cmd::AutoNotch, cmd::ManualNotch1, cmd::ManualNotch2};

// "00" or "01" appended to a switch's code.
std::string Switched(const char* code, bool on) { return std::string(code) + (on ? "01" : "00"); }

}  // namespace

RadioSession::RadioSession(SerialPort& port, PollTimer& timer1) : timer1_(timer1) {
    dispatcher_ = std::make_unique<ReplyDispatcher>(hub_, link_state_);
    link_ = std::make_unique<Link>(port, link_state_, *dispatcher_, static_cast<LinkEvents&>(*this));
    polling_ = std::make_unique<PollingCycle>(
        link_state_, timer1_, [this](const std::string& command) { Send(command); },
        [this] { pollingHalted(); });
}

RadioSession::~RadioSession() = default;

void RadioSession::setPortNameResolver(Link::PortNameResolver resolver) {
    link_->setPortNameResolver(std::move(resolver));
}

void RadioSession::startPolling() { timer1_.start(); }
void RadioSession::stopPolling() { timer1_.stop(); }
bool RadioSession::pollingActive() const { return timer1_.isActive(); }
void RadioSession::onTimer1Tick() { polling_->onTimer1Tick(); }
void RadioSession::resetPollSlots() { polling_->resetSlots(); }
int RadioSession::FastPollSlot() const { return polling_->FastPollSlot(); }
int RadioSession::SlowPollSlot() const { return polling_->SlowPollSlot(); }

bool RadioSession::probe(const std::string& portName) {
    if (link_state_.MemoryTransferActive) return false;
    return link_->Probe(portName, cmd::ReadFrequency);
}

void RadioSession::setFrequency(std::uint64_t hz) {
    hz = std::min(hz, MaxFrequencyHz);
    hub_.edit().frequencyHz = hz;
    hub_.publish({StatusField::Frequency, 0, false});
    Send(cmd::SetFrequencyPrefix + FrequencyData(hz));
}

void RadioSession::setMode(const ModeData& mode) {
    Send(cmd::SetModePrefix + ModeDataText(mode));
    hub_.edit().mode = mode;
    hub_.publish({StatusField::Mode, 0, false});
}

void RadioSession::selectFilter(int filter) {
    // The radio answers with the new filter at the next poll; the panel waits for that.
    Send(cmd::SelectFilter(ModeCode(hub_.status()), filter));
}

void RadioSession::setLevel(Level level, int value) {
    value = std::clamp(value, 0, 255);
    Send(cmd::SetLevel(LevelCodes[static_cast<std::size_t>(level)], value));
}

void RadioSession::setFunction(RadioFunction function, bool on) {
    const auto index = static_cast<std::size_t>(function);
    hub_.edit().functions[index] = on;
    hub_.publish({StatusField::Function, static_cast<int>(index), false});
    Send(Switched(FunctionCodes[index], on));
}

void RadioSession::setPreamp(int stage) {
    static constexpr std::array<const char*, 3> Stages = {cmd::PreampOff, cmd::PreampFirst,
                                                          cmd::PreampSecond};
    stage = std::clamp(stage, 0, 2);
    hub_.edit().preamp = stage;
    hub_.publish({StatusField::Preamp, 0, false});
    Send(Stages[static_cast<std::size_t>(stage)]);
}

void RadioSession::setDialLock(bool locked) {
    hub_.edit().DialLocked = locked;
    hub_.publish({StatusField::DialLock, 0, false});
    Send(locked ? cmd::DialLockOn : cmd::DialLockOff);
}

void RadioSession::setTransmit(bool on) { Send(on ? cmd::Transmit : cmd::Receive); }

void RadioSession::noteVfoMem(VfoMemMode mode) {
    hub_.edit().vfoMem = mode;
    hub_.publish({StatusField::VfoMem, 0, false});
}

void RadioSession::noteMemoryChannel(const MemoryChannel& channel) {
    hub_.edit().memoryChannel = channel;
    hub_.publish({StatusField::MemoryChannel, 0, false});
}

void RadioSession::setSlideQueryCommand(const std::string& command) {
    hub_.edit().SlideQueryCommand = command;
}

void RadioSession::clearSlideReplyData() { hub_.edit().SlideReplyData.clear(); }

void RadioSession::refresh(StatusField field, int index) {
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
            if (at < LevelCodes.size()) Send(LevelCodes[at]);
            break;
        case StatusField::Transmit:
            Send(cmd::ReadTransmitState);
            break;
        case StatusField::SquelchOpen:
            Send(cmd::ReadSquelchStatus);
            break;
        case StatusField::Function:
            if (at < FunctionCodes.size()) Send(FunctionCodes[at]);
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

RadioAnswer RadioSession::lastAnswer() const {
    std::string replies = link_state_.LastReadHex;
    bool answered = false;
    while (auto frame = NextFrame(replies)) {
        std::string rest = *frame;
        if (MatchReply(rest, link_state_.RadioAddress, "FA")) return RadioAnswer::Refused;
        rest = *frame;
        if (MatchReply(rest, link_state_.RadioAddress, "")) answered = true;
    }
    return answered ? RadioAnswer::Taken : RadioAnswer::NoAnswer;
}

std::optional<std::string> RadioSession::lastReplyData(const std::string& code) const {
    std::string replies = link_state_.LastReadHex;
    while (auto frame = NextFrame(replies)) {
        std::string rest = *frame;
        if (auto data = MatchReply(rest, link_state_.RadioAddress, code)) return data;
    }
    return std::nullopt;
}

MemoryReadAnswer RadioSession::readMemoryRecord(const std::string& address) {
    const std::string request = cmd::MemoryRead(address);
    SendTo(request);
    std::string replies = link_state_.ReplyHex;
    MemoryReadAnswer answer;
    while (auto frame = NextFrame(replies)) {
        std::string rest = *frame;
        if (auto data = MatchReply(rest, link_state_.RadioAddress, request)) {
            if (*data == cmd::ClearMark) {
                answer.kind = MemoryReadAnswer::Kind::Empty;
            } else {
                answer.kind = MemoryReadAnswer::Kind::Record;
                answer.data = *data;
            }
            return answer;
        }
        rest = *frame;
        if (MatchReply(rest, link_state_.RadioAddress, "FA")) answer.kind = MemoryReadAnswer::Kind::Refused;
    }
    return answer;
}

void RadioSession::radioSilent() {
    if (events_) events_->radioSilent();
}

void RadioSession::portUnusable(const std::string& reason) {
    if (events_) events_->portUnusable(reason);
}

void RadioSession::portOpenFailed(const std::string& reason) {
    if (events_) events_->portOpenFailed(reason);
}

void RadioSession::portOpened(const std::string& portName) {
    if (events_) events_->portOpened(portName);
}

void RadioSession::pollingHalted() {
    if (events_) events_->pollingHalted();
}

}  // namespace veldrin
