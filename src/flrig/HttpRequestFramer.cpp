/*
 * Frames HTTP requests from a growing buffer. append() keeps raw bytes in waiting_. next() first
 * has readHeader() parse a header, which either ends the stream with a refusal or leaves a Pending
 * that records the body length. next() then waits until waiting_ holds header plus body and hands
 * out the request or its deferred 405/415 refusal. Once ended_ is set, every later call does
 * nothing.
 */
#include "flrig/HttpRequestFramer.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace veldrin {

namespace {

// Empty lines before a request line are passed over, as HTTP allows.
std::size_t skipEmptyLines(std::string_view bytes) {
    // Stops at the first byte that begins no line end, or at the end of the bytes:
    // "\r\n\n\r\nPOST" gives 5.
    std::size_t at = 0;
    for (;;) {
        if (bytes.substr(at, 2) == "\r\n") {
            at += 2;
        } else if (bytes.substr(at, 1) == "\n") {
            at += 1;
        } else {
            return at;
        }
    }
}

// The length of the header from `start` up to and with the empty line that ends it; nothing
// while that line has not come. Lines end in CRLF or, leniently, in LF alone.
std::optional<std::size_t> headerLength(std::string_view bytes, std::size_t start) {
    // Each pass looks at one line, and the result counts from start. For "A\r\n\r\n" the second
    // line "\r" ends at 4, giving 5. However much has come, a header with no empty line yet gives
    // nothing.
    std::size_t line = start;
    for (;;) {
        const std::size_t end = bytes.find('\n', line);
        if (end == std::string_view::npos) return std::nullopt;
        const std::size_t length = end - line;
        if (length == 0 || (length == 1 && bytes[line] == '\r')) return end + 1 - start;
        line = end + 1;
    }
}

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The token characters of the HTTP grammar besides letters and digits.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    // An empty method or field name is not a token.
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only A..Z are lowered; every other byte, including those from 0x80 up, stays as it is.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A field value may hold anything but control characters other than the tab.
bool isFieldValue(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x00..0x1F other than tab, and DEL, are refused; bytes from 0x80 up pass.
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

std::vector<std::string_view> headerLines(std::string_view header) {
    // Splits on LF and drops one CR before it. A header ending in its blank line gives that blank
    // line as the last element, so "GET / HTTP/1.1\r\n\r\n" gives two elements.
    std::vector<std::string_view> lines;
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        std::string_view line = header.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return lines;
}

bool isTextXml(std::string_view contentType) {
    // Parameters after ';' are ignored and case is folded, so "Text/XML; charset=utf-8" passes. A
    // missing content type is empty and fails.
    return lowered(trimmed(contentType.substr(0, contentType.find(';')))) == "text/xml";
}

}  // namespace

bool HttpRequestFramer::append(std::string_view bytes) {
    // After a stream-ending refusal, bytes are taken and dropped without reporting an overflow.
    if (ended_) return true;
    // Counts what waits plus what comes. Going over ends the stream as end() does, but returns
    // false instead of a refusal, so the caller drops the client.
    if (waiting_.size() + bytes.size() > MaxWaiting) {
        waiting_.clear();
        pending_.reset();
        ended_ = true;
        return false;
    }
    waiting_.append(bytes);
    return true;
}

std::optional<HttpFrame> HttpRequestFramer::next() {
    if (ended_) return std::nullopt;
    // A new header is read only when no earlier request still waits for its body, which keeps
    // pipelined requests in order.
    if (!pending_) {
        // A refusal from readHeader() has already ended the stream.
        if (auto refusal = readHeader()) return refusal;
        if (!pending_) return std::nullopt;
    }
    // Nothing comes out until header and body are both whole, so a body split over many appends
    // comes out once.
    if (waiting_.size() < pending_->headerBytes + pending_->bodyBytes) return std::nullopt;
    Pending done = std::move(*pending_);
    pending_.reset();
    // The body is copied before the erase below moves the next request's bytes forward; a 405 or
    // 415 body is skipped the same way.
    done.request.body = waiting_.substr(done.headerBytes, done.bodyBytes);
    waiting_.erase(0, done.headerBytes + done.bodyBytes);
    // Deferred refusals keep the connection as the request asked, so the next pipelined request
    // can still be read.
    if (done.refusal != 0) return HttpRefusal{done.refusal, done.request.keepAlive};
    return std::move(done.request);
}

bool HttpRequestFramer::headerIncomplete() const {
    if (ended_ || pending_) return false;
    const std::size_t start = skipEmptyLines(waiting_);
    // Leading empty lines alone are no begun request; only bytes after them without a header end
    // count.
    return start < waiting_.size() && !headerLength(waiting_, start);
}

bool HttpRequestFramer::bodyIncomplete() const {
    return !ended_ && pending_ && waiting_.size() < pending_->headerBytes + pending_->bodyBytes;
}

HttpFrame HttpRequestFramer::end(int status) {
    // Refusals that end the stream never keep the connection, whatever the request asked.
    waiting_.clear();
    pending_.reset();
    ended_ = true;
    return HttpRefusal{status, false};
}

std::optional<HttpFrame> HttpRequestFramer::readHeader() {
    // Leading empty lines are erased for good, so headerLength() and every offset below count from
    // the request line.
    waiting_.erase(0, skipEmptyLines(waiting_));
    if (waiting_.empty()) return std::nullopt;
    const std::optional<std::size_t> length = headerLength(waiting_, 0);
    if (!length) {
        // Checked before the header has ended, so no more than MaxHeaderBytes of an unfinished
        // header is ever kept.
        if (waiting_.size() > MaxHeaderBytes) return end(431);
        return std::nullopt;
    }
    if (*length > MaxHeaderBytes) return end(431);

    const std::vector<std::string_view> lines = headerLines(std::string_view(waiting_).substr(0, *length));
    // lines holds at least the request line and the closing empty line, because leading empty
    // lines were removed, so the subtraction stays at zero or above.
    if (lines.size() - 2 > MaxHeaderFields) return end(431);  // less the request line and the end

    // The request line: METHOD SP target SP HTTP/1.x
    Pending pending;
    HttpRequest& request = pending.request;
    const std::string_view requestLine = lines.front();
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    // At least two spaces are needed: the method ends at the first, and the version starts after
    // the last. A target with a space, as in "POST /a b HTTP/1.1", is refused below.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return end(400);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!isToken(request.method) || request.target.empty() || !isFieldValue(request.target) ||
        request.target.find(' ') != std::string::npos) {
        return end(400);
    }
    // Only the shape "HTTP/d.d" passes. "HTTP/2.0" passes here and gets 505 below; "HTTP/1.10"
    // gets 400.
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || version[6] != '.' || version[5] < '0' ||
        version[5] > '9' || version[7] < '0' || version[7] > '9') {
        return end(400);
    }
    if (version[5] != '1') return end(505);
    // The minor digit decides the default keep-alive below: 0 for HTTP/1.0.
    request.minorVersion = version[7] - '0';

    // The header fields: name ":" value, no white space before the colon, no folded lines.
    std::optional<std::size_t> contentLength;
    bool lengthTooLarge = false;
    bool transferEncoding = false;
    bool hasContentType = false;
    bool closeAsked = false;
    bool keepAliveAsked = false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t colon = line.find(':');
        // White space before the colon makes the name no token, so "Host : x" gets 400.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return end(400);
        const std::string name = lowered(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (!isFieldValue(value)) return end(400);
        if (name == "content-length") {
            std::size_t number = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            // Only plain decimal digits pass: an empty value, a sign or inner spaces give 400.
            const bool digitsOnly = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            if (!digitsOnly) return end(400);
            // A length too big for size_t is kept rather than refused, so a non-POST gets 405 and
            // a POST 413. The largest size_t stands in for it, so a repeated huge value still
            // compares equal.
            if (error == std::errc::result_out_of_range) {
                lengthTooLarge = true;
                number = static_cast<std::size_t>(-1);
            } else if (error != std::errc() || stop != value.data() + value.size()) {
                return end(400);
            }
            // The same length may be repeated; two different ones make the body ambiguous.
            if (contentLength && *contentLength != number) return end(400);
            contentLength = number;
        } else if (name == "transfer-encoding") {
            // The value is not read: any Transfer-Encoding gives 501, but only after all fields
            // have passed their checks.
            transferEncoding = true;
        } else if (name == "content-type") {
            // A second Content-Type field gives 400.
            if (hasContentType) return end(400);
            hasContentType = true;
            request.contentType = value;
        } else if (name == "connection") {
            std::string_view tokens = value;
            while (!tokens.empty()) {
                const std::size_t comma = tokens.find(',');
                // "Keep-Alive, Upgrade" yields "keep-alive" and "upgrade"; tokens other than close
                // and keep-alive are ignored.
                const std::string token = lowered(trimmed(tokens.substr(0, comma)));
                closeAsked = closeAsked || token == "close";
                keepAliveAsked = keepAliveAsked || token == "keep-alive";
                if (comma == std::string_view::npos) break;
                tokens.remove_prefix(comma + 1);
            }
        }
    }
    // close wins over keep-alive. HTTP/1.1 stays open by default; HTTP/1.0 stays open only when it
    // asks for keep-alive.
    request.keepAlive = !closeAsked && (request.minorVersion >= 1 || keepAliveAsked);

    // Checked before the method, so a non-POST with Transfer-Encoding also ends the stream.
    if (transferEncoding) return end(501);
    pending.headerBytes = *length;
    if (request.method != "POST") {
        // A request without Content-Length has no body; one too long to skip ends the stream.
        if (lengthTooLarge || contentLength.value_or(0) > MaxBodyBytes) return end(405);
        pending.bodyBytes = contentLength.value_or(0);
        pending.refusal = 405;
    } else if (!contentLength) {
        return end(411);
    } else if (lengthTooLarge || *contentLength > MaxBodyBytes) {
        return end(413);
    } else {
        pending.bodyBytes = *contentLength;
        // The body is still read whole before the 415, which keeps the next request's framing.
        if (!isTextXml(request.contentType)) pending.refusal = 415;
    }
    // From here next() waits for headerBytes + bodyBytes in waiting_.
    pending_ = std::move(pending);
    return std::nullopt;
}

}  // namespace veldrin
