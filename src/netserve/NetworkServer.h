#pragma once

#include <string>

namespace veldrin {

// Where a server for other programs listens.
struct ServerEndpoint {
    std::string address = "127.0.0.1";
    int port = 0;
};

// A server for other programs as its setup box sees it: started on an endpoint, stopped.
class NetworkServer {
public:
    virtual ~NetworkServer() = default;
    // Listens on `endpoint`, closing any earlier listening first; false with the reason.
    virtual bool start(const ServerEndpoint& endpoint, std::string& error) = 0;
    // Stops listening and closes every connection.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual const ServerEndpoint& endpoint() const = 0;
};

}  // namespace veldrin
