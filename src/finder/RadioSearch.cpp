/*
 * Searches the requested ports one at a time: each is opened through the port maker, its lines set
 * as the link sets them, then at each speed every address is asked for its frequency through a
 * RadioProbe. The first answer ends that port, and Identify asks the model code and band edges to
 * name the model. Radios heard talking by themselves join that speed's queue. A shared counter of
 * questions asked feeds the listener's progress; the stop flag is checked before each port, speed
 * and question. The search ends early at the first port with a radio at the link speed.
 */
#include "finder/RadioSearch.h"

#include <algorithm>

#include "finder/ModelEvidence.h"
#include "finder/RadioProbe.h"
#include "finder/SearchPlan.h"
#include "platform/SerialPort.h"

namespace veldrin {

namespace {

// The radio at `address` answered the frequency read: its ID and band edges tell its model.
FoundRadio Identify(RadioProbe& probe, const std::string& port, int baud, std::uint8_t address,
                    const CivFrame& frequencyAnswer) {
    // A missing or refused ID or band-edge answer leaves that piece of evidence empty;
    // PossibleModels then decides without it.
    ModelEvidence evidence;
    evidence.address = address;
    evidence.frequencyHz = FrequencyOfAnswer(frequencyAnswer);
    if (const auto id = probe.ask(address, ReadQuestion::TransceiverId).answer)
        evidence.transceiverId = TransceiverIdOfAnswer(*id);
    if (const auto edges = probe.ask(address, ReadQuestion::BandEdges).answer)
        evidence.highestBandEdgeHz = HighestBandEdgeOfAnswer(*edges);
    return FoundRadio{port, baud, address, PossibleModels(evidence)};
}

}  // namespace

// Both look for the first port in search order with a radio, one at the link speed and one at any
// other.
std::optional<FoundRadio> SearchResult::atLinkSpeed() const {
    for (const PortOutcome& outcome : ports)
        if (outcome.radio && outcome.radio->baud == LinkSpeed) return outcome.radio;
    return std::nullopt;
}

std::optional<FoundRadio> SearchResult::atOtherSpeed() const {
    for (const PortOutcome& outcome : ports)
        if (outcome.radio && outcome.radio->baud != LinkSpeed) return outcome.radio;
    return std::nullopt;
}

bool SearchResult::anyEcho() const {
    return std::any_of(ports.begin(), ports.end(),
                       [](const PortOutcome& p) { return p.verdict == PortOutcome::Verdict::EchoOnly; });
}

RadioSearch::RadioSearch(PortMaker makePort, SearchListener* listener)
    : makePort_(std::move(makePort)), listener_(listener) {}

std::vector<int> RadioSearch::SpeedsOf(SearchRequest::Addresses addresses) {
    if (addresses == SearchRequest::Addresses::Usual) return {UsualSpeeds.begin(), UsualSpeeds.end()};
    return {ScanSpeeds.begin(), ScanSpeeds.end()};
}

std::vector<std::uint8_t> RadioSearch::AddressesOf(SearchRequest::Addresses addresses) {
    return addresses == SearchRequest::Addresses::Usual ? UsualAddresses() : ScanAddresses();
}

SearchResult RadioSearch::run(const SearchRequest& request) {
    SearchResult result;
    // For example 2 ports × 3 speeds × 10 addresses = 60. Addresses heard along the way are not
    // counted, hence the min against total in the progress report.
    const std::size_t total =
        request.ports.size() * SpeedsOf(request.addresses).size() * AddressesOf(request.addresses).size();
    std::size_t asked = 0;
    for (const std::string& port : request.ports) {
        PortOutcome outcome;
        // A port reached after a stop is reported as Stopped without being opened, and the
        // listener still hears of it.
        if (stop_) {
            outcome.port = port;
            outcome.verdict = PortOutcome::Verdict::Stopped;
        } else {
            outcome = searchPort(port, request, asked, total);
        }
        if (listener_) listener_->portDone(outcome);
        result.ports.push_back(std::move(outcome));
        // A radio at another speed lets the remaining ports be tried, in case one answers at the
        // link speed.
        if (result.atLinkSpeed()) break;
    }
    result.stopped = stop_;
    return result;
}

PortOutcome RadioSearch::searchPort(const std::string& name, const SearchRequest& request, std::size_t& asked,
                                    std::size_t total) {
    PortOutcome outcome;
    outcome.port = name;
    const std::vector<int> speeds = SpeedsOf(request.addresses);
    const std::vector<std::uint8_t> addresses = AddressesOf(request.addresses);
    // The port's share of the progress count: however the port ends, asked is set to portEnd so
    // the next port starts at its own share.
    const std::size_t portStart = asked;
    const std::size_t portEnd = portStart + speeds.size() * addresses.size();

    std::unique_ptr<SerialPort> port = makePort_();
    if (!port->open(name)) {
        outcome.verdict = PortOutcome::Verdict::NotOpened;
        outcome.reason = port->openError();
        asked = portEnd;
        return outcome;
    }
    // As the link opens a port: both lines low, then as the operator set them.
    port->setRts(false);
    port->setDtr(false);
    port->setRts(request.rtsHigh);
    port->setDtr(request.dtrHigh);

    bool echo = false;
    bool noise = false;
    try {
        for (std::size_t s = 0; s < speeds.size() && !stop_; ++s) {
            const int baud = speeds[s];
            // Realigned at each speed, so a speed the device refuses still advances the progress
            // by its addresses.
            asked = portStart + s * addresses.size();
            // A device that cannot take the speed: nothing to hear there.
            if (!port->setBaudRate(baud)) continue;
            // A fresh probe at each speed, so its frame assembler starts empty after the rate
            // change.
            RadioProbe probe(*port, baud, &stop_);
            std::vector<std::uint8_t> queue = addresses;
            for (std::size_t i = 0; i < queue.size() && !stop_; ++i) {
                const std::uint8_t address = queue[i];
                if (listener_) listener_->searching({name, baud, address, std::min(asked, total), total});
                // Only the listed addresses count toward progress; heard ones appended beyond them
                // do not.
                if (i < addresses.size()) ++asked;
                const ProbeReply reply = probe.ask(address, ReadQuestion::Frequency);
                echo = echo || reply.echo;
                noise = noise || reply.noise;
                if (reply.answer) {
                    outcome.verdict = PortOutcome::Verdict::Answered;
                    // The first address that answers decides the port; the speeds after it are not
                    // tried.
                    outcome.radio = Identify(probe, name, baud, address, *reply.answer);
                    asked = portEnd;
                    return outcome;
                }
                // A radio that spoke up by itself: asked at this speed as well.
                for (std::uint8_t heard : reply.othersHeard)
                    if (std::find(queue.begin(), queue.end(), heard) == queue.end()) queue.push_back(heard);
            }
        }
    } catch (const PortUnusableError& error) {
        // A port that becomes unusable mid-search is reported as not opened, with the error's
        // text.
        outcome.verdict = PortOutcome::Verdict::NotOpened;
        outcome.reason = error.what();
        asked = portEnd;
        return outcome;
    }
    asked = portEnd;
    if (stop_) {
        outcome.verdict = PortOutcome::Verdict::Stopped;
    } else {
        // A stop outranks everything; then an echo outranks noise, and noise outranks silence.
        outcome.verdict = echo    ? PortOutcome::Verdict::EchoOnly
                          : noise ? PortOutcome::Verdict::Noise
                                  : PortOutcome::Verdict::Silent;
    }
    return outcome;
}

}  // namespace veldrin
