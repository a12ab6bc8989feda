/*
 * Serves Hamlib rigctld clients over TCP on behalf of one radio session. The listener's events
 * feed each client's RequestLines, and serve turns whole lines into a queue of parsed requests,
 * handled one at a time in order. answerNow replies at once when no radio exchange is needed or a
 * fresh cached value exists. Otherwise the client is marked queued and startWithLink hands the
 * work to the session service; its callback reaches finishWithLink, which replies, clears the mark
 * and resumes serve. A client thus has at most one request with the radio, and its later requests
 * wait behind it.
 */
#include "rigctl/RigctlServer.h"

#include <cmath>
#include <cstdio>

#include "link/CommandCatalogue.h"
#include "link/FrequencyData.h"
#include "link/NumericText.h"
#include "link/RadioModels.h"
#include "netserve/ClientNumbers.h"
#include "rigctl/DumpState.h"
#include "rigctl/HamlibModes.h"
#include "rigctl/RigctlErrors.h"
#include "rigctl/SmeterStrength.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

// Index of RF power among the status levels, used both to test freshness and to refresh just that
// level.
constexpr int RfPowerIndex = static_cast<int>(Level::RfPower);
// The widest passband a client may ask for, in Hz; any width picks one of the three filters.
constexpr long long MaxPassband = 1'000'000;

// "%f" prints six decimals, so 0.5 becomes "0.500000".
std::string Fixed6(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// Hamlib's VFO names for the selection the status holds. A value outside the switch falls back to
// "VFOA".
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

// Done maps to 0, and each other named result has its Hamlib code. Any value the switch does not
// name is reported as a protocol error (-8).
int RigctlCode(ServiceResult result) {
    switch (result) {
        case ServiceResult::Done:
            return 0;
        case ServiceResult::Busy:
            return rigerr::BusBusy;
        case ServiceResult::LinkDown:
            return rigerr::IoError;
        case ServiceResult::Refused:
            return rigerr::Rejected;
        case ServiceResult::NoAnswer:
            return rigerr::Timeout;
    }
    return rigerr::Protocol;
}

RigctlServer::RigctlServer(Parts parts, SteadyNow now)
    : p_(std::move(parts)), service_(p_.session, std::move(now)) {
    // Registers for the listener's events. The destructor stops first and then unregisters, so the
    // listener keeps no pointer to a destroyed server.
    p_.listener.setEvents(this);
}

RigctlServer::~RigctlServer() {
    stop();
    p_.listener.setEvents(nullptr);
}

bool RigctlServer::start(const RigctlEndpoint& endpoint, std::string& error) {
    // Stopping first closes any earlier socket and forgets its clients, so start may be called
    // again for a new endpoint. running_ mirrors whether listen succeeded, with the reason left in
    // error.
    stop();
    endpoint_ = endpoint;
    running_ = p_.listener.listen(endpoint.address, endpoint.port, error);
    return running_;
}

void RigctlServer::stop() {
    p_.listener.close();
    // The service hears of each client's departure before the map is cleared, as forget does for a
    // single client.
    for (const auto& [id, client] : clients_) service_.clientGone(id);
    clients_.clear();
    running_ = false;
}

// --- connections ---

void RigctlServer::clientConnected(TcpClientId client) {
    // Connections beyond MaxClients are dropped at once and never get an entry.
    if (clients_.size() >= MaxClients) {
        // Bounded: one more would only share the same radio with the rest.
        p_.listener.drop(client);
        return;
    }
    // operator[] creates the client's default entry: empty input, no requests, not queued.
    clients_[client];
}

void RigctlServer::clientData(TcpClientId id, const std::string& bytes) {
    const auto found = clients_.find(id);
    // Bytes for an id without an entry, such as one already dropped, are ignored.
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
    // The service hears of a client only if it still had an entry, so a second forget for the same
    // id does nothing.
    if (clients_.erase(id)) service_.clientGone(id);
}

void RigctlServer::reply(TcpClientId id, const std::string& text) {
    // Departed clients and empty answers are skipped. Because a reply can drop and forget the
    // client, callers must look the client up again before touching its entry.
    if (!clients_.count(id) || text.empty()) return;
    p_.listener.send(id, text);
    if (p_.listener.unsentBytes(id) > MaxUnsent) {
        // It does not read what it asked for.
        p_.listener.drop(id);
        forget(id);
    }
}

void RigctlServer::serve(TcpClientId id) {
    // Loops until the client waits for the radio, runs out of whole lines, or is gone. The entry
    // is looked up on each pass because reply may have erased it. Parsed requests are all handled
    // before the next line is read: for "f m" with fresh values, the frequency answer goes first,
    // then the mode answer, then the next line is taken.
    for (;;) {
        auto found = clients_.find(id);
        if (found == clients_.end()) return;
        Client& client = found->second;
        if (client.queued) return;  // its next request waits for the link
        if (client.requests.empty()) {
            const auto line = client.input.next();
            if (!line) return;
            if (line->overlong) {
                // An overlong line gets a single RPRT -1, and none of its text is parsed.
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
            // The request is copied and popped with queued already set. A bad argument makes
            // startWithLink call finishWithLink at once, which clears the mark and re-enters serve
            // for the next request.
            const RigctlRequest request = client.requests.front();
            client.requests.pop_front();
            startWithLink(id, request);
            return;
        }
        client.requests.pop_front();
        reply(id, outcome.answer);
        // On quit the RPRT answer is sent first, then the connection is finished and the entry
        // forgotten. Requests after "q" on the same line go unanswered.
        if (outcome.quit) {
            p_.listener.finish(id);
            forget(id);
            return;
        }
    }
}

void RigctlServer::finishWithLink(TcpClientId id, const std::string& answer) {
    // Every answer that went to the radio ends here. The client may have left while the radio
    // worked, and reply itself may drop it, so the client is looked up both before and after
    // replying. Only a surviving client is unmarked and served further.
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;  // gone meanwhile
    reply(id, answer);
    const auto still = clients_.find(id);
    if (still == clients_.end()) return;
    still->second.queued = false;
    serve(id);
}

// --- the radio ---

int RigctlServer::linkRefusal() const { return RigctlCode(service_.linkRefusal()); }

// --- answers ---

std::string RigctlServer::valuesAnswer(const RigctlRequest& request, const std::string& header,
                                       const std::vector<std::pair<std::string, std::string>>& values) const {
    // Plain answers give one value per line and ignore the labels. Extended answers start with the
    // long name, a colon and the header, then each item as "label: value" (a bare value if the
    // label is empty) followed by the separator, and end with "RPRT 0". For example, "+f" at
    // 14074000 Hz gives "get_freq:\nFrequency: 14074000\nRPRT 0\n".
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
    // Plain answers are only the RPRT line; extended ones echo the long name and arguments first,
    // so a successful ";F 7074000" gives "set_freq: 7074000;RPRT 0\n". It reads request.entry,
    // which only Unknown requests lack, and those never reach it.
    const std::string rprt = "RPRT " + std::to_string(code) + "\n";
    if (!request.separator) return rprt;
    std::string header = std::string(request.entry->longName) + ":";
    for (const std::string& argument : request.arguments) header += " " + argument;
    return header + std::string(1, request.separator) + rprt;
}

RigctlServer::Outcome RigctlServer::answerNow(const RigctlRequest& request) {
    Outcome outcome;
    // Unknown requests have no entry, so their answer is a plain RPRT -11 even when a prefix was
    // given.
    if (request.kind == RigctlRequest::Kind::Unknown) {
        outcome.answer = "RPRT " + std::to_string(rigerr::NotAvailable) + "\n";
        return outcome;
    }
    if (request.kind == RigctlRequest::Kind::MissingArgument) {
        outcome.answer = resultAnswer(request, rigerr::InvalidParameter);
        return outcome;
    }
    // These four are answered without the radio, whatever the state of the link.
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
    // Each case answers from the cached status only when the service counts the field fresh and,
    // where needed, a value is held. Otherwise it falls through toward the radio.
    switch (request.entry->command) {
        case RigctlCommand::GetFreq:
            if (service_.fresh(StatusField::Frequency) && service_.status().frequencyHz) {
                outcome.answer = getFrequency(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetMode:
            if (service_.fresh(StatusField::Mode) && service_.status().mode) {
                outcome.answer = getMode(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetLevel: {
            // arguments[0] exists because get_level takes one argument, and MissingArgument
            // requests were answered above.
            const std::string& name = request.arguments[0];
            if (name != "STRENGTH" && name != "RFPOWER") {
                outcome.answer = resultAnswer(request, rigerr::NotAvailable);
                return outcome;
            }
            const bool strength = name == "STRENGTH";
            // STRENGTH is judged by the S-meter field, RFPOWER by the RF power entry among the
            // levels.
            if (strength ? service_.fresh(StatusField::Smeter)
                         : service_.fresh(StatusField::Level, RfPowerIndex)) {
                // getLevel gives nothing when no RF power value is held; the radio is then asked.
                if (auto answer = getLevel(request)) {
                    outcome.answer = *answer;
                    return outcome;
                }
            }
            break;
        }
        case RigctlCommand::GetPtt:
            if (service_.fresh(StatusField::Transmit)) {
                outcome.answer = getPtt(request);
                return outcome;
            }
            break;
        case RigctlCommand::GetVfo:
            // The radio does not report it: the last choice of the panel or a client.
            outcome.answer = getVfo(request);
            return outcome;
        case RigctlCommand::GetPowerstat:
            // A fresh frequency or S-meter value shows the radio is answering, so it counts as
            // switched on.
            if (service_.fresh(StatusField::Frequency) || service_.fresh(StatusField::Smeter)) {
                outcome.answer = valuesAnswer(request, "", {{"Power Status", "1"}});
                return outcome;
            }
            break;
        default:
            break;
    }
    // Reached only with a busy bus and no fresh value, so the answer is RPRT -14.
    if (refusal) {
        outcome.answer = resultAnswer(request, refusal);
        return outcome;
    }
    outcome.needsLink = true;
    return outcome;
}

void RigctlServer::refreshThen(TcpClientId id, const RigctlRequest& request, StatusField field, int index,
                               std::function<std::string()> answer) {
    // The request is captured by value because serve has already popped it. A failed refresh sends
    // the mapped RPRT code; a successful one lets answer() build the reply from the refreshed
    // status.
    service_.refresh(field, index, [this, id, request, answer = std::move(answer)](ServiceResult result) {
        const int error = RigctlCode(result);
        finishWithLink(id, error ? resultAnswer(request, error) : answer());
    });
}

void RigctlServer::commandThen(TcpClientId id, const RigctlRequest& request, RadioAction command,
                               std::function<void(int)> after) {
    // after runs with the RPRT code before the reply. Any field it marks stale is therefore stale
    // before finishWithLink serves the client's next request.
    service_.command(std::move(command), [this, id, request, after = std::move(after)](ServiceResult taken) {
        const int result = RigctlCode(taken);
        if (after) after(result);
        finishWithLink(id, resultAnswer(request, result));
    });
}

void RigctlServer::resultThen(TcpClientId id, const RigctlRequest& request, ServiceResult result) {
    finishWithLink(id, resultAnswer(request, RigctlCode(result)));
}

void RigctlServer::startWithLink(TcpClientId id, const RigctlRequest& request) {
    // Each branch hands its continuation to the service. A command with no radio path here is
    // answered with RPRT -11, so the client does not stay queued.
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
                                   // A refresh that succeeded yet left no RF power value answers
                                   // RPRT -8.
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
    const auto hz = service_.status().frequencyHz;
    // The frequency goes out as whole Hz; a missing value answers RPRT -8.
    if (!hz) return resultAnswer(request, rigerr::Protocol);
    return valuesAnswer(request, "", {{"Frequency", std::to_string(*hz)}});
}

std::string RigctlServer::getMode(const RigctlRequest& request) const {
    const auto mode = service_.status().mode;
    // No mode, or a mode byte without a Hamlib name, answers RPRT -8. The passband is
    // FilterPassband's width for that mode and filter.
    const auto name = mode ? HamlibModeName(mode->mode) : std::nullopt;
    if (!name) return resultAnswer(request, rigerr::Protocol);
    return valuesAnswer(
        request, "",
        {{"Mode", *name}, {"Passband", std::to_string(FilterPassband(mode->mode, mode->filter))}});
}

// The S-meter reading passes through StrengthFromRaw. RF power is divided by 255 and printed with
// six decimals, so 255 gives "1.000000" and 128 gives "0.501961". An extended "+l RFPOWER" then
// reads "get_level: RFPOWER\n0.501961\nRPRT 0\n".
std::optional<std::string> RigctlServer::getLevel(const RigctlRequest& request) const {
    const RadioStatus& status = service_.status();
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
    return valuesAnswer(request, "", {{"PTT", service_.status().Transmitting ? "1" : "0"}});
}

std::string RigctlServer::getVfo(const RigctlRequest& request) const {
    const auto mode = service_.status().vfoMem;
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // Before any VFO is known, radios with Main and Sub receivers answer "Main", and the others
    // "VFOA".
    const char* name = mode ? VfoName(*mode) : (mainSub ? "Main" : "VFOA");
    return valuesAnswer(request, "", {{"VFO", name}});
}

void RigctlServer::getSplit(TcpClientId id, const RigctlRequest& request) {
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // Split is never answered from the cache. When no state comes back, the mapped error is sent,
    // or RPRT -8 if the service reported Done without a value.
    service_.readSplit([this, id, request, mainSub](ServiceResult result, std::optional<bool> on) {
        if (!on) {
            const int error = RigctlCode(result);
            finishWithLink(id, resultAnswer(request, error ? error : rigerr::Protocol));
            return;
        }
        // The radio sends on the other VFO (or receiver) while split is on.
        const char* txVfo = *on ? (mainSub ? "Sub" : "VFOB") : (mainSub ? "Main" : "VFOA");
        finishWithLink(id, valuesAnswer(request, "", {{"Split", *on ? "1" : "0"}, {"TX VFO", txVfo}}));
    });
}

void RigctlServer::setFrequency(TcpClientId id, const RigctlRequest& request) {
    // Decimal as clients write it ("14195000", "7074000.000000"), within the radio's range
    // before it becomes a whole number of Hz.
    const auto hz = DecimalNumber(request.arguments[0]);
    // Values below 1 Hz or above MaxFrequencyHz answer RPRT -1 without touching the radio.
    // Checking the range first keeps llround's result within uint64; "7074000.4" becomes 7074000
    // Hz.
    if (!hz || *hz < 1 || *hz > static_cast<double>(MaxFrequencyHz))
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const auto value = static_cast<std::uint64_t>(std::llround(*hz));
    commandThen(id, request, action::SetFrequency{value}, [this](int result) {
        // A refused frequency is put right by asking the radio at the next request.
        if (result) service_.markStale(StatusField::Frequency);
    });
}

void RigctlServer::setMode(TcpClientId id, const RigctlRequest& request) {
    const auto mode = CivModeOf(request.arguments[0]);
    // -1 keeps the filter, 0 is the normal one, any other width picks the nearest.
    const auto passband = WholeNumberIn(request.arguments[1], -1, MaxPassband);
    // An unknown mode name, or a passband outside -1..1,000,000, answers RPRT -1.
    if (!mode || !passband) return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const auto current = service_.status().mode;
    const ModeData wanted{
        *mode, FilterForPassband(*mode, static_cast<long>(*passband), current ? current->filter : 0)};
    commandThen(id, request, action::SetMode{wanted.mode, wanted.filter}, [this](int result) {
        // A refused mode is marked stale so the next get_mode asks the radio.
        if (result) service_.markStale(StatusField::Mode);
    });
}

void RigctlServer::setVfo(TcpClientId id, const RigctlRequest& request) {
    const std::string& name = request.arguments[0];
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    // "currVFO" names the one in use: nothing to do.
    if (name == "currVFO" || name == "VFO") return finishWithLink(id, resultAnswer(request, 0));
    VfoMemMode mode = VfoMemMode::VfoA;
    if (name == "VFOA" || name == "Main" || name == "MAIN") {
        mode = mainSub ? VfoMemMode::Main : VfoMemMode::VfoA;
    } else if (name == "VFOB" || name == "Sub" || name == "SUB") {
        mode = mainSub ? VfoMemMode::Sub : VfoMemMode::VfoB;
    } else if (name == "MEM") {
        mode = VfoMemMode::Memory;
    } else {
        return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    }
    service_.selectVfo(mode, [this, id, request](ServiceResult result) { resultThen(id, request, result); });
}

void RigctlServer::setSplit(TcpClientId id, const RigctlRequest& request) {
    // Only "0" and "1" are accepted. No after-step is given, so a refused split marks nothing
    // stale.
    const auto split = WholeNumberIn(request.arguments[0], 0, 1);
    if (!split) return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    const bool on = *split == 1;
    commandThen(id, request, action::SetSplit{on}, {});
}

void RigctlServer::setPtt(TcpClientId id, const RigctlRequest& request) {
    // 0 receive; 1 transmit, 2 from the microphone, 3 from the data input: all transmit here.
    const auto ptt = WholeNumberIn(request.arguments[0], 0, 3);
    if (!ptt) return finishWithLink(id, resultAnswer(request, rigerr::InvalidParameter));
    // Any nonzero value asks to transmit; the service also receives the client's id.
    service_.transmit(id, *ptt != 0,
                      [this, id, request](ServiceResult result) { resultThen(id, request, result); });
}

}  // namespace veldrin
