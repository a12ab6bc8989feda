#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace veldrin {

// One line or message of a log written by scripts/xmlrpc-proxy.py: a note ("# ..."), or an HTTP
// message exactly as it went over the wire.
struct ProxyLogEntry {
    enum class Kind { Note, Request, Response, PartialRequest, PartialResponse };
    Kind kind = Kind::Note;
    int connection = 0;
    std::string text;  // the note, or the message's bytes
};

// The whole log in order; a log that does not follow the format fails the calling test.
std::vector<ProxyLogEntry> ReadProxyLog(const std::filesystem::path& path);

// One request and the answer that followed it on the same connection.
struct LoggedExchange {
    int connection = 0;
    std::string request;
    std::string response;  // empty when none came
};

std::vector<LoggedExchange> LoggedExchanges(const std::vector<ProxyLogEntry>& log);

// What a client sent on one connection, its requests and partial requests run together.
std::string ClientBytes(const std::vector<ProxyLogEntry>& log, int connection);

// The body of an HTTP message: everything after its first empty line.
std::string MessageBody(const std::string& message);

// The logs under tests/flrig, every one but the edges of HTTP (http-edges.log).
std::vector<std::filesystem::path> RecordedExchangeLogs();

}  // namespace veldrin
