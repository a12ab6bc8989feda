/*
 * Accepts TCP clients, frames each one's bytes into HTTP requests, reads their XML-RPC calls and
 * passes them to FlrigMethods one at a time per client, sending each reply or fault back as an
 * HTTP answer. Data goes clientData, serve, serveFrames, methods_.call, callFinished, answer, and
 * then serve again for the next request. Each Client holds its framer, a calling flag that allows
 * only one outstanding call, a serving flag against re-entry, and the start time of an unfinished
 * request. A one-second timer cuts off clients whose unfinished request is older than
 * RequestTimeLimit. Every path that ends a connection removes the client through forget.
 */
#include "flrig/FlrigServer.h"

#include <vector>

#include "flrig/HttpResponse.h"
#include "platform/PollTimer.h"
#include "platform/TimerFactory.h"
#include "platform/XmlRpcReader.h"
#include "platform/XmlRpcWriter.h"

namespace veldrin {

namespace {

// flrig answers -1 for every fault, and its clients look only at the text.
constexpr std::int32_t FaultCode = -1;

// Turns a reader refusal into a fault text; the final return covers a refusal value outside the
// cases.
std::string RefusalText(const XmlRpcReadFailure& failure) {
    switch (failure.refusal) {
        case XmlRpcRefusal::TooLarge:
            return "refused: the call is too large";
        case XmlRpcRefusal::DocumentType:
            return "refused: no DOCTYPE is taken";
        case XmlRpcRefusal::EntityReference:
            return "refused: no entity is taken";
        case XmlRpcRefusal::Malformed:
            return "malformed XML: " + failure.detail;
        case XmlRpcRefusal::NotXmlRpc:
            return "not an XML-RPC call: " + failure.detail;
        case XmlRpcRefusal::TooDeep:
            return "refused: " + failure.detail;
    }
    return failure.detail;
}

}  // namespace

// radio_ is declared before methods_, so it exists when methods_ takes a reference to it; the
// timer's callback uses this, and the timer is owned by watch_.
FlrigServer::FlrigServer(Parts parts, SteadyNow now)
    : p_(std::move(parts)),
      radio_(p_.session, std::move(now)),
      methods_({radio_, p_.options, p_.version}),
      watch_(p_.timers.makeTimer("FlrigServer.Watch", WatchIntervalMs, [this] { onWatchTick(); })) {
    p_.listener.setEvents(this);
}

FlrigServer::~FlrigServer() {
    stop();
    p_.listener.setEvents(nullptr);
}

bool FlrigServer::start(const ServerEndpoint& endpoint, std::string& error) {
    // Stopping first means a restart drops the earlier clients and the listening socket.
    stop();
    endpoint_ = endpoint;
    running_ = p_.listener.listen(endpoint.address, endpoint.port, error);
    if (running_) watch_->start();
    return running_;
}

void FlrigServer::stop() {
    watch_->stop();
    p_.listener.close();
    // Each client's state in radio_ is released before the map is emptied.
    for (const auto& [id, client] : clients_) radio_.clientGone(id);
    clients_.clear();
    running_ = false;
}

// --- connections ---

void FlrigServer::clientConnected(TcpClientId client) {
    // A refused client gets no entry, so its later data is ignored by the lookup in clientData.
    if (clients_.size() >= MaxClients) {
        // Bounded: one more would only share the same radio with the rest.
        p_.listener.drop(client);
        return;
    }
    // operator[] creates a default Client for the new id.
    clients_[client];
}

void FlrigServer::clientData(TcpClientId id, const std::string& bytes) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;
    if (!found->second.framer.append(bytes)) {
        // Far more sent than answered: it does not wait for its answers.
        cutOff(id);
        return;
    }
    serve(id);
}

void FlrigServer::clientGone(TcpClientId client) { forget(client); }

void FlrigServer::forget(TcpClientId id) {
    // erase returns 0 for an id already gone, so radio_ hears clientGone once per client even when
    // cutOff and the listener both report it.
    if (clients_.erase(id)) radio_.clientGone(id);
}

void FlrigServer::cutOff(TcpClientId id) {
    p_.listener.drop(id);
    forget(id);
}

bool FlrigServer::answer(TcpClientId id, const std::string& bytes, bool keepAlive) {
    if (!clients_.count(id)) return false;
    p_.listener.send(id, bytes);
    // A connection that is not kept alive is finished after this answer and forgotten; false stops
    // the caller's loop.
    if (!keepAlive) {
        p_.listener.finish(id);
        forget(id);
        return false;
    }
    // Checked after the send, so the answer just queued counts toward MaxUnsent.
    if (p_.listener.unsentBytes(id) > MaxUnsent) {
        // It does not read what it asked for.
        cutOff(id);
        return false;
    }
    return true;
}

void FlrigServer::serve(TcpClientId id) {
    const auto found = clients_.find(id);
    // The serving flag stops re-entry when callFinished runs inside methods_.call during
    // serveFrames; the outer loop then carries on, since calling has been cleared.
    if (found == clients_.end() || found->second.serving) return;
    found->second.serving = true;
    serveFrames(id);
    // Looked up again because serving may have erased the client.
    const auto still = clients_.find(id);
    if (still == clients_.end()) return;
    still->second.serving = false;
    watch(id);
}

void FlrigServer::serveFrames(TcpClientId id) {
    for (;;) {
        // Looked up on every pass, since answer or a reply can erase the entry.
        const auto found = clients_.find(id);
        if (found == clients_.end()) return;
        Client& client = found->second;
        if (client.calling) return;  // its next request waits for this answer
        std::optional<HttpFrame> frame = client.framer.next();
        if (!frame) return;
        // A request is whole: the clock starts again with the next one's first byte.
        client.requestBegan.reset();
        if (const auto* refusal = std::get_if<HttpRefusal>(&*frame)) {
            if (!answer(id, httpRefusalAnswer(refusal->status, refusal->keepAlive), refusal->keepAlive))
                return;
            continue;
        }
        const HttpRequest& request = std::get<HttpRequest>(*frame);
        const bool keepAlive = request.keepAlive;
        const XmlRpcRead<XmlRpcCall> read = p_.reader.readCall(request.body);
        if (const auto* failure = std::get_if<XmlRpcReadFailure>(&read)) {
            // An answer, never silence: flrig's clients wait for one.
            if (!answer(id, httpXmlAnswer(writeXmlRpcFault(FaultCode, RefusalText(*failure)), keepAlive),
                        keepAlive))
                return;
            continue;
        }
        // Set before the call, because the reply may arrive before call returns.
        client.calling = true;
        // The lambda keeps only the id; callFinished finds the client again and does nothing if it
        // is gone.
        methods_.call(id, std::get<XmlRpcCall>(read),
                      [this, id, keepAlive](FlrigReply reply) { callFinished(id, reply, keepAlive); });
    }
}

void FlrigServer::callFinished(TcpClientId id, const FlrigReply& reply, bool keepAlive) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;  // gone meanwhile
    found->second.calling = false;
    const std::string xml =
        reply.fault ? writeXmlRpcFault(FaultCode, *reply.fault) : writeXmlRpcResponse(reply.value);
    if (!answer(id, httpXmlAnswer(xml, keepAlive), keepAlive)) return;
    // Answered at once inside serve(): its loop goes on with the next request.
    serve(id);
}

// --- slow requests ---

void FlrigServer::watch(TcpClientId id) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) return;
    Client& client = found->second;
    // The clock starts when serve first finds a partial request and keeps that time while the
    // request stays partial.
    const bool unfinished = client.framer.headerIncomplete() || client.framer.bodyIncomplete();
    if (!unfinished)
        client.requestBegan.reset();
    else if (!client.requestBegan)
        client.requestBegan = radio_.now();
}

void FlrigServer::onWatchTick() {
    const auto now = radio_.now();
    // The ids are collected first, because cutOff erases from clients_ and would break the
    // iteration.
    std::vector<TcpClientId> slow;
    for (const auto& [id, client] : clients_)
        if (client.requestBegan && now - *client.requestBegan > RequestTimeLimit) slow.push_back(id);
    for (TcpClientId id : slow) cutOff(id);
}

}  // namespace veldrin
