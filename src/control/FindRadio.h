#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finder/RadioSearch.h"

namespace veldrin {

class FindRadioView;
class RadioSession;
class SerialPort;
class SetupPanel;
class UiPoster;
class WorkerThread;

// What a search needs of the outside world.
struct FindRadioServices {
    // A port of the search's own, made on the search's thread.
    std::function<std::unique_ptr<SerialPort>()> makePort;
    // A thread for one search.
    std::function<std::unique_ptr<WorkerThread>()> makeThread;
    // Brings the search's news to the user-interface thread.
    UiPoster& ui;
    // The serial devices worth searching, as the setup panel lists them.
    std::function<std::vector<std::string>()> candidatePorts;
};

// "Find radio": looks for the radio on the serial ports with read-only questions (RadioSearch)
// on a thread of its own, so the window, the session and the servers go on meanwhile; shows
// where it is, with "Stop"; puts what it found into the setup panel (port, model, address),
// stored only by "Save/Reset"; names a radio found at another baud rate without choosing it; and
// offers the search over every address when nothing answered at the usual ones.
//
// The port the session holds: while its radio answers it is not searched (it is named so); else
// the session lets go of it for the search (stops polling, closes it) and opens it again after.
class FindRadio {
public:
    struct Parts {
        FindRadioView& view;
        SetupPanel& setup;
        RadioSession& session;
        FindRadioServices& services;
    };

    explicit FindRadio(Parts parts);
    // Stops a search and waits for its thread.
    ~FindRadio();
    FindRadio(const FindRadio&) = delete;
    FindRadio& operator=(const FindRadio&) = delete;

    // "Find radio", in the setup panel or on the display: opens the panel and starts a search of
    // the usual addresses; nothing while one runs.
    void onFindClick();
    void onStopClick();

    // A search runs, or the session's port is lent to one: nothing else may open it.
    bool busy() const { return running_ || borrowed_; }
    // Ends a search at once and waits for its thread: "Save/Reset" opens the ports anew.
    void stopAndWait();

private:
    class Progress;
    void start(SearchRequest request);
    void finished(const SearchResult& result, SearchRequest::Addresses addresses);
    void offerEveryAddress(const SearchResult& result);
    void giveBackPort();
    std::vector<std::string> portsToSearch();
    std::vector<std::string> details(const SearchResult& result) const;

    Parts p_;
    std::unique_ptr<WorkerThread> thread_;
    std::shared_ptr<RadioSearch> search_;
    bool running_ = false;
    bool borrowed_ = false;         // the session's port is closed for the search
    std::uint64_t generation_ = 0;  // news of an earlier search are not shown
    std::string notSearched_;       // the session's port, while its radio answers there
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace veldrin
