// The flrig server's HTTP side: requests cut out of a byte stream, refusals, keep-alive, and the
// answers' form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flrig/HttpRequestFramer.h"
#include "flrig/HttpResponse.h"

namespace veldrin {
namespace {

const std::string Call =
    "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>rig.get_vfo</methodName>\r\n</methodCall>\r\n";

// Content-length is computed from the body, so it always matches. Passing other fields or another
// request line builds the malformed cases.
std::string Post(const std::string& body, const std::string& fields = "Content-Type: text/xml\r\n",
                 const std::string& requestLine = "POST /RPC2 HTTP/1.1") {
    return requestLine + "\r\nHost: 127.0.0.1:12345\r\n" + fields +
           "Content-length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What the framer gives for these bytes, as short text: "POST /RPC2 <body size> keep|close"
// for a request, "refused 405 keep|close" for a refusal.
std::vector<std::string> Frames(HttpRequestFramer& framer) {
    std::vector<std::string> out;
    // The loop drains every ready frame. next returns nothing once only an incomplete request, or
    // nothing, is left.
    while (auto frame = framer.next()) {
        if (const auto* request = std::get_if<HttpRequest>(&*frame)) {
            out.push_back(request->method + " " + request->target + " " +
                          std::to_string(request->body.size()) + (request->keepAlive ? " keep" : " close"));
        } else {
            const auto& refusal = std::get<HttpRefusal>(*frame);
            out.push_back("refused " + std::to_string(refusal.status) +
                          (refusal.keepAlive ? " keep" : " close"));
        }
    }
    return out;
}

// All bytes go in one append, so these cases exercise framing of a whole buffer rather than of
// pieces.
std::vector<std::string> FramesOf(const std::string& bytes) {
    HttpRequestFramer framer;
    EXPECT_TRUE(framer.append(bytes));
    return Frames(framer);
}

TEST(HttpRequestFramer, HamlibsRequestGivesItsMethodTargetTypeAndBody) {
    // As Hamlib's FLRig backend sends it (tests/flrig/rigctl-ic7000.log).
    const std::string body =
        "<?xml "
        "version=\"1.0\"?>\r\n<?clientid=\"hamlib(42639)\"?>\r\n<methodCall><methodName>main.get_version"
        "</methodName>\r\n</methodCall>\r\n";
    HttpRequestFramer framer;
    // The names are written Content-type and Content-length here, while Post writes Content-Type,
    // so field names must match without regard to case.
    ASSERT_TRUE(
        framer.append("POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\n"
                      "Content-type: text/xml\r\nContent-length: " +
                      std::to_string(body.size()) + "\r\n\r\n" + body));
    auto frame = framer.next();
    ASSERT_TRUE(frame);
    const auto* request = std::get_if<HttpRequest>(&*frame);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->target, "/RPC2");
    EXPECT_EQ(request->minorVersion, 1);
    EXPECT_EQ(request->contentType, "text/xml");
    EXPECT_EQ(request->body, body);
    EXPECT_TRUE(request->keepAlive);
    // After the one request there is neither a second frame nor any byte left over.
    EXPECT_FALSE(framer.next());
    EXPECT_EQ(framer.bytesWaiting(), 0u);
}

TEST(HttpRequestFramer, ByteByByteTheRequestComesOnlyWhenWholeAndSaysWhatItWaitsFor) {
    const std::string bytes = Post(Call);
    // headerEnd counts the bytes up to and including the blank line, so byte i completes the
    // header exactly when i + 1 equals it.
    const std::size_t headerEnd = bytes.find("\r\n\r\n") + 4;
    HttpRequestFramer framer;
    // Every byte but the last goes in alone. No frame may come before the body's final byte, and
    // the two incomplete flags switch over exactly at headerEnd.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        ASSERT_TRUE(framer.append(bytes.substr(i, 1)));
        ASSERT_FALSE(framer.next()) << "at byte " << i;
        EXPECT_EQ(framer.headerIncomplete(), i + 1 < headerEnd) << "at byte " << i;
        EXPECT_EQ(framer.bodyIncomplete(), i + 1 >= headerEnd) << "at byte " << i;
    }
    // Every byte so far is held and none consumed, since no frame has been taken out.
    EXPECT_EQ(framer.bytesWaiting(), bytes.size() - 1);
    ASSERT_TRUE(framer.append(bytes.substr(bytes.size() - 1)));
    EXPECT_EQ(Frames(framer),
              std::vector<std::string>{"POST /RPC2 " + std::to_string(Call.size()) + " keep"});
    EXPECT_FALSE(framer.headerIncomplete());
    EXPECT_FALSE(framer.bodyIncomplete());
}

TEST(HttpRequestFramer, PipelinedRequestsComeOutOneByOneInOrder) {
    // flrig answers only the first of these (tests/flrig/http-edges.log); every one is framed here.
    const std::string other = "<methodCall><methodName>rig.get_mode</methodName></methodCall>";
    HttpRequestFramer framer;
    // The buffer holds two whole requests, a stray CRLF and the first 30 bytes of a third request.
    ASSERT_TRUE(framer.append(Post(Call) + Post(other) + "\r\n" + Post(Call).substr(0, 30)));
    auto first = framer.next();
    auto second = framer.next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::get<HttpRequest>(*first).body, Call);
    EXPECT_EQ(std::get<HttpRequest>(*second).body, other);
    EXPECT_FALSE(framer.next());
    EXPECT_TRUE(framer.headerIncomplete());
    // Only the 30 bytes of the partial request remain, so the stray CRLF before it was consumed
    // rather than kept.
    EXPECT_EQ(framer.bytesWaiting(), 30u);
}

TEST(HttpRequestFramer, KeepAliveFollowsTheVersionAndTheConnectionField) {
    struct Case {
        std::string requestLine;
        std::string fields;
        bool keepAlive;
    };
    // HTTP/1.1 keeps the connection unless close is listed, and HTTP/1.0 closes it unless
    // keep-alive is listed. Tokens match without regard to case and may sit among others. When
    // both appear, close wins.
    const std::vector<Case> cases = {
        {"POST /RPC2 HTTP/1.1", "", true},
        {"POST /RPC2 HTTP/1.1", "Connection: close\r\n", false},
        {"POST /RPC2 HTTP/1.1", "connection: Keep-Alive, CLOSE\r\n", false},
        {"POST /RPC2 HTTP/1.1", "Connection: keep-alive\r\n", true},
        {"POST /RPC2 HTTP/1.0", "", false},
        {"POST /RPC2 HTTP/1.0", "Connection: keep-alive\r\n", true},
        {"POST /RPC2 HTTP/1.0", "Connection: TE, keep-alive\r\n", true},
    };
    for (const Case& c : cases) {
        HttpRequestFramer framer;
        ASSERT_TRUE(framer.append(Post(Call, "Content-Type: text/xml\r\n" + c.fields, c.requestLine)));
        auto frame = framer.next();
        ASSERT_TRUE(frame) << c.requestLine << " " << c.fields;
        EXPECT_EQ(std::get<HttpRequest>(*frame).keepAlive, c.keepAlive) << c.requestLine << " " << c.fields;
    }
}

TEST(HttpRequestFramer, RefusalsWithTheirStatusAndWhetherTheConnectionGoesOn) {
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> frames;  // what comes out, the refusal and what follows it
    };
    // This request follows each bad one to show whether the framer keeps reading after its
    // refusal.
    const std::string then = Post(Call);  // a good request after the bad one
    const std::string good = "POST /RPC2 " + std::to_string(Call.size()) + " keep";
    // 405 and 415 keep the connection and let the following request through, since the body's
    // length is known and can be skipped; Connection: close still makes a 415 close. The other
    // refusals close, and nothing after them is framed. A length too long to be a number counts as
    // over the limit (413), not as malformed. A repeated Content-Length is accepted only when the
    // values agree.
    const std::vector<Case> cases = {
        {"GET, no body", "GET /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n" + then, {"refused 405 keep", good}},
        {"PUT with a body",
         Post(Call, "Content-Type: text/xml\r\n", "PUT /RPC2 HTTP/1.1") + then,
         {"refused 405 keep", good}},
        {"text/plain", Post(Call, "Content-Type: text/plain\r\n") + then, {"refused 415 keep", good}},
        {"application/xml",
         Post(Call, "Content-Type: application/xml\r\n") + then,
         {"refused 415 keep", good}},
        {"no content type", Post(Call, "") + then, {"refused 415 keep", good}},
        {"text/xml with a charset", Post(Call, "Content-Type: Text/XML; charset=utf-8\r\n"), {good}},
        {"415 on a closing request",
         Post(Call, "Content-Type: text/html\r\nConnection: close\r\n") + then,
         {"refused 415 close", good}},
        {"no Content-Length",
         "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\n\r\n" + Call + then,
         {"refused 411 close"}},
        {"Content-Length over the limit",
         "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " +
             std::to_string(HttpRequestFramer::MaxBodyBytes + 1) + "\r\n\r\n" + then,
         {"refused 413 close"}},
        {"Content-Length past any number",
         "POST / HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 99999999999999999999999999\r\n\r\n",
         {"refused 413 close"}},
        {"Content-Length not a number",
         "POST / HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 12a\r\n\r\n",
         {"refused 400 close"}},
        {"negative Content-Length",
         "POST / HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: -1\r\n\r\n",
         {"refused 400 close"}},
        {"two different lengths",
         Post(Call, "Content-Type: text/xml\r\nContent-Length: 3\r\n"),
         {"refused 400 close"}},
        {"the same length twice",
         Post(Call, "Content-Type: text/xml\r\nContent-Length: " + std::to_string(Call.size()) + "\r\n"),
         {good}},
        {"chunked",
         "POST / HTTP/1.1\r\nContent-Type: text/xml\r\nTransfer-Encoding: "
         "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         {"refused 501 close"}},
        {"HTTP/2.0", Post(Call, "Content-Type: text/xml\r\n", "POST /RPC2 HTTP/2.0"), {"refused 505 close"}},
        {"not HTTP at all", "\x16\x03\x01\x02\x01\x01\xfc\x03\x03\r\n\r\n", {"refused 400 close"}},
        {"no version", "POST /RPC2\r\nContent-Length: 0\r\n\r\n", {"refused 400 close"}},
        {"two spaces in the request line",
         Post(Call, "Content-Type: text/xml\r\n", "POST  /RPC2 HTTP/1.1"),
         {"refused 400 close"}},
        {"white space before a colon", Post(Call, "Content-Type : text/xml\r\n"), {"refused 400 close"}},
        {"a folded field",
         Post(Call, "Content-Type: text/xml\r\n  ; charset=utf-8\r\n"),
         {"refused 400 close"}},
        {"a control character in a field", Post(Call, "X-Note: a\x01z\r\n"), {"refused 400 close"}},
        {"a field without a colon", Post(Call, "Content-Type text/xml\r\n"), {"refused 400 close"}},
    };
    // Each list shows the refusal and, when the framer went on, the request that followed it.
    for (const Case& c : cases) {
        EXPECT_EQ(FramesOf(c.bytes), c.frames) << c.name;
    }
}

TEST(HttpRequestFramer, ARefusalThatEndsTheStreamDropsEverythingAfterIt) {
    HttpRequestFramer framer;
    // The header ends with no Content-Length, which gives a 411 and ends the stream.
    ASSERT_TRUE(framer.append("POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\n\r\n"));
    EXPECT_EQ(Frames(framer), std::vector<std::string>{"refused 411 close"});
    // Once ended, the framer throws appended bytes away instead of buffering them, so bytesWaiting
    // stays zero and no frame comes.
    EXPECT_TRUE(framer.ended());
    ASSERT_TRUE(framer.append(Post(Call)));
    EXPECT_EQ(framer.bytesWaiting(), 0u);
    EXPECT_TRUE(Frames(framer).empty());
}

TEST(HttpRequestFramer, TenMegabytesAreRefusedByTheirLengthBeforeAnyOfTheBodyIsKept) {
    const std::size_t tenMegabytes = 10 * 1024 * 1024;
    HttpRequestFramer framer;
    // Only the declared length is needed to refuse, so the 413 comes while just the first bytes of
    // the body have arrived.
    ASSERT_TRUE(framer.append("POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                              std::to_string(tenMegabytes) + "\r\n\r\n<methodCall>"));
    EXPECT_EQ(Frames(framer), std::vector<std::string>{"refused 413 close"});
    // The body goes on coming in pieces while the refusal is on its way: none of it is kept.
    const std::string piece(64 * 1024, 'x');
    // 160 pieces of 64 KiB make the full ten megabytes, and every append still reports success.
    for (std::size_t sent = 0; sent < tenMegabytes; sent += piece.size()) ASSERT_TRUE(framer.append(piece));
    EXPECT_EQ(framer.bytesWaiting(), 0u);
}

TEST(HttpRequestFramer, HeadersWithoutEndWaitUpToTheLimitThenAreRefused) {
    HttpRequestFramer framer;
    ASSERT_TRUE(framer.append("POST /RPC2 HTTP/1.1\r\n"));
    std::size_t fields = 0;
    // A slow client adds one field at a time and never ends its header.
    while (framer.bytesWaiting() + 40 <= HttpRequestFramer::MaxHeaderBytes) {
        ASSERT_TRUE(framer.append("X-Padding-" + std::to_string(fields++) + ": aaaaaaaaaaaaaaa\r\n"));
        ASSERT_FALSE(framer.next());
        ASSERT_TRUE(framer.headerIncomplete());
    }
    // These 40 bytes carry the unended header past MaxHeaderBytes, which brings the 431.
    ASSERT_TRUE(framer.append(std::string(40, 'a')));
    EXPECT_EQ(Frames(framer), std::vector<std::string>{"refused 431 close"});
    // After the refusal the framer no longer reports a header in progress.
    EXPECT_FALSE(framer.headerIncomplete());
}

TEST(HttpRequestFramer, TooManyFieldsAreRefusedEvenWithinTheSizeLimit) {
    std::string fields = "Content-Type: text/xml\r\n";
    // The loop adds MaxHeaderFields − 3 fields. With Content-Type, Host and Content-length this
    // gives 1 + (MaxHeaderFields − 3) + 2 fields.
    for (std::size_t i = 1; i < HttpRequestFramer::MaxHeaderFields - 2; ++i)
        fields += "X-" + std::to_string(i) + ": 1\r\n";
    // Host, these and Content-length: exactly the limit.
    EXPECT_EQ(FramesOf(Post(Call, fields)).size(), 1u);
    EXPECT_EQ(FramesOf(Post(Call, fields))[0].substr(0, 4), "POST");
    // One more field is refused with 431, the status an oversized header gets, though its bytes
    // are few.
    EXPECT_EQ(FramesOf(Post(Call, fields + "X-One-More: 1\r\n")),
              std::vector<std::string>{"refused 431 close"});
}

TEST(HttpRequestFramer, BareLineFeedsAndEmptyLinesBeforeARequestAreTaken) {
    // Empty CRLF and LF lines come before the request, and every line ends with a bare LF. The
    // request still frames as if written with CRLF.
    const std::string bytes =
        "\r\n\nPOST /RPC2 HTTP/1.1\nContent-Type: text/xml\nContent-Length: " + std::to_string(Call.size()) +
        "\n\n" + Call;
    EXPECT_EQ(FramesOf(bytes),
              std::vector<std::string>{"POST /RPC2 " + std::to_string(Call.size()) + " keep"});
}

TEST(HttpRequestFramer, AClientThatSendsWithoutReadingIsTurnedAwayPastTheLimit) {
    HttpRequestFramer framer;
    const std::string request = Post(Call);
    std::size_t sent = 0;
    // next is never called, so requests pile up. Each append adds one whole request until one more
    // would pass MaxWaiting.
    while (sent + request.size() <= HttpRequestFramer::MaxWaiting) {
        ASSERT_TRUE(framer.append(request));
        sent += request.size();
    }
    // The append that would pass the limit returns false, and the framer drops everything it held,
    // including the whole requests before it.
    EXPECT_FALSE(framer.append(request));
    EXPECT_EQ(framer.bytesWaiting(), 0u);
    EXPECT_TRUE(Frames(framer).empty());
}

TEST(HttpResponse, AnswersCarryTheirLengthAndSayWhenTheConnectionCloses) {
    const std::string xml = "<?xml version=\"1.0\"?>\r\n<methodResponse/>\r\n";
    // With the second argument true no Connection field is written, leaving HTTP/1.1's default.
    // False adds Connection: close.
    const std::string open = httpXmlAnswer(xml, true);
    EXPECT_EQ(open.substr(0, 17), "HTTP/1.1 200 OK\r\n");
    EXPECT_NE(open.find("\r\nContent-Type: text/xml\r\n"), std::string::npos);
    EXPECT_NE(open.find("\r\nContent-length: " + std::to_string(xml.size()) + "\r\n\r\n" + xml),
              std::string::npos);
    EXPECT_EQ(open.find("Connection:"), std::string::npos);
    // The body follows the blank line unchanged and ends the response.
    EXPECT_EQ(open.substr(open.size() - xml.size()), xml);
    EXPECT_NE(httpXmlAnswer(xml, false).find("\r\nConnection: close\r\n"), std::string::npos);

    // Each refusal reads back through the framer's own rules as a whole message of its length.
    for (int status : {400, 405, 411, 413, 415, 431, 501, 505}) {
        // The second argument is true only for 405. So the loop expects the connection kept for
        // 405 and closed for every other status.
        const std::string refusal = httpRefusalAnswer(status, status == 405);
        const std::string statusLine =
            "HTTP/1.1 " + std::to_string(status) + " " + std::string(httpReasonPhrase(status)) + "\r\n";
        EXPECT_EQ(refusal.substr(0, statusLine.size()), statusLine);
        const std::size_t headerEnd = refusal.find("\r\n\r\n") + 4;
        // stoul reads the digits after the field name and stops at the CR, so the line's end need
        // not be found.
        const std::size_t lengthAt = refusal.find("Content-length: ") + 16;
        // The declared length must equal the bytes after the blank line, so a client framing by
        // length reads exactly the refusal's body.
        EXPECT_EQ(std::stoul(refusal.substr(lengthAt)), refusal.size() - headerEnd) << status;
        EXPECT_EQ(refusal.find("Allow: POST\r\n") != std::string::npos, status == 405) << status;
        EXPECT_EQ(refusal.find("Connection: close\r\n") != std::string::npos, status != 405) << status;
    }
}

}  // namespace
}  // namespace veldrin
