#include "control/FindRadio.h"

#include <algorithm>
#include <filesystem>

#include "control/FindRadioView.h"
#include "control/SetupPanel.h"
#include "finder/SearchPlan.h"
#include "finder/SearchReport.h"
#include "platform/SerialPort.h"
#include "platform/UiPoster.h"
#include "platform/WorkerThread.h"
#include "session/RadioSession.h"

namespace veldrin {

// The search's news, from its thread to the user-interface thread.
class FindRadio::Progress : public SearchListener {
public:
    Progress(UiPoster& ui, std::weak_ptr<int> alive, FindRadio& owner, std::uint64_t generation)
        : ui_(ui), alive_(std::move(alive)), owner_(owner), generation_(generation) {}

    void searching(const SearchStep& step) override {
        const int percent = step.total ? static_cast<int>(100 * step.index / step.total) : 0;
        post([text = StepText(step), percent](FindRadio& f) { f.p_.view.setProgress(text, percent); });
    }

    // `work` runs on the user-interface thread while the owner lives and the search is still its
    // latest.
    void post(std::function<void(FindRadio&)> work) {
        ui_.post([alive = alive_, &owner = owner_, generation = generation_, work = std::move(work)] {
            if (alive.lock() && owner.generation_ == generation) work(owner);
        });
    }

private:
    UiPoster& ui_;
    std::weak_ptr<int> alive_;
    FindRadio& owner_;
    std::uint64_t generation_;
};

FindRadio::FindRadio(Parts parts) : p_(parts) {}

FindRadio::~FindRadio() {
    alive_.reset();
    if (search_) search_->stop();
    if (thread_) thread_->join();
}

std::vector<std::string> FindRadio::portsToSearch() {
    std::vector<std::string> ports =
        p_.services.candidatePorts ? p_.services.candidatePorts() : std::vector<std::string>{};
    // A device path the panel names that the system does not list (typed, like a simulator's
    // pseudo-terminal) is the operator's own guess: first. A plain port number is the first
    // start's placeholder, not a guess; the list holds the built-in ports that are there.
    const std::string shown = p_.session.portName();
    std::error_code ignored;
    if (p_.session.link().ComPortNumber.rfind('/', 0) == 0 &&
        std::find(ports.begin(), ports.end(), shown) == ports.end() &&
        std::filesystem::exists(shown, ignored))
        ports.insert(ports.begin(), shown);
    ports = SearchPorts(ports);

    notSearched_.clear();
    const LinkState& link = p_.session.link();
    if (!link.PortOpen) return ports;
    const std::string held = link.OpenedPortName.empty() ? shown : link.OpenedPortName;
    const std::string heldDevice = FollowLinks(held);
    const auto same = [&heldDevice](const std::string& port) { return FollowLinks(port) == heldDevice; };
    if (p_.session.pollingActive()) {
        // Its radio answers there: the session keeps it.
        if (std::any_of(ports.begin(), ports.end(), same)) {
            ports.erase(std::remove_if(ports.begin(), ports.end(), same), ports.end());
            notSearched_ = held + ": not searched: this program works the radio there";
        }
        return ports;
    }
    // The radio does not answer the session there: the search may find it at another address or
    // speed, so the session lets go of the port until the search is done.
    p_.session.closePort();
    borrowed_ = true;
    return ports;
}

void FindRadio::onFindClick() {
    if (running_ || borrowed_) return;
    p_.setup.showPanel();
    p_.view.setOutcome("", false, {});
    SearchRequest request;
    request.ports = portsToSearch();
    request.rtsHigh = p_.session.link().RtsHigh != 0;
    request.dtrHigh = p_.session.link().DtrHigh != 0;
    if (!borrowed_) {
        start(std::move(request));
        return;
    }
    // The search opens the port only once the session has closed it.
    running_ = true;
    p_.view.setSearching(true);
    const std::uint64_t generation = ++generation_;
    p_.session.afterQueuedWork(
        [this, alive = std::weak_ptr<int>(alive_), generation, request = std::move(request)]() mutable {
            if (!alive.lock() || generation != generation_ || !running_) return;
            running_ = false;
            start(std::move(request));
        });
}

void FindRadio::start(SearchRequest request) {
    running_ = true;
    const std::uint64_t generation = ++generation_;
    p_.view.setSearching(true);
    p_.view.setProgress(request.ports.empty() ? std::string() : request.ports.front(), 0);
    auto progress = std::make_shared<Progress>(p_.services.ui, alive_, *this, generation);
    search_ = std::make_shared<RadioSearch>(p_.services.makePort, progress.get());
    if (thread_) thread_->join();
    thread_ = p_.services.makeThread();
    thread_->start([search = search_, progress, request = std::move(request)] {
        SearchResult result = search->run(request);
        progress->post([result = std::move(result), addresses = request.addresses](FindRadio& f) {
            f.finished(result, addresses);
        });
    });
}

void FindRadio::onStopClick() {
    if (thread_) {
        search_->stop();
        return;
    }
    if (!running_) return;
    // Still waiting for the session to let go of its port: the search never starts.
    ++generation_;
    running_ = false;
    p_.view.setSearching(false);
    p_.view.setOutcome("Search stopped.", false, {});
    giveBackPort();
}

void FindRadio::stopAndWait() {
    if (search_) search_->stop();
    if (thread_) thread_->join();
    thread_.reset();
    ++generation_;  // what it still posted is not shown
    if (running_) {
        running_ = false;
        p_.view.setSearching(false);
        p_.view.setOutcome("Search stopped.", false, {});
    }
    // Whoever asked for this opens the ports anew.
    borrowed_ = false;
}

std::vector<std::string> FindRadio::details(const SearchResult& result) const {
    std::vector<std::string> lines;
    if (!notSearched_.empty()) lines.push_back(notSearched_);
    for (const PortOutcome& outcome : result.ports) {
        const std::string text = PortOutcomeText(outcome);
        if (!text.empty()) lines.push_back(text);
    }
    return lines;
}

void FindRadio::finished(const SearchResult& result, SearchRequest::Addresses addresses) {
    running_ = false;
    if (thread_) thread_->join();
    thread_.reset();
    p_.view.setSearching(false);

    if (const auto radio = result.atLinkSpeed()) {
        std::string model = radio->models.front();
        if (radio->models.size() > 1) {
            const std::string question = FoundText(*radio) + " Which radio is it?";
            p_.view.setOutcome(question, false, details(result));
            const auto chosen = p_.view.chooseModel(question, radio->models);
            if (!chosen) {
                p_.view.setOutcome(FoundText(*radio) + " Choose its model under \"Radio\".", false,
                                   details(result));
                giveBackPort();
                return;
            }
            model = *chosen;
        }
        p_.setup.showFound(radio->port, model, AddressText(radio->address));
        FoundRadio shown = *radio;
        shown.models = {model};
        p_.view.setOutcome(FoundText(shown) + " Press \"Save/Reset\" to use it.", true, details(result));
    } else if (const auto other = result.atOtherSpeed()) {
        p_.view.setOutcome(OtherSpeedText(*other), false, details(result));
    } else if (addresses == SearchRequest::Addresses::Usual && !result.stopped &&
               !PortsForEveryAddress(result).empty()) {
        offerEveryAddress(result);
        return;
    } else {
        p_.view.setOutcome(NothingFoundText(result, addresses), false, details(result));
    }
    giveBackPort();
}

void FindRadio::offerEveryAddress(const SearchResult& result) {
    const std::vector<std::string> ports = PortsForEveryAddress(result);
    p_.view.setOutcome(NothingFoundText(result, SearchRequest::Addresses::Usual), false, details(result));
    if (!p_.view.confirm(EveryAddressOffer(ports))) {
        giveBackPort();
        return;
    }
    SearchRequest request;
    request.ports = ports;
    request.addresses = SearchRequest::Addresses::Every;
    request.rtsHigh = p_.session.link().RtsHigh != 0;
    request.dtrHigh = p_.session.link().DtrHigh != 0;
    p_.view.setOutcome("", false, {});
    start(std::move(request));
}

void FindRadio::giveBackPort() {
    if (!borrowed_) return;
    borrowed_ = false;
    // As it was before: open, not polling; "Save/Reset" or the reconnection carries on from there.
    if (!p_.session.link().LinkHalted) p_.session.openPort();
}

}  // namespace veldrin
