/*
 * Searches serial ports for the radio without a window and turns the outcome into an exit status.
 * runFindRadio builds a request from the named ports or the system's list and the stored
 * control-line settings, then runs RadioSearch with a Narrator printing progress. When nothing was
 * found, it may run once more over every address if the operator agrees. A file-level atomic
 * pointer lets the signal handler stop whichever search is running. Report then prints the
 * key=value lines on standard output and the verdict on standard error.
 */
#include "app/HeadlessFind.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>

#include "finder/RadioSearch.h"
#include "finder/SearchPlan.h"
#include "finder/SearchReport.h"
#include "platform/SerialPortList.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin::app {

namespace {

// The exit statuses listed in the --find-radio help text.
constexpr int FoundAtLinkSpeed = 0;
constexpr int NothingFound = 3;
constexpr int FoundAtOtherSpeed = 4;

void Say(const std::string& text) {
    std::fputs(("veldrin: " + text + "\n").c_str(), stderr);
    std::fflush(stderr);
}

// Ctrl+C (or a termination signal) stops the search between two questions, so its port is
// closed as usual and no lock file stays behind.
std::atomic<RadioSearch*> running{nullptr};
// Only loads the atomic pointer and asks the search to stop. A signal arriving while the pointer
// is nullptr does nothing.
extern "C" void StopSearch(int) {
    if (RadioSearch* search = running.load()) search->stop();
}

// A line a port and speed, and each port's outcome, as the search goes.
class Narrator : public SearchListener {
public:
    // Prints only when the port or speed changes, so successive steps at the same pair give one
    // line.
    void searching(const SearchStep& step) override {
        if (step.port == port_ && step.baud == baud_) return;
        port_ = step.port;
        baud_ = step.baud;
        Say("searching " + step.port + " at " + std::to_string(step.baud) + " baud");
    }
    void portDone(const PortOutcome& outcome) override {
        const std::string text = PortOutcomeText(outcome);
        if (!text.empty()) Say(text);
        // Clearing the port makes the next step print again, even if the same port and speed come
        // back.
        port_.clear();
    }

private:
    std::string port_;
    int baud_ = 0;
};

bool OperatorSaysYes(const std::string& question) {
    // Unless both standard input and standard error are terminals, the offer counts as declined,
    // so a script never waits for an answer.
    if (!::isatty(STDIN_FILENO) || !::isatty(STDERR_FILENO)) return false;
    std::fputs(("veldrin: " + question + " [y/N] ").c_str(), stderr);
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    // Only an answer starting with y or Y is a yes; an empty line or end of input is a no.
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

int Report(const FoundRadio& radio) {
    for (const std::string& line : SettingsLines(radio)) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // The settings lines are printed before this check, so a radio found at another speed still
    // shows them, with exit status 4.
    if (radio.baud != LinkSpeed) {
        Say(OtherSpeedText(radio));
        return FoundAtOtherSpeed;
    }
    // With more than one candidate model, a note tells the operator to choose one.
    Say(FoundText(radio) + (radio.models.size() > 1
                                ? " Its answers do not tell which model it is: choose it in the setup panel."
                                : ""));
    return FoundAtLinkSpeed;
}

}  // namespace

int runFindRadio(const CommandLine& line) {
    std::vector<std::string> named;
    for (const QString& port : line.searchPorts) named.push_back(port.toStdString());
    SearchRequest request;
    // Ports named on the command line replace the system's list; either list goes through
    // SearchPorts.
    request.ports = SearchPorts(named.empty() ? ListSerialPorts() : named);
    if (request.ports.empty()) {
        Say("no serial port to search: plug in the radio's cable, or name its port after --find-radio");
        return NothingFound;
    }
    // The control lines as the operator set them for the radio's interface.
    QtSettingsStore store(line.settingsFile.isEmpty() ? QtSettingsStore::defaultPath() : line.settingsFile);
    const ProgramSettings settings(store);
    // A control line is high only when the stored value's leading number is exactly 1; anything
    // else, including a missing value, leaves it low.
    request.rtsHigh = LeadingNumber(settings.read(kKeyRts)) == 1;
    request.dtrHigh = LeadingNumber(settings.read(kKeyDtr)) == 1;

    Narrator narrator;
    RadioSearch search([] { return std::unique_ptr<SerialPort>(std::make_unique<QtSerialPort>()); },
                       &narrator);
    // The pointer is published before the handlers are installed, so the handler finds the search
    // from its first signal.
    running = &search;
    struct sigaction stop {};
    stop.sa_handler = StopSearch;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stop, nullptr);

    SearchResult result = search.run(request);
    // A second run is offered only when the first found nothing and was not stopped by a signal.
    if (!result.atLinkSpeed() && !result.atOtherSpeed() && !result.stopped) {
        const std::vector<std::string> ports = PortsForEveryAddress(result);
        if (!ports.empty() && OperatorSaysYes(EveryAddressOffer(ports))) {
            request.ports = ports;
            request.addresses = SearchRequest::Addresses::Every;
            result = search.run(request);
        } else {
            // Records which addresses the final "nothing found" text should describe.
            request.addresses = SearchRequest::Addresses::Usual;
        }
    }
    // Cleared before reporting, so a signal from here on does nothing.
    running = nullptr;

    // A find at the link speed is checked first.
    if (const auto radio = result.atLinkSpeed()) return Report(*radio);
    if (const auto radio = result.atOtherSpeed()) return Report(*radio);
    Say(NothingFoundText(result, request.addresses));
    return NothingFound;
}

}  // namespace veldrin::app
