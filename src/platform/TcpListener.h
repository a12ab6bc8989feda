#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veldrin {

// One connection to the listener, numbered from 1 in the order they came.
using TcpClientId = std::uint64_t;

// What happens on the listener's connections, told on the user-interface thread between other
// events.
class TcpListenerEvents {
public:
    virtual ~TcpListenerEvents() = default;
    virtual void clientConnected(TcpClientId client) = 0;
    // Bytes as they came, in pieces of any size.
    virtual void clientData(TcpClientId client, const std::string& bytes) = 0;
    // The peer closed the connection or it broke. Not told for a client the logic dropped itself.
    virtual void clientGone(TcpClientId client) = 0;
};

// A TCP server socket and its connections. Nothing blocks: sending queues the bytes, and the
// logic watches how many are still unsent to judge a peer that does not read.
class TcpListener {
public:
    virtual ~TcpListener() = default;
    virtual void setEvents(TcpListenerEvents* events) = 0;
    // Listens on `address` (a numeric IPv4 or IPv6 address) and `port`; false with the reason in
    // words an operator understands.
    virtual bool listen(const std::string& address, int port, std::string& error) = 0;
    // Stops listening and closes every connection at once.
    virtual void close() = 0;
    virtual bool listening() const = 0;
    virtual void send(TcpClientId client, const std::string& bytes) = 0;
    virtual std::size_t unsentBytes(TcpClientId client) const = 0;
    // Closes the connection once what was sent has gone out.
    virtual void finish(TcpClientId client) = 0;
    // Closes the connection at once, dropping what was not sent.
    virtual void drop(TcpClientId client) = 0;
};

}  // namespace veldrin
