#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/TcpListener.h"
#include "rigctl/RequestLines.h"
#include "rigctl/RigctlCommands.h"
#include "session/RadioSession.h"
#include "session/StatusHub.h"

namespace veldrin {

struct Options;
class PollTimer;
class RadioSession;
class TimerFactory;

// Where the server listens.
struct RigctlEndpoint {
    std::string address = "127.0.0.1";
    int port = 4532;
};

// A TCP server speaking Hamlib's rigctld protocol, so programs set to "Hamlib NET rigctl" work
// the radio through this program. It runs on the user-interface thread, which never waits for the
// radio: a request is read when it arrives and answered at once from the radio status while the
// radio reported the value lately; anything else is queued to the session (in the lane for
// network clients: one between two polls, so polling keeps its pace; transmit off ahead of all)
// and answered when the radio has. During a memory transfer fresh values are still told and the
// rest is "busy" at once; while the link is down it is an error, never a stale value.
//
// Every client is held to bounds: a line longer than RequestLines::MaxLineLength is refused,
// and a client that sends far ahead of its answers, or does not read what it was sent, is cut
// off. No client can hold up the panel or the others.
class RigctlServer : private TcpListenerEvents, private StatusListener {
public:
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

    // How long a status field counts as fresh after the radio reported it.
    static constexpr std::chrono::milliseconds FastFieldFresh{1000};  // frequency, mode, S-meter
    static constexpr std::chrono::milliseconds SlowFieldFresh{2500};  // RF power, transmit
    // Unsent bytes a client may leave with us before it is cut off.
    static constexpr std::size_t MaxUnsent = 64 * 1024;
    // Connections at once; the next one is refused and closed.
    static constexpr std::size_t MaxClients = 64;

    struct Parts {
        RadioSession& session;
        const Options& options;  // the radio model
        TcpListener& listener;
        TimerFactory& timers;
        std::string version;  // this program's name and version, told in the dump
    };

    explicit RigctlServer(Parts parts, SteadyNow now = {});
    ~RigctlServer() override;
    RigctlServer(const RigctlServer&) = delete;
    RigctlServer& operator=(const RigctlServer&) = delete;

    // Listens on `endpoint`, closing any earlier listening first; false with the reason.
    bool start(const RigctlEndpoint& endpoint, std::string& error);
    // Stops listening and closes every connection.
    void stop();
    bool running() const { return running_; }
    const RigctlEndpoint& endpoint() const { return endpoint_; }
    std::size_t clientCount() const { return clients_.size(); }

private:
    struct Client {
        RequestLines input;
        std::deque<RigctlRequest> requests;
        bool queued = false;  // a request of it is with the session
    };
    // What a request comes to without the link: an answer, or a wait for the link.
    struct Outcome {
        bool needsLink = false;
        std::string answer;
        bool quit = false;
    };

    // TcpListenerEvents
    void clientConnected(TcpClientId client) override;
    void clientData(TcpClientId client, const std::string& bytes) override;
    void clientGone(TcpClientId client) override;
    // StatusListener: when the radio last reported each field.
    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

    // Answers what can be answered now, up to the first request that needs the link.
    void serve(TcpClientId id);
    Outcome answerNow(const RigctlRequest& request);
    // Hands a request that needs the radio to the session; its answer goes out when the radio
    // has answered, and the client's next requests are served after it.
    void startWithLink(TcpClientId id, const RigctlRequest& request);
    void finishWithLink(TcpClientId id, const std::string& answer);
    // Asks the radio for a field, then answers with `answer` (made from the status once the
    // radio reported it) or the error.
    void refreshThen(TcpClientId id, const RigctlRequest& request, StatusField field, int index,
                     std::function<std::string()> answer);
    // Carries out `command` on the session's side and answers with its result; `after` sees the
    // result first.
    void commandThen(TcpClientId id, const RigctlRequest& request, SessionRunner::Lane lane,
                     std::function<void(SessionCore&)> command, std::function<void(int)> after);
    void reply(TcpClientId id, const std::string& text);
    void forget(TcpClientId id);

    // The state that decides before the radio is asked: an error code, or 0 to go on.
    int linkRefusal() const;
    // How the radio took a command, as a Hamlib result: 0 or the error.
    int resultOf(RadioAnswer answer) const;
    bool fresh(StatusField field, int index = 0) const;
    void markStale(StatusField field, int index = 0);

    // The answers, plain or extended.
    std::string valuesAnswer(const RigctlRequest& request, const std::string& header,
                             const std::vector<std::pair<std::string, std::string>>& values) const;
    std::string resultAnswer(const RigctlRequest& request, int code) const;

    std::string getFrequency(const RigctlRequest& request) const;
    std::string getMode(const RigctlRequest& request) const;
    std::optional<std::string> getLevel(const RigctlRequest& request) const;
    std::string getPtt(const RigctlRequest& request) const;
    std::string getVfo(const RigctlRequest& request) const;

    void setFrequency(TcpClientId id, const RigctlRequest& request);
    void setMode(TcpClientId id, const RigctlRequest& request);
    void setVfo(TcpClientId id, const RigctlRequest& request);
    void setSplit(TcpClientId id, const RigctlRequest& request);
    void setPtt(TcpClientId id, const RigctlRequest& request);
    void getSplit(TcpClientId id, const RigctlRequest& request);

    using FieldKey = std::pair<int, int>;  // StatusField, index
    static FieldKey keyOf(StatusField field, int index) { return {static_cast<int>(field), index}; }

    Parts p_;
    SteadyNow now_;
    RigctlEndpoint endpoint_;
    bool running_ = false;
    std::map<TcpClientId, Client> clients_;
    struct Report {
        std::chrono::steady_clock::time_point at;
        std::uint64_t sequence = 0;  // which report it was, counted from 1
    };
    std::map<FieldKey, Report> reported_;
    std::uint64_t reports_ = 0;  // radio reports so far
};

}  // namespace veldrin
