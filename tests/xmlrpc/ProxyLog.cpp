/*
 * Parses a proxy log into notes and HTTP messages, then derives test views from those entries:
 * request/answer pairs per connection, all bytes one client sent on a connection, and the body of
 * a message. ReadProxyLog comes first, and the other functions only take its entries, with no
 * state kept between calls. A file that breaks the format is reported through gtest failures
 * rather than exceptions, so the calling test fails but still gets every entry read before the
 * fault. RecordedExchangeLogs supplies the sorted log paths that tests pass to ReadProxyLog.
 */
#include "xmlrpc/ProxyLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace veldrin {

// The file is read whole and in binary, so message bytes such as CR LF stay exact; a file that
// does not open records a failure and yields no entries.
std::vector<ProxyLogEntry> ReadProxyLog(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only the header's kind words are mapped; notes are recognised by their "# " prefix instead.
    const std::map<std::string, ProxyLogEntry::Kind> kinds = {
        {"request", ProxyLogEntry::Kind::Request},
        {"response", ProxyLogEntry::Kind::Response},
        {"partial request", ProxyLogEntry::Kind::PartialRequest},
        {"partial response", ProxyLogEntry::Kind::PartialResponse},
    };
    std::vector<ProxyLogEntry> entries;
    // Offset of the first byte not yet consumed, either a header line or a message.
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t end = data.find('\n', at);
        // A final header without a newline stops the reading; entries parsed before it are kept.
        if (end == std::string::npos) {
            ADD_FAILURE() << path << ": the last line has no end";
            break;
        }
        const std::string line = data.substr(at, end - at);
        at = end + 1;
        // rfind from position 0 only tests for the prefix.
        if (line.rfind("# ", 0) == 0) {
            entries.push_back({ProxyLogEntry::Kind::Note, 0, line.substr(2)});
            continue;
        }
        // ">>> 3 request 217" or "<<< 3 partial response 12"
        std::istringstream head(line);
        std::string arrow, word;
        int connection = 0;
        // A partial kind spans two words, so the second is appended with one space to match the
        // map key: "<<< 3 partial response 12" gives connection 3, word "partial response", length
        // 12.
        head >> arrow >> connection >> word;
        if (word == "partial") {
            std::string rest;
            head >> rest;
            word += " " + rest;
        }
        std::size_t length = 0;
        head >> length;
        const auto kind = kinds.find(word);
        // Also refused: a header whose fields failed to parse, and a length that runs past the end
        // of the file.
        if ((arrow != ">>>" && arrow != "<<<") || kind == kinds.end() || !head || at + length > data.size()) {
            ADD_FAILURE() << path << ": not a line of the log: " << line;
            break;
        }
        // The message is the next length bytes taken verbatim, newlines included, so it may span
        // several lines of the file.
        entries.push_back({kind->second, connection, data.substr(at, length)});
        at += length + 1;  // and the newline after the message
    }
    return entries;
}

// A request opens an exchange for its connection and the next response there fills and closes it;
// a second request before any answer takes over the slot, leaving the earlier exchange with an
// empty response. Notes and partial messages are skipped.
std::vector<LoggedExchange> LoggedExchanges(const std::vector<ProxyLogEntry>& log) {
    std::vector<LoggedExchange> exchanges;
    std::map<int, std::size_t> open;  // connection -> its exchange still without an answer
    for (const ProxyLogEntry& entry : log) {
        if (entry.kind == ProxyLogEntry::Kind::Request) {
            open[entry.connection] = exchanges.size();
            exchanges.push_back({entry.connection, entry.text, {}});
        } else if (entry.kind == ProxyLogEntry::Kind::Response) {
            const auto found = open.find(entry.connection);
            // A response with no open request is reported and otherwise dropped.
            if (found == open.end()) {
                ADD_FAILURE() << "an answer without a question on connection " << entry.connection;
                continue;
            }
            exchanges[found->second].response = entry.text;
            open.erase(found);
        }
    }
    return exchanges;
}

// Whole and partial requests are joined in log order, so a request split over several entries
// comes back in one piece; an unknown connection gives an empty string.
std::string ClientBytes(const std::vector<ProxyLogEntry>& log, int connection) {
    std::string bytes;
    for (const ProxyLogEntry& entry : log) {
        const bool fromClient =
            entry.kind == ProxyLogEntry::Kind::Request || entry.kind == ProxyLogEntry::Kind::PartialRequest;
        if (fromClient && entry.connection == connection) bytes += entry.text;
    }
    return bytes;
}

std::string MessageBody(const std::string& message) {
    // The first CR LF CR LF ends the head, and the body starts 4 bytes after it; with no separator
    // the result is empty, the same as an empty body.
    const std::size_t end = message.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : message.substr(end + 4);
}

std::vector<std::filesystem::path> RecordedExchangeLogs() {
    std::vector<std::filesystem::path> logs;
    for (const auto& entry : std::filesystem::directory_iterator(VELDRIN_FLRIG_RECORDINGS)) {
        if (entry.path().extension() == ".log" && entry.path().filename() != "http-edges.log") {
            logs.push_back(entry.path());
        }
    }
    // Sorting gives tests a fixed order whatever order the directory listing returns.
    std::sort(logs.begin(), logs.end());
    return logs;
}

}  // namespace veldrin
