/*
 * Turns search steps, outcomes and results into the sentences the operator reads. Join lists items
 * with one separator between them and another before the last, and the model, speed and address
 * texts are all built on it. NothingFoundText picks the likeliest cause from the port outcomes,
 * with PortsForEveryAddress telling which ports are left to search. EveryAddressOffer estimates
 * the time of the full search from the speed and address lists RadioSearch reports for it.
 */
#include "finder/SearchReport.h"

#include <cstdio>

#include "finder/ProbeTiming.h"
#include "finder/SearchPlan.h"

namespace veldrin {

namespace {

std::string Join(const std::vector<std::string>& items, const std::string& between, const std::string& last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the gap before the last item takes `last`: {"a","b","c"} with ", " and " or " gives
        // "a, b or c", two items give "a or b", one gives "a", and none gives "".
        if (i > 0) text += i + 1 == items.size() ? last : between;
        text += items[i];
    }
    return text;
}

std::string SpeedsText(const std::vector<int>& speeds) {
    std::vector<std::string> words;
    for (int baud : speeds) words.push_back(std::to_string(baud));
    return Join(words, ", ", " and ");
}

std::string UsualAddressesText() {
    std::vector<std::string> words;
    for (std::uint8_t address : UsualAddresses()) words.push_back(AddressText(address));
    return Join(words, ", ", " and ");
}

// Starts with a capital because it opens a sentence, while FoundText puts the same words in
// mid-sentence.
std::string RadioName(const FoundRadio& radio) {
    if (radio.models.size() == 1) return "The " + radio.models.front();
    return "The radio (" + ModelsText(radio.models) + ")";
}

}  // namespace

std::string ModelsText(const std::vector<std::string>& models) { return Join(models, ", ", " or "); }

std::string AddressText(std::uint8_t address) {
    // Three chars hold two hex digits and the terminator, and a uint8_t never needs more than two:
    // 0x6E gives "6E", 5 gives "05".
    char text[3];
    std::snprintf(text, sizeof text, "%02X", address);
    return text;
}

std::string StepText(const SearchStep& step) {
    return step.port + " at " + std::to_string(step.baud) + " baud, address " + AddressText(step.address);
}

std::string FoundText(const FoundRadio& radio) {
    const std::string what = radio.models.size() == 1 ? "the " + radio.models.front()
                                                      : "a radio (" + ModelsText(radio.models) + ")";
    return "Found " + what + " at CI-V address " + AddressText(radio.address) + " on " + radio.port + ".";
}

std::string OtherSpeedText(const FoundRadio& radio) {
    return RadioName(radio) + " on " + radio.port + " answers at " + std::to_string(radio.baud) +
           " baud; set its CI-V baud rate to " + std::to_string(LinkSpeed) + " in the radio's set mode";
}

std::string PortOutcomeText(const PortOutcome& outcome) {
    using Verdict = PortOutcome::Verdict;
    // Answered leaves the switch and falls through to the empty string.
    switch (outcome.verdict) {
        case Verdict::NotOpened:
            return outcome.port + ": not searched: " + outcome.reason;
        case Verdict::Silent:
            return outcome.port + ": no echo and no answer (no interface, or a dead cable)";
        case Verdict::EchoOnly:
            return outcome.port + ": echo but no answer (the interface works; is the radio switched on?)";
        case Verdict::Noise:
            return outcome.port + ": bytes that make no CI-V frame, no echo (another device?)";
        case Verdict::Stopped:
            return outcome.port + ": search stopped";
        case Verdict::Answered:
            break;
    }
    return {};
}

std::string NothingFoundText(const SearchResult& result, SearchRequest::Addresses addresses) {
    // Causes are tried in order: a stopped search, no port at all, the first port that echoed, no
    // port searched to its end, and finally no echo anywhere. `where` names the three usual
    // addresses or "any address".
    if (result.stopped) return "Search stopped; no radio found so far.";
    const std::string where = addresses == SearchRequest::Addresses::Usual
                                  ? " at the usual addresses " + UsualAddressesText()
                                  : " at any address";
    if (result.ports.empty()) return "No serial port to search: plug in the radio's cable, or type its port.";
    for (const PortOutcome& outcome : result.ports) {
        if (outcome.verdict == PortOutcome::Verdict::EchoOnly)
            return "No radio answered" + where + ". The interface on " + outcome.port +
                   " echoes, so the cable works: is the radio switched on?";
    }
    // By now no port echoed, so this holds the Silent, Noise and EchoOnly ports. It is empty when
    // every port was NotOpened, Stopped or Answered, and then the first port's outcome is quoted
    // as the reason.
    const auto opened = PortsForEveryAddress(result);
    if (opened.empty())
        return "No radio found: no port could be searched (" + PortOutcomeText(result.ports.front()) + ").";
    return "No radio answered" + where + ", and no interface echoed: check the cable and its port.";
}

std::vector<std::string> PortsForEveryAddress(const SearchResult& result) {
    std::vector<std::string> echoed;
    std::vector<std::string> searched;
    for (const PortOutcome& outcome : result.ports) {
        if (outcome.verdict == PortOutcome::Verdict::EchoOnly) echoed.push_back(outcome.port);
        if (outcome.verdict == PortOutcome::Verdict::EchoOnly ||
            outcome.verdict == PortOutcome::Verdict::Silent || outcome.verdict == PortOutcome::Verdict::Noise)
            searched.push_back(outcome.port);
    }
    // Echoing ports are preferred because an echo shows the cable works. Without one, every port
    // that opened and was searched to its end is offered.
    return echoed.empty() ? searched : echoed;
}

std::string EveryAddressOffer(const std::vector<std::string>& ports) {
    // The time is computed from the real Every lists, so it changes with them: ports × addresses ×
    // speeds go into probe::SearchDuration.
    const auto speeds = RadioSearch::SpeedsOf(SearchRequest::Addresses::Every);
    const auto duration = probe::SearchDuration(
        ports.size(), RadioSearch::AddressesOf(SearchRequest::Addresses::Every).size(), speeds);
    return "No radio answered at the usual addresses " + UsualAddressesText() +
           ". Search every address 01-DF on " + Join(ports, ", ", " and ") + " at " + SpeedsText(speeds) +
           " baud? That takes " + probe::DurationText(duration) + ".";
}

std::vector<std::string> SettingsLines(const FoundRadio& radio) {
    std::vector<std::string> lines{
        "port=" + radio.port, "model=" + (radio.models.size() == 1 ? radio.models.front() : std::string()),
        "address=" + AddressText(radio.address), "baud=" + std::to_string(radio.baud)};
    if (radio.models.size() > 1) lines.push_back("models=" + Join(radio.models, ",", ","));
    return lines;
}

}  // namespace veldrin
