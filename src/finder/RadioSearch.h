#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

class SerialPort;

// A radio that answered.
struct FoundRadio {
    std::string port;
    int baud = 0;
    std::uint8_t address = 0;
    // One model when its answers tell it; several when the operator must choose between them.
    std::vector<std::string> models;
};

// What the search made of one port.
struct PortOutcome {
    enum class Verdict {
        NotOpened,  // the port could not be opened: no device, no permission, held by another program
        Silent,     // neither echo nor answer: no interface, or a dead cable
        EchoOnly,   // the questions came back, nobody answered: a working interface, the radio off or
                    // elsewhere
        Noise,      // bytes that made no frame, no echo: a device that is no CI-V bus, or another speed
        Answered,   // a radio answered
        Stopped,    // the search was stopped before it was done with this port
    };
    std::string port;
    Verdict verdict = Verdict::Silent;
    std::string reason;  // why it could not be opened
    std::optional<FoundRadio> radio;
};

// Where the search is: one question about to be asked.
struct SearchStep {
    std::string port;
    int baud = 0;
    std::uint8_t address = 0;
    std::size_t index = 0;  // questions asked before it, of `total`
    std::size_t total = 0;
};

// Hears the search as it goes, on the search's thread.
class SearchListener {
public:
    virtual ~SearchListener() = default;
    virtual void searching(const SearchStep& step) = 0;
    virtual void portDone(const PortOutcome& outcome) { (void)outcome; }
};

struct SearchRequest {
    enum class Addresses {
        Usual,  // 70, 66, 6E at 4800, 9600, 19200, 1200 and 300 baud
        Every,  // 01..DF but the usual ones, at 4800, 9600 and 19200 baud
    };
    std::vector<std::string> ports;  // in the order they are searched
    Addresses addresses = Addresses::Usual;
    // The control lines as the link sets them: some interfaces take their power from them.
    bool rtsHigh = false;
    bool dtrHigh = false;
};

struct SearchResult {
    std::vector<PortOutcome> ports;  // in the order searched
    bool stopped = false;

    // The radio to use: the first that answered at the program's 4800 baud.
    std::optional<FoundRadio> atLinkSpeed() const;
    // A radio that answered only at another speed.
    std::optional<FoundRadio> atOtherSpeed() const;
    bool anyEcho() const;
};

// Looks for a radio on serial ports with read-only questions: each port at each speed, each
// address once with a frequency read; a radio that answers is asked its transceiver ID and band
// edges to tell its model. The search ends at the first radio that answers at 4800 baud; one at
// another speed ends the search of its port only. A radio heard reporting by itself at an address
// not on the list is asked too. Runs on the caller's thread; stop() may come from any other.
class RadioSearch {
public:
    // Makes a port of the search's own, on the search's thread.
    using PortMaker = std::function<std::unique_ptr<SerialPort>()>;

    explicit RadioSearch(PortMaker makePort, SearchListener* listener = nullptr);

    SearchResult run(const SearchRequest& request);
    void stop() { stop_ = true; }

    // The speeds and addresses of each kind of search.
    static std::vector<int> SpeedsOf(SearchRequest::Addresses addresses);
    static std::vector<std::uint8_t> AddressesOf(SearchRequest::Addresses addresses);

private:
    PortOutcome searchPort(const std::string& name, const SearchRequest& request, std::size_t& asked,
                           std::size_t total);

    PortMaker makePort_;
    SearchListener* listener_;
    std::atomic<bool> stop_{false};
};

}  // namespace veldrin
