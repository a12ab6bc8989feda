#include "rigctl/RigctlServer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "link/CommandCatalogue.h"
#include "link/FrequencyData.h"
#include "link/NumericText.h"
#include "link/RadioModels.h"
#include "platform/PollTimer.h"
#include "platform/TimerFactory.h"
#include "rigctl/DumpState.h"
#include "rigctl/HamlibModes.h"
#include "rigctl/RigctlErrors.h"
#include "rigctl/SmeterStrength.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

constexpr int RfPowerIndex = static_cast<int>(Level::RfPower);

std::string Fixed6(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A whole number argument; nothing for text that is not one.
std::optional<long> WholeNumber(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

const char* VfoName(VfoMemMode mode) {
    switch (mode) {
        case VfoMemMode::VfoA:
            return "VFOA";
        case VfoMemMode::VfoB:
            return "VFOB";
        case VfoMemMode::Main:
            return "Main";
        case VfoMemMode::Sub:
            return "Sub";
        case VfoMemMode::Memory:
            return "MEM";
    }
    return "VFOA";
}

}  // namespace

RigctlServer::RigctlServer(Parts parts, SteadyNow now) : p_(std::move(parts)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
    service_ = p_.timers.makeTimer("RigctlService", ServiceIntervalMs, [this] { onServiceTick(); });
    p_.listener.setEvents(this);
    p_.session.statusHub().subscribe(*this);
}

RigctlServer::~RigctlServer() {
    p_.session.statusHub().unsubscribe(*this);
    stop();
    p_.listener.setEvents(nullptr);
}

bool RigctlServer::start(const RigctlEndpoint& endpoint, std::string& error) {
    stop();
    endpoint_ = endpoint;
    running_ = p_.listener.listen(endpoint.address, endpoint.port, error);
    return running_;
}

void RigctlServer::stop() {
    p_.listener.close();
    clients_.clear();
    waiting_.clear();
    service_->stop();
    running_ = false;
}

// --- connections ---

void RigctlServer::clientConnected(TcpClientId client) { clients_[client]; }

void RigctlServer::clientData(TcpClientId id, const std::string& bytes) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;
    if (!found->second.input.append(bytes)) {
        // Far more sent than answered: it does not wait for its answers.
        p_.listener.drop(id);
        forget(id);
        return;
    }
    serve(id);
}

void RigctlServer::clientGone(TcpClientId client) { forget(client); }

void RigctlServer::forget(TcpClientId id) {
    clients_.erase(id);
    std::erase(waiting_, id);
    if (waiting_.empty()) service_->stop();
}

void RigctlServer::reply(TcpClientId id, const std::string& text) {
    if (!clients_.count(id) || text.empty()) return;
    p_.listener.send(id, text);
    if (p_.listener.unsentBytes(id) > MaxUnsent) {
        // It does not read what it asked for.
        p_.listener.drop(id);
        forget(id);
    }
}

void RigctlServer::serve(TcpClientId id) {
    for (;;) {
        auto found = clients_.find(id);
        if (found == clients_.end()) return;
        Client& client = found->second;
        if (client.queued) return;  // its next request waits for the link
        if (client.requests.empty()) {
            const auto line = client.input.next();
            if (!line) return;
            if (line->overlong) {
                reply(id, "RPRT " + std::to_string(rigerr::InvalidParameter) + "\n");
                continue;
            }
            for (RigctlRequest& request : ParseRequestLine(line->text)) client.requests.push_back(request);
            continue;
        }
        const Outcome outcome = answerNow(client.requests.front());
        if (outcome.needsLink) {
            client.queued = true;
            waiting_.push_back(id);
            service_->start();
            return;
        }
        client.requests.pop_front();
        reply(id, outcome.answer);
        if (outcome.quit) {
            p_.listener.finish(id);
            forget(id);
            return;
        }
    }
}

void RigctlServer::onServiceTick() {
    // A message box about the link opened during our transaction runs the event loop, and with
    // it this timer: one transaction for clients at a time.
    if (inService_) return;
    if (waiting_.empty()) {
        service_->stop();
        return;
    }
    // Never two transactions for clients without a poll between them while polling runs.
    const std::pair<int, int> slots{p_.session.FastPollSlot(), p_.session.SlowPollSlot()};
    if (p_.session.pollingActive() && slotsAtLastTransaction_ == slots && linkRefusal() == 0) return;

    const TcpClientId id = waiting_.front();
    waiting_.pop_front();
    const auto found = clients_.find(id);
    if (found == clients_.end() || found->second.requests.empty()) return;
    const RigctlRequest request = found->second.requests.front();
    found->second.requests.pop_front();

    // The client stays queued until its answer is out, so nothing of it is answered before.
    inService_ = true;
    const std::string answer = answerWithLink(request);
    inService_ = false;
    slotsAtLastTransaction_ = std::pair<int, int>{p_.session.FastPollSlot(), p_.session.SlowPollSlot()};
    reply(id, answer);
    const auto still = clients_.find(id);
    if (still != clients_.end()) {
        still->second.queued = false;
        serve(id);
    }
    if (waiting_.empty()) service_->stop();
}

// --- the status ---

void RigctlServer::statusChanged(const RadioStatus&, const StatusChange& change) {
    if (!change.fromRadio) return;
    reported_[keyOf(change.field, change.index)] = Report{now_(), ++reports_};
}

bool RigctlServer::fresh(StatusField field, int index) const {
    if (!p_.session.pollingActive()) return false;
    const auto found = reported_.find(keyOf(field, index));
    if (found == reported_.end()) return false;
    const bool slow = field == StatusField::Level || field == StatusField::Transmit;
    return now_() - found->second.at <= (slow ? SlowFieldFresh : FastFieldFresh);
}

void RigctlServer::markStale(StatusField field, int index) { reported_.erase(keyOf(field, index)); }

int RigctlServer::linkRefusal() const {
    const LinkState& link = p_.session.linkState();
    if (link.MemoryTransferActive) return rigerr::BusBusy;
    if (link.LinkHalted || !link.PortOpen || !link.RadioPresent) return rigerr::IoError;
    return 0;
}

int RigctlServer::refreshField(StatusField field, int index) {
    const auto key = keyOf(field, index);
    const auto sequence = [this, &key]() -> std::uint64_t {
        const auto found = reported_.find(key);
        return found == reported_.end() ? 0 : found->second.sequence;
    };
    const std::uint64_t before = sequence();
    p_.session.refresh(field, index);
    if (sequence() != before) return 0;
    if (const int refusal = linkRefusal()) return refusal;
    return p_.session.lastAnswer() == RadioAnswer::Refused ? rigerr::Rejected : rigerr::Timeout;
}

int RigctlServer::commandResult() const {
    if (const int refusal = linkRefusal()) return refusal;
    switch (p_.session.lastAnswer()) {
        case RadioAnswer::Taken:
            return 0;
        case RadioAnswer::Refused:
            return rigerr::Rejected;
        case RadioAnswer::NoAnswer:
            break;
    }
    return rigerr::Timeout;
}

// --- answers ---

std::string RigctlServer::valuesAnswer(const RigctlRequest& request, const std::string& header,
                                       const std::vector<std::pair<std::string, std::string>>& values) const {
    if (!request.separator) {
        std::string text;
        for (const auto& [label, value] : values) text += value + "\n";
        return text;
    }
    const std::string sep(1, request.separator);
    std::string text = std::string(request.entry->longName) + ":" + header + sep;
    for (const auto& [label, value] : values) text += (label.empty() ? value : label + ": " + value) + sep;
    return text + "RPRT 0\n";
}

std::string RigctlServer::resultAnswer(const RigctlRequest& request, int code) const {
    const std::string rprt = "RPRT " + std::to_string(code) + "\n";
    if (!request.separator) return rprt;
    std::string header = std::string(request.entry->longName) + ":";
    for (const std::string& argument : request.arguments) header += " " + argument;
    return header + std::string(1, request.separator) + rprt;
}

RigctlServer::Outcome RigctlServer::answerNow(const RigctlRequest& request) {
    Outcome outcome;
    if (request.kind == RigctlRequest::Kind::Unknown) {
        outcome.answer = "RPRT " + std::to_string(rigerr::NotAvailable) + "\n";
        return outcome;
    }
    if (request.kind == RigctlRequest::Kind::MissingArgument) {
        outcome.answer = resultAnswer(request, rigerr::InvalidParameter);
        return outcome;
    }
    switch (request.entry->command) {
        case RigctlCommand::ChkVfo:
            outcome.answer = request.separator ? "ChkVFO: 0\n" : "0\n";
            return outcome;
        case RigctlCommand::GetLockMode:
            // Clients are never locked out of the frequency and mode here.
            outcome.answer = valuesAnswer(request, "", {{"Locked", "0"}});
            return outcome;
        case RigctlCommand::DumpState:
            outcome.answer = DumpStateText(ModelFromName(p_.options.RadioModel), p_.version);
            return outcome;
        case RigctlCommand::Quit:
            outcome.answer = resultAnswer(request, 0);
            outcome.quit = true;
            return outcome;
        default:
            break;
    }
    if (const int refusal = linkRefusal()) {
        outcome.answer = resultAnswer(request, refusal);
        return outcome;
    }
    switch (request.entry->command) {
        case RigctlCommand::GetFreq:
            if (fresh(StatusField::Frequency) && p_.session.status().frequencyHz) {
                outcome.answer = getFrequency(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetMode:
            if (fresh(StatusField::Mode) && p_.session.status().mode) {
                outcome.answer = getMode(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetLevel: {
            const std::string& name = request.arguments[0];
            if (name != "STRENGTH" && name != "RFPOWER") {
                outcome.answer = resultAnswer(request, rigerr::NotAvailable);
                return outcome;
            }
            const bool strength = name == "STRENGTH";
            if (strength ? fresh(StatusField::Smeter) : fresh(StatusField::Level, RfPowerIndex)) {
                if (auto answer = getLevel(request)) {
                    outcome.answer = *answer;
                    return outcome;
                }
            }
            break;
        }
        case RigctlCommand::GetPtt:
            if (fresh(StatusField::Transmit)) {
                outcome.answer = getPtt(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetVfo:
            // The radio does not report it: the last choice of the panel or a client.
            outcome.answer = getVfo(request);
            return outcome;
        case RigctlCommand::GetPowerstat:
            if (fresh(StatusField::Frequency) || fresh(StatusField::Smeter)) {
                outcome.answer = valuesAnswer(request, "", {{"Power Status", "1"}});
                return outcome;
            }
            break;
        default:
            break;
    }
    outcome.needsLink = true;
    return outcome;
}

std::string RigctlServer::answerWithLink(const RigctlRequest& request) {
    if (const int refusal = linkRefusal()) return resultAnswer(request, refusal);
    switch (request.entry->command) {
        case RigctlCommand::GetFreq:
            if (const int error = refreshField(StatusField::Frequency)) return resultAnswer(request, error);
            return getFrequency(request);
        case RigctlCommand::GetMode:
            if (const int error = refreshField(StatusField::Mode)) return resultAnswer(request, error);
            return getMode(request);
        case RigctlCommand::GetLevel: {
            const bool strength = request.arguments[0] == "STRENGTH";
            const int error =
                strength ? refreshField(StatusField::Smeter) : refreshField(StatusField::Level, RfPowerIndex);
            if (error) return resultAnswer(request, error);
            const auto answer = getLevel(request);
            return answer ? *answer : resultAnswer(request, rigerr::Protocol);
        }
        case RigctlCommand::GetPtt:
            if (const int error = refreshField(StatusField::Transmit)) return resultAnswer(request, error);
            return getPtt(request);
        case RigctlCommand::GetPowerstat:
            // A radio that answers is on; one that is switched off says nothing.
            if (const int error = refreshField(StatusField::Frequency)) return resultAnswer(request, error);
            return valuesAnswer(request, "", {{"Power Status", "1"}});
        case RigctlCommand::GetSplitVfo:
            return getSplit(request);
        case RigctlCommand::SetFreq:
            return setFrequency(request);
        case RigctlCommand::SetMode:
            return setMode(request);
        case RigctlCommand::SetVfo:
            return setVfo(request);
        case RigctlCommand::SetSplitVfo:
            return setSplit(request);
        case RigctlCommand::SetPtt:
            return setPtt(request);
        default:
            break;
    }
    return resultAnswer(request, rigerr::NotAvailable);
}

std::string RigctlServer::getFrequency(const RigctlRequest& request) const {
    const auto hz = p_.session.status().frequencyHz;
    if (!hz) return resultAnswer(request, rigerr::Protocol);
    return valuesAnswer(request, "", {{"Frequency", std::to_string(*hz)}});
}

std::string RigctlServer::getMode(const RigctlRequest& request) const {
    const auto mode = p_.session.status().mode;
    const auto name = mode ? HamlibModeName(mode->mode) : std::nullopt;
    if (!name) return resultAnswer(request, rigerr::Protocol);
    return valuesAnswer(
        request, "",
        {{"Mode", *name}, {"Passband", std::to_string(FilterPassband(mode->mode, mode->filter))}});
}

std::optional<std::string> RigctlServer::getLevel(const RigctlRequest& request) const {
    const RadioStatus& status = p_.session.status();
    std::string value;
    if (request.arguments[0] == "STRENGTH") {
        value = std::to_string(StrengthFromRaw(status.SmeterRaw));
    } else {
        const auto power = status.level(Level::RfPower);
        if (!power) return std::nullopt;
        value = Fixed6(*power / 255.0);
    }
    // The extended answer names the level in its first line and gives the bare value.
    return valuesAnswer(request, " " + request.arguments[0], {{"", value}});
}

std::string RigctlServer::getPtt(const RigctlRequest& request) const {
    return valuesAnswer(request, "", {{"PTT", p_.session.status().Transmitting ? "1" : "0"}});
}

std::string RigctlServer::getVfo(const RigctlRequest& request) const {
    const auto mode = p_.session.status().vfoMem;
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    const char* name = mode ? VfoName(*mode) : (mainSub ? "Main" : "VFOA");
    return valuesAnswer(request, "", {{"VFO", name}});
}

std::string RigctlServer::getSplit(const RigctlRequest& request) {
    const auto answer = p_.session.Send(cmd::ReadSplit).data(cmd::ReadSplit);
    const std::optional<std::string> data =
        answer ? std::optional<std::string>(ToHex(*answer)) : std::nullopt;
    if (!data || data->empty())
        return resultAnswer(request, commandResult() ? commandResult() : rigerr::Protocol);
    const bool split = NumericValue(*data) == 1;
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // The radio sends on the other VFO (or receiver) while split is on.
    const char* txVfo = split ? (mainSub ? "Sub" : "VFOB") : (mainSub ? "Main" : "VFOA");
    return valuesAnswer(request, "", {{"Split", split ? "1" : "0"}, {"TX VFO", txVfo}});
}

std::string RigctlServer::setFrequency(const RigctlRequest& request) {
    const std::string& text = request.arguments[0];
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(hz) || hz < 1 ||
        hz > static_cast<double>(MaxFrequencyHz))
        return resultAnswer(request, rigerr::InvalidParameter);
    p_.session.setFrequency(static_cast<std::uint64_t>(std::llround(hz)));
    const int result = commandResult();
    // A refused frequency is put right by asking the radio at the next request.
    if (result) markStale(StatusField::Frequency);
    return resultAnswer(request, result);
}

std::string RigctlServer::setMode(const RigctlRequest& request) {
    const auto mode = CivModeOf(request.arguments[0]);
    const auto passband = WholeNumber(request.arguments[1]);
    if (!mode || !passband) return resultAnswer(request, rigerr::InvalidParameter);
    const auto current = p_.session.status().mode;
    const int filter = FilterForPassband(*mode, *passband, current ? current->filter : 0);
    p_.session.setMode(ModeData{*mode, filter});
    const int result = commandResult();
    if (result) markStale(StatusField::Mode);
    return resultAnswer(request, result);
}

std::string RigctlServer::setVfo(const RigctlRequest& request) {
    const std::string& name = request.arguments[0];
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // "currVFO" names the one in use: nothing to do.
    if (name == "currVFO" || name == "VFO") return resultAnswer(request, 0);
    const CivCommand* command = nullptr;
    VfoMemMode mode = VfoMemMode::VfoA;
    if (name == "VFOA" || name == "Main" || name == "MAIN") {
        command = mainSub ? &cmd::VfoMain : &cmd::VfoA;
        mode = mainSub ? VfoMemMode::Main : VfoMemMode::VfoA;
    } else if (name == "VFOB" || name == "Sub" || name == "SUB") {
        command = mainSub ? &cmd::VfoSub : &cmd::VfoB;
        mode = mainSub ? VfoMemMode::Sub : VfoMemMode::VfoB;
    } else if (name == "MEM") {
        command = &cmd::MemoryMode;
        mode = VfoMemMode::Memory;
    } else {
        return resultAnswer(request, rigerr::InvalidParameter);
    }
    p_.session.Send(*command);
    const int result = commandResult();
    if (result == 0) {
        p_.session.noteVfoMem(mode);
        // The other VFO has its own frequency and mode.
        markStale(StatusField::Frequency);
        markStale(StatusField::Mode);
    }
    return resultAnswer(request, result);
}

std::string RigctlServer::setSplit(const RigctlRequest& request) {
    const auto split = WholeNumber(request.arguments[0]);
    if (!split || *split < 0 || *split > 1) return resultAnswer(request, rigerr::InvalidParameter);
    p_.session.Send(*split ? cmd::SplitOn : cmd::SplitOff);
    return resultAnswer(request, commandResult());
}

std::string RigctlServer::setPtt(const RigctlRequest& request) {
    const auto ptt = WholeNumber(request.arguments[0]);
    // 0 receive; 1 transmit, 2 from the microphone, 3 from the data input: all transmit here.
    if (!ptt || *ptt < 0 || *ptt > 3) return resultAnswer(request, rigerr::InvalidParameter);
    p_.session.setTransmit(*ptt != 0);
    const int result = commandResult();
    // The next "t" asks the radio rather than the last poll.
    markStale(StatusField::Transmit);
    return resultAnswer(request, result);
}

}  // namespace veldrin
