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

#include "netserve/NetworkServer.h"
#include "netserve/RadioService.h"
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
using RigctlEndpoint = ServerEndpoint;

// A TCP server speaking Hamlib's rigctld protocol, so programs set to "Hamlib NET rigctl" work
// the radio through this program. It runs on the user-interface thread, which never waits for the
// radio: a request is read when it arrives and answered at once from the radio status while the
// radio reported the value lately; anything else is queued to the session (in the lane for
// network clients: one between two polls, so polling keeps its pace; transmit off ahead of all)
// and answered when the radio has. During a memory transfer fresh values are still told and the
// rest is "busy" at once; while the link is down it is an error, never a stale value. These rules
// are shared with the flrig server (netserve/RadioService), and so is this one: a client that
// keyed the transmitter and goes away unkeys it.
//
// Every client is held to bounds: a line longer than RequestLines::MaxLineLength is refused,
// and a client that sends far ahead of its answers, or does not read what it was sent, is cut
// off. No client can hold up the panel or the others.
class RigctlServer : public NetworkServer, private TcpListenerEvents {
public:
    using SteadyNow = RadioService::SteadyNow;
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

    // NetworkServer
    bool start(const RigctlEndpoint& endpoint, std::string& error) override;
    void stop() override;
    bool running() const override { return running_; }
    const RigctlEndpoint& endpoint() const override { return endpoint_; }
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
    void commandThen(TcpClientId id, const RigctlRequest& request, RadioAction command,
                     std::function<void(int)> after);
    // Answers with how the radio took a command.
    void resultThen(TcpClientId id, const RigctlRequest& request, ServiceResult result);
    void reply(TcpClientId id, const std::string& text);
    void forget(TcpClientId id);

    // The state that decides before the radio is asked: an error code, or 0 to go on.
    int linkRefusal() const;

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

    Parts p_;
    RadioService service_;
    RigctlEndpoint endpoint_;
    bool running_ = false;
    std::map<TcpClientId, Client> clients_;
};

// A result of the radio's side as a Hamlib error code (0 for Done).
int RigctlCode(ServiceResult result);

}  // namespace veldrin
