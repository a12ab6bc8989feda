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

using Lane = SessionRunner::Lane;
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
    running_ = false;
}

// --- connections ---

void RigctlServer::clientConnected(TcpClientId client) {
    if (clients_.size() >= MaxClients) {
        // Bounded: one more would only share the same radio with the rest.
        p_.listener.drop(client);
        return;
    }
    clients_[client];
}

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

void RigctlServer::forget(TcpClientId id) { clients_.erase(id); }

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
            // Its next requests wait until the radio has answered this one.
            client.queued = true;
            const RigctlRequest request = client.requests.front();
            client.requests.pop_front();
            startWithLink(id, request);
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

void RigctlServer::finishWithLink(TcpClientId id, const std::string& answer) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;  // gone meanwhile
    reply(id, answer);
    const auto still = clients_.find(id);
    if (still == clients_.end()) return;
    still->second.queued = false;
    serve(id);
}

// --- the status ---

void RigctlServer::statusChanged(const RadioStatus&, const StatusChange& change) {
    if (!change.fromRadio) return;
    reported_[keyOf(change.field, change.index)] = Report{now_(), ++reports_};
}

bool RigctlServer::fresh(StatusField field, int index) const {
    // Polling keeps the status fresh; during a memory transfer it stands still, and what it
    // last reported is still worth answering for a moment.
    if (!p_.session.pollingActive() && !p_.session.link().MemoryTransferActive) return false;
    const auto found = reported_.find(keyOf(field, index));
    if (found == reported_.end()) return false;
    const bool slow = field == StatusField::Level || field == StatusField::Transmit;
    return now_() - found->second.at <= (slow ? SlowFieldFresh : FastFieldFresh);
}

void RigctlServer::markStale(StatusField field, int index) { reported_.erase(keyOf(field, index)); }

int RigctlServer::linkRefusal() const {
    const LinkState& link = p_.session.link();
    if (link.MemoryTransferActive) return rigerr::BusBusy;
    if (link.LinkHalted || !link.PortOpen || !link.RadioPresent) return rigerr::IoError;
    return 0;
}

int RigctlServer::resultOf(RadioAnswer answer) const {
    if (answer == RadioAnswer::Taken) return 0;
    if (const int refusal = linkRefusal()) return refusal;
    return answer == RadioAnswer::Refused ? rigerr::Rejected : rigerr::Timeout;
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
    // During a memory transfer fresh values are still told; everything else is "busy" at once.
    const int refusal = linkRefusal();
    if (refusal && refusal != rigerr::BusBusy) {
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
    if (refusal) {
        outcome.answer = resultAnswer(request, refusal);
        return outcome;
    }
    outcome.needsLink = true;
    return outcome;
}

void RigctlServer::refreshThen(TcpClientId id, const RigctlRequest& request, StatusField field, int index,
                               std::function<std::string()> answer) {
    p_.session.request<RadioAnswer>(
        Lane::Server,
        [field, index](SessionCore& core) {
            core.refresh(field, index);
            return core.lastAnswer();
        },
        [this, id, request, answer = std::move(answer)](RadioAnswer taken) {
            const int error = resultOf(taken);
            finishWithLink(id, error ? resultAnswer(request, error) : answer());
        });
}

void RigctlServer::commandThen(TcpClientId id, const RigctlRequest& request, SessionRunner::Lane lane,
                               std::function<void(SessionCore&)> command, std::function<void(int)> after) {
    p_.session.request<RadioAnswer>(
        lane,
        [command = std::move(command)](SessionCore& core) {
            command(core);
            return core.lastAnswer();
        },
        [this, id, request, after = std::move(after)](RadioAnswer taken) {
            const int result = resultOf(taken);
            if (after) after(result);
            finishWithLink(id, resultAnswer(request, result));
        });
}

void RigctlServer::startWithLink(TcpClientId id, const RigctlRequest& request) {
    switch (request.entry->command) {
        case RigctlCommand::GetFreq:
            return refreshThen(id, request, StatusField::Frequency, 0,
                               [this, request] { return getFrequency(request); });
        case RigctlCommand::GetMode:
            return refreshThen(id, request, StatusField::Mode, 0,
                               [this, request] { return getMode(request); });
        case RigctlCommand::GetLevel: {
            const bool strength = request.arguments[0] == "STRENGTH";
            return refreshThen(id, request, strength ? StatusField::Smeter : StatusField::Level,
                               strength ? 0 : RfPowerIndex, [this, request] {
                                   const auto answer = getLevel(request);
                                   return answer ? *answer : resultAnswer(request, rigerr::Protocol);
                               });
        }
        case RigctlCommand::GetPtt:
            return refreshThen(id, request, StatusField::Transmit, 0,
                               [this, request] { return getPtt(request); });
        case RigctlCommand::GetPowerstat:
            // A radio that answers is on; one that is switched off says nothing.
            return refreshThen(id, request, StatusField::Frequency, 0, [this, request] {
                return valuesAnswer(request, "", {{"Power Status", "1"}});
            });
        case RigctlCommand::GetSplitVfo:
            return getSplit(id, request);
        case RigctlCommand::SetFreq:
            return setFrequency(id, request);
        case RigctlCommand::SetMode:
            return setMode(id, request);
        case RigctlCommand::SetVfo:
            return setVfo(id, request);
        case RigctlCommand::SetSplitVfo:
            return setSplit(id, request);
        case RigctlCommand::SetPtt:
            return setPtt(id, request);
        default:
            break;
    }
    finishWithLink(id, resultAnswer(request, rigerr::NotAvailable));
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

void RigctlServer::getSplit(TcpClientId id, const RigctlRequest& request) {
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    struct Split {
        RadioAnswer answer = RadioAnswer::NoAnswer;
        std::string data;
    };
    p_.session.request<Split>(
        Lane::Server,
        [](SessionCore& core) {
            const Transaction t = core.Send(cmd::ReadSplit);
            const auto data = t.data(cmd::ReadSplit);
            return Split{AnswerOf(t), data ? ToHex(*data) : std::string()};
        },
        [this, id, request, mainSub](Split split) {
            if (split.data.empty()) {
                const int error = resultOf(split.answer);
                finishWithLink(id, resultAnswer(request, error ? error : rigerr::Protocol));
                return;
            }
            const bool on = NumericValue(split.data) == 1;
            // The radio sends on the other VFO (or receiver) while split is on.
            const char* txVfo = on ? (mainSub ? "Sub" : "VFOB") : (mainSub ? "Main" : "VFOA");
            finishWithLink(id, valuesAnswer(request, "", {{"Split", on ? "1" : "0"}, {"TX VFO", txVfo}}));
        });
}

void RigctlServer::setFrequency(TcpClientId id, const RigctlRequest& request) {
    const std::string& text = request.arguments[0];
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(hz) || hz < 1 ||
        hz > static_cast<double>(MaxFrequencyHz))
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const auto value = static_cast<std::uint64_t>(std::llround(hz));
    commandThen(
        id, request, Lane::Server, [value](SessionCore& core) { core.setFrequency(value); },
        [this](int result) {
            // A refused frequency is put right by asking the radio at the next request.
            if (result) markStale(StatusField::Frequency);
        });
}

void RigctlServer::setMode(TcpClientId id, const RigctlRequest& request) {
    const auto mode = CivModeOf(request.arguments[0]);
    const auto passband = WholeNumber(request.arguments[1]);
    if (!mode || !passband) return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const auto current = p_.session.status().mode;
    const ModeData wanted{*mode, FilterForPassband(*mode, *passband, current ? current->filter : 0)};
    commandThen(
        id, request, Lane::Server, [wanted](SessionCore& core) { core.setMode(wanted); },
        [this](int result) {
            if (result) markStale(StatusField::Mode);
        });
}

void RigctlServer::setVfo(TcpClientId id, const RigctlRequest& request) {
    const std::string& name = request.arguments[0];
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // "currVFO" names the one in use: nothing to do.
    if (name == "currVFO" || name == "VFO") return finishWithLink(id, resultAnswer(request, 0));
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
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    }
    commandThen(
        id, request, Lane::Server,
        [command, mode](SessionCore& core) {
            core.Send(*command);
            if (core.lastAnswer() == RadioAnswer::Taken) core.noteVfoMem(mode);
        },
        [this](int result) {
            if (result) return;
            // The other VFO has its own frequency and mode.
            markStale(StatusField::Frequency);
            markStale(StatusField::Mode);
        });
}

void RigctlServer::setSplit(TcpClientId id, const RigctlRequest& request) {
    const auto split = WholeNumber(request.arguments[0]);
    if (!split || *split < 0 || *split > 1)
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const bool on = *split == 1;
    commandThen(id, request, Lane::Server,
                [on](SessionCore& core) { core.Send(on ? cmd::SplitOn : cmd::SplitOff); }, {});
}

void RigctlServer::setPtt(TcpClientId id, const RigctlRequest& request) {
    const auto ptt = WholeNumber(request.arguments[0]);
    // 0 receive; 1 transmit, 2 from the microphone, 3 from the data input: all transmit here.
    if (!ptt || *ptt < 0 || *ptt > 3)
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const bool on = *ptt != 0;
    p_.session.transmit(on, [this, id, request](RadioAnswer taken) {
        const int result = resultOf(taken);
        // The next "t" asks the radio rather than the last poll.
        markStale(StatusField::Transmit);
        finishWithLink(id, resultAnswer(request, result));
    });
}

}  // namespace veldrin
