/*
 * Builds the raw text of HTTP/1.1 answers. answer() joins the status line, a Server field with the
 * program version and any extra fields. It then adds the content type, the body length,
 * Connection: close when the connection will close, the blank line and the body. httpXmlAnswer and
 * httpRefusalAnswer pick status, type and body; httpReasonPhrase gives the phrase for both the
 * status line and the refusal text.
 */
#include "flrig/HttpResponse.h"

#include "flrig/HttpRequestFramer.h"
#include "version/Version.h"

namespace veldrin {

namespace {

std::string answer(int status, std::string_view extraFields, std::string_view contentType,
                   std::string_view body, bool keepAlive) {
    std::string out =
        "HTTP/1.1 " + std::to_string(status) + " " + std::string(httpReasonPhrase(status)) + "\r\n";
    out += "Server: VELDRIN " + std::string(VersionText) + "\r\n";
    out += extraFields;
    out += "Content-Type: " + std::string(contentType) + "\r\n";
    // The body's byte count, so a 118-byte XML document gives "Content-length: 118".
    out += "Content-length: " + std::to_string(body.size()) + "\r\n";
    if (!keepAlive) out += "Connection: close\r\n";
    out += "\r\n";
    out += body;
    return out;
}

}  // namespace

std::string_view httpReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

std::string httpXmlAnswer(std::string_view xml, bool keepAlive) {
    return answer(200, {}, "text/xml", xml, keepAlive);
}

std::string httpRefusalAnswer(int status, bool keepAlive) {
    const std::string body =
        std::string(httpReasonPhrase(status)) +
        ": this server takes XML-RPC calls, each a POST of text/xml with a Content-Length of at most " +
        std::to_string(HttpRequestFramer::MaxBodyBytes) + " bytes.\n";
    // extraFields is appended unchanged, so it must be whole CRLF-ended lines; only 405 adds one.
    return answer(status, status == 405 ? "Allow: POST\r\n" : "", "text/plain", body, keepAlive);
}

}  // namespace veldrin
