#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "flrig/FlrigMethods.h"
#include "flrig/HttpRequestFramer.h"
#include "netserve/NetworkServer.h"
#include "netserve/RadioService.h"
#include "platform/TcpListener.h"

namespace veldrin {

struct Options;
class PollTimer;
class RadioSession;
class TimerFactory;
class XmlRpcReader;

// A TCP server speaking flrig's XML-RPC over HTTP, so programs that control the radio through
// flrig (fldigi, Hamlib's "FLRig" radio in WSJT-X and the loggers) work it through this program.
// It runs on the user-interface thread, which never waits for the radio; its methods
// (FlrigMethods) share the rigctld server's rules (netserve/RadioService).
//
// HTTP as flrig's clients use it: each client keeps one connection and sends one POST of text/xml
// after the other, and gets every answer, faults included, as "200 OK" in flrig's layout. Calls
// that come together are answered in order, one at a time. Every client is held to bounds: a
// request larger than a few KiB (HttpRequestFramer), a document with a DOCTYPE or entities (the
// reader refuses them), anything but a POST of text/xml; a request begun and not finished within
// RequestTimeLimit, output it does not read, and connections beyond MaxClients are cut off.
class FlrigServer : public NetworkServer, private TcpListenerEvents {
public:
    using SteadyNow = RadioService::SteadyNow;

    // Connections at once; the next one is refused and closed.
    static constexpr std::size_t MaxClients = 64;
    // Unsent bytes a client may leave with us before it is cut off (rig.list_methods is 7 KiB).
    static constexpr std::size_t MaxUnsent = 64 * 1024;
    // How long a request may take from its first byte to its last; real clients send theirs in
    // one piece.
    static constexpr std::chrono::seconds RequestTimeLimit{10};
    // How often the server looks for requests that are too slow.
    static constexpr int WatchIntervalMs = 1000;

    struct Parts {
        RadioSession& session;
        const Options& options;  // the radio model
        TcpListener& listener;
        TimerFactory& timers;
        const XmlRpcReader& reader;
        std::string version;  // this program's name and version
    };

    explicit FlrigServer(Parts parts, SteadyNow now = {});
    ~FlrigServer() override;
    FlrigServer(const FlrigServer&) = delete;
    FlrigServer& operator=(const FlrigServer&) = delete;

    // NetworkServer
    bool start(const ServerEndpoint& endpoint, std::string& error) override;
    void stop() override;
    bool running() const override { return running_; }
    const ServerEndpoint& endpoint() const override { return endpoint_; }

    std::size_t clientCount() const { return clients_.size(); }
    const FlrigMethods& methods() const { return methods_; }

private:
    struct Client {
        HttpRequestFramer framer;
        bool calling = false;  // a call of it waits for its answer
        bool serving = false;  // serve() is at work for it
        std::optional<std::chrono::steady_clock::time_point> requestBegan;  // of one not yet whole
    };

    // TcpListenerEvents
    void clientConnected(TcpClientId client) override;
    void clientData(TcpClientId client, const std::string& bytes) override;
    void clientGone(TcpClientId client) override;

    // Takes the client's requests in order, up to the first that waits for the radio.
    void serve(TcpClientId id);
    void serveFrames(TcpClientId id);
    void callFinished(TcpClientId id, const FlrigReply& reply, bool keepAlive);
    // Sends an answer; false when the client is gone or cut off by it.
    bool answer(TcpClientId id, const std::string& bytes, bool keepAlive);
    // Starts or stops the clock of a request that is not yet whole.
    void watch(TcpClientId id);
    void onWatchTick();
    void cutOff(TcpClientId id);
    void forget(TcpClientId id);

    Parts p_;
    RadioService radio_;
    FlrigMethods methods_;
    std::unique_ptr<PollTimer> watch_;
    ServerEndpoint endpoint_;
    bool running_ = false;
    std::map<TcpClientId, Client> clients_;
};

}  // namespace veldrin
