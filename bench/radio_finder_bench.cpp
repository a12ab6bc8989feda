// How long "Find radio" takes over real pseudo-terminals against the simulated radio, paced at
// its own CI-V speed and deaf to any other: the usual addresses of one port at the five speeds
// (the goal is about 5 s), for a port with nothing on it, a working interface without a radio,
// and a radio at each speed; then what the search over every address would take, as offered.
// With --every it also runs that search on one interface without a radio (over a minute).
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "SimulatedRadio.h"
#include "finder/ProbeTiming.h"
#include "finder/RadioSearch.h"
#include "finder/SearchPlan.h"
#include "finder/SearchReport.h"
#include "platform/qt/QtSerialPort.h"

namespace {

using namespace veldrin;
using Clock = std::chrono::steady_clock;

struct Case {
    const char* what;
    unsigned baud;
    bool echo;
    sim::Fault fault;
    SearchRequest::Addresses addresses = SearchRequest::Addresses::Usual;
};

void Run(const Case& c) {
    sim::SimConfig config;
    config.baud = c.baud;
    config.echo = c.echo;
    config.fault = c.fault;
    sim::SimulatedRadio radio(config);
    const std::string port = radio.start();
    RadioSearch search([] { return std::unique_ptr<SerialPort>(std::make_unique<QtSerialPort>()); });
    SearchRequest request;
    request.ports = {port};
    request.addresses = c.addresses;
    const auto start = Clock::now();
    const SearchResult result = search.run(request);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    std::string outcome;
    if (const auto found = result.atLinkSpeed() ? result.atLinkSpeed() : result.atOtherSpeed())
        outcome = "found at " + std::to_string(found->baud) + " baud";
    else
        outcome = PortOutcomeText(result.ports.front()).substr(port.size() + 2);
    std::printf("%-46s %6lld ms  (%s)\n", c.what, static_cast<long long>(took.count()), outcome.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool every = argc > 1 && std::strcmp(argv[1], "--every") == 0;
    const auto usualSpeeds = RadioSearch::SpeedsOf(SearchRequest::Addresses::Usual);
    const auto planned = probe::SearchDuration(1, UsualAddresses().size(), usualSpeeds);
    std::printf("usual addresses, one port, five speeds: planned waits %lld ms\n",
                static_cast<long long>(planned.count()));
    const Case cases[] = {
        {"no interface (no echo, no answer)", 4800, false, sim::Fault::Silent},
        {"interface, radio switched off (echo only)", 4800, true, sim::Fault::Silent},
        {"radio at 4800 baud", 4800, true, sim::Fault::None},
        {"radio at 9600 baud", 9600, true, sim::Fault::None},
        {"radio at 19200 baud", 19200, true, sim::Fault::None},
        {"radio at 1200 baud", 1200, true, sim::Fault::None},
        {"radio at 300 baud", 300, true, sim::Fault::None},
    };
    for (const Case& c : cases) Run(c);
    const auto everyPlanned = probe::SearchDuration(1, ScanAddresses().size(),
                                                    RadioSearch::SpeedsOf(SearchRequest::Addresses::Every));
    std::printf("every address 01-DF, one port, three speeds: planned waits %lld ms (offered as \"%s\")\n",
                static_cast<long long>(everyPlanned.count()), probe::DurationText(everyPlanned).c_str());
    if (every)
        Run({"every address, interface without a radio", 4800, true, sim::Fault::Silent,
             SearchRequest::Addresses::Every});
    return 0;
}
