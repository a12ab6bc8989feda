#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/TcpListener.h"

namespace veldrin::test {

// A listener whose clients are played by the test: connect, send bytes, look at what each was
// sent. A client that "does not read" keeps everything sent to it as unsent.
class FakeTcpListener : public TcpListener {
public:
    struct Peer {
        std::string received;  // everything sent to it, in order
        bool reads = true;
        std::size_t unsent = 0;
        bool finished = false;  // closed after its last answer
        bool dropped = false;   // cut off
    };

    TcpListenerEvents* events = nullptr;
    bool listening_ = false;
    std::string address;
    int port = 0;
    std::string refusal;  // listen fails with this when not empty
    std::map<TcpClientId, Peer> peers;
    TcpClientId next = 1;

    void setEvents(TcpListenerEvents* e) override { events = e; }
    bool listen(const std::string& a, int p, std::string& error) override {
        if (!refusal.empty()) {
            error = refusal;
            return false;
        }
        listening_ = true;
        address = a;
        port = p;
        return true;
    }
    void close() override {
        listening_ = false;
        for (auto& [id, peer] : peers)
            if (!peer.finished && !peer.dropped) peer.dropped = true;
    }
    bool listening() const override { return listening_; }
    void send(TcpClientId client, const std::string& bytes) override {
        Peer& peer = peers[client];
        peer.received += bytes;
        if (!peer.reads) peer.unsent += bytes.size();
    }
    std::size_t unsentBytes(TcpClientId client) const override {
        const auto found = peers.find(client);
        return found == peers.end() ? 0 : found->second.unsent;
    }
    void finish(TcpClientId client) override { peers[client].finished = true; }
    void drop(TcpClientId client) override { peers[client].dropped = true; }

    // --- the test's side ---
    TcpClientId connect() {
        const TcpClientId id = next++;
        peers[id];
        if (events) events->clientConnected(id);
        return id;
    }
    void say(TcpClientId client, const std::string& bytes) {
        if (events && open(client)) events->clientData(client, bytes);
    }
    void hangUp(TcpClientId client) {
        peers[client].dropped = true;
        if (events) events->clientGone(client);
    }
    bool open(TcpClientId client) const {
        const auto found = peers.find(client);
        return found != peers.end() && !found->second.finished && !found->second.dropped;
    }
    // What the client was sent since the last call.
    std::string take(TcpClientId client) {
        std::string text = peers[client].received;
        peers[client].received.clear();
        return text;
    }
};

}  // namespace veldrin::test
