#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/XmlRpcReader.h"

namespace veldrin {

// One HTTP request framed whole: what the XML-RPC server needs of it.
struct HttpRequest {
    std::string method;       // "POST"
    std::string target;       // as sent: "/RPC2" from every client seen
    int minorVersion = 1;     // HTTP/1.0 or HTTP/1.1
    std::string contentType;  // as sent, empty when there was none
    std::string body;
    bool keepAlive = true;  // the connection stays open after the answer
};

// A request turned down, with the status to answer. After a refusal that ends the stream
// (keepAlive false) the framer drops every later byte: the server answers and closes.
struct HttpRefusal {
    int status = 400;  // 400, 405, 411, 413, 415, 431, 501 or 505
    bool keepAlive = false;
};

using HttpFrame = std::variant<HttpRequest, HttpRefusal>;

// Cuts a client's byte stream into HTTP/1.1 requests for the XML-RPC server, in order, however
// the bytes are split or run together (pipelined requests come out one by one).
//
// Only a POST of text/xml with a Content-Length is taken:
//   405 another method (Allow: POST)      411 a POST without Content-Length
//   413 a body longer than MaxBodyBytes   415 a content type other than text/xml (or none)
//   431 a header over MaxHeaderBytes or with more than MaxHeaderFields fields
//   501 a Transfer-Encoding (chunked bodies are not taken)
//   505 an HTTP version other than 1.x    400 anything else that is not HTTP
// 405 and 415 skip the body and keep the connection as the request asked; every other refusal
// ends the stream, since its framing cannot be trusted. 413 comes as soon as the header is in,
// before any of the body is kept.
//
// Keep-alive as flrig does it, which its clients rely on (Hamlib and fldigi send all their calls
// on one connection): HTTP/1.1 stays open unless "Connection: close", HTTP/1.0 closes unless
// "Connection: keep-alive".
//
// The server judges slow clients: bytesWaiting() and headerIncomplete()/bodyIncomplete() tell it
// that a request has begun and not ended. The framer itself never waits on a clock.
class HttpRequestFramer {
public:
    // The request line and header fields, line ends included. flrig's clients send about 120
    // bytes of header.
    static constexpr std::size_t MaxHeaderBytes = 4 * 1024;
    static constexpr std::size_t MaxHeaderFields = 32;
    static constexpr std::size_t MaxBodyBytes = XmlRpcReader::MaxCallBytes;
    // Bytes a client may have waiting in all, pipelined requests included.
    static constexpr std::size_t MaxWaiting = 4 * (MaxHeaderBytes + MaxBodyBytes);

    // Takes the client's bytes as they came. False when more would wait than MaxWaiting: a client
    // that sends without reading its answers, to be dropped; nothing is kept then. Call next()
    // after each append so that a refusal is found as soon as its header is in.
    bool append(std::string_view bytes);
    // The next request or refusal, or nothing until more bytes come.
    std::optional<HttpFrame> next();

    std::size_t bytesWaiting() const { return waiting_.size(); }
    // Bytes of a request wait for the end of its header.
    bool headerIncomplete() const;
    // A request's header is in, its body not yet whole.
    bool bodyIncomplete() const;
    // A refusal ended the stream; later bytes are dropped.
    bool ended() const { return ended_; }

private:
    // A header read, waiting for its body.
    struct Pending {
        HttpRequest request;
        std::size_t headerBytes = 0;
        std::size_t bodyBytes = 0;
        int refusal = 0;  // 405 or 415: the body is skipped, then refused
    };

    std::optional<HttpFrame> readHeader();
    HttpFrame end(int status);

    std::string waiting_;
    std::optional<Pending> pending_;
    bool ended_ = false;
};

}  // namespace veldrin
