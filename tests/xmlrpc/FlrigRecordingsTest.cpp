// The exchanges recorded between flrig 1.4.7 and its clients (Hamlib's rigctl -m 4, fldigi, and
// the survey and probe scripts; see tests/flrig/README.md), played through the framer, the reader
// and the writer. Each request frames and parses; flrig's answer has the type the table below
// says flrig gives for that method; and the writer, given flrig's answer, writes flrig's bytes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "flrig/HttpRequestFramer.h"
#include "flrig/HttpResponse.h"
#include "platform/XmlRpcWriter.h"
#include "xmlrpc/ProxyLog.h"
#include "xmlrpc/QtXmlRpcReader.h"

namespace veldrin {
namespace {

// The type of flrig's answer to each method its clients were seen to call, with a transceiver
// (IC-7000) and with none. A signature as XmlRpcValue::signature() writes it; "x*" is a run of
// any length; "|" separates answers seen in different cases; "fault" is an XML-RPC fault; ""
// means not recorded.
struct AnswerType {
    const char* withRig;
    const char* noRig;
};

const std::map<std::string, AnswerType>& FlrigAnswerTypes() {
    static const std::map<std::string, AnswerType> table = {
        {"main.get_version", {"string", "string"}},
        {"rig.cat_string", {"string", ""}},  // the radio's raw answer (the CI-V echo here)
        {"main.set_frequency", {"string", "i4"}},
        {"rig.cwio_get_wpm", {"i4", "i4"}},
        {"rig.get_AB", {"string", "string"}},
        {"rig.get_DBM", {"string", "string"}},
        {"rig.get_Sunits", {"string", "string"}},
        {"rig.get_agc", {"fault", "fault"}},  // not a method of flrig 1.4.7
        {"rig.get_bw", {"[string*2]", "[string*2]"}},
        {"rig.get_bwA", {"[string*2]", "[string*2]"}},
        {"rig.get_bwB", {"[string*2]", "[string*2]"}},
        {"rig.get_bws", {"[[string*]]", "[[string*]]"}},
        {"rig.get_info", {"string", "string"}},
        {"rig.get_maxpwr", {"i4", "i4"}},
        {"rig.get_micgain", {"i4", "i4"}},
        {"rig.get_mode", {"string", "string"}},
        {"rig.get_modeA", {"string", "string"}},
        {"rig.get_modeB", {"string", "string"}},
        {"rig.get_modes", {"[string*]", "string"}},  // an empty string when there is no rig
        {"rig.get_notch", {"i4", "i4"}},
        {"rig.get_power", {"i4", "i4"}},
        {"rig.get_ptt", {"i4", "i4"}},
        {"rig.get_pwrmax", {"fault", "fault"}},  // not a method of flrig 1.4.7 (get_maxpwr is)
        {"rig.get_pwrmeter", {"string", "string"}},
        {"rig.get_pwrmeter_scale", {"i4", "i4"}},  // flrig's own help says s:n; it answers i4
        {"rig.get_rfgain", {"i4", "i4"}},
        {"rig.get_sideband", {"string", "string"}},
        {"rig.get_smeter", {"string", "string"}},
        {"rig.get_split", {"i4", "i4"}},
        {"rig.get_swrmeter", {"string", "string"}},
        {"rig.get_update", {"string", "string"}},
        {"rig.get_vfo", {"string", "string"}},
        {"rig.get_vfoA", {"string", "string"}},
        {"rig.get_vfoB", {"string", "string"}},
        {"rig.get_volume", {"i4", "i4"}},
        {"rig.get_xcvr", {"string", "string"}},
        {"rig.list_methods",
         {"[{help:string,name:string,signature:string}*]", "[{help:string,name:string,signature:string}*]"}},
        // Settings answer an empty string with a rig and i4 0 without one, unless noted.
        {"rig.set_AB", {"string", "i4"}},
        {"rig.set_bandwidth", {"string", "i4"}},
        {"rig.set_bw", {"string", "i4"}},
        {"rig.set_bwA", {"fault", "fault"}},  // asked by Hamlib; not a method of flrig 1.4.7
        {"rig.set_bwB", {"fault", ""}},
        {"rig.set_frequency", {"i4|fault", "i4"}},  // fault "type error" for a string parameter
        {"rig.set_mode", {"i4|string", "i4"}},      // i4 1; an empty string for a mode not in the list
        {"rig.set_modeA", {"i4", "i4"}},
        {"rig.set_modeB", {"i4", ""}},
        {"rig.set_power", {"string", "i4"}},
        {"rig.set_ptt", {"string", "i4"}},
        {"rig.set_rfgain", {"fault", "i4"}},  // fault "type error" for an <int> or <i4> parameter
        {"rig.set_split", {"string", "i4"}},
        {"rig.set_verify_frequency", {"i4", "i4"}},
        {"rig.set_verify_mode", {"boolean", "i4"}},
        {"rig.set_vfo", {"string", ""}},
        {"rig.set_vfoA", {"string", "i4"}},
        {"rig.set_vfoB", {"string", ""}},
        {"rig.set_micgain", {"string", ""}},
        {"rig.set_volume", {"string", "i4"}},
        {"system.listMethods", {"[string*]", "[string*]"}},
        {"system.methodHelp", {"string", "string"}},
        {"system.multicall", {"[[string]*]", "[[string]*]"}},
    };
    return table;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a signature matches one alternative: character by character, where a '*' with no
// count in the pattern takes a run's count ("*8") or none in the signature.
bool MatchesAlternative(std::string_view signature, std::string_view alternative) {
    std::size_t s = 0;
    for (std::size_t p = 0; p < alternative.size(); ++p) {
        const bool anyCount =
            alternative[p] == '*' && (p + 1 == alternative.size() || !IsDigit(alternative[p + 1]));
        if (anyCount) {
            if (s < signature.size() && signature[s] == '*') {
                ++s;
                while (s < signature.size() && IsDigit(signature[s])) ++s;
            }
            continue;
        }
        if (s >= signature.size() || signature[s] != alternative[p]) return false;
        ++s;
    }
    return s == signature.size();
}

// Whether a signature is one of the alternatives of a pattern.
bool Matches(std::string_view signature, std::string_view pattern) {
    for (;;) {
        const std::size_t bar = pattern.find('|');
        if (MatchesAlternative(signature, pattern.substr(0, bar))) return true;
        if (bar == std::string_view::npos) return false;
        pattern.remove_prefix(bar + 1);
    }
}

TEST(FlrigRecordings, TheTypePatternsMatchAsIntended) {
    EXPECT_TRUE(Matches("[string*8]", "[string*]"));
    EXPECT_TRUE(Matches("[string]", "[string*]"));
    EXPECT_FALSE(Matches("string", "[string*]"));
    EXPECT_TRUE(Matches("[string*2]", "[string*2]"));
    EXPECT_FALSE(Matches("[string*3]", "[string*2]"));
    EXPECT_TRUE(Matches("string", "i4|string"));
    EXPECT_FALSE(Matches("boolean", "i4|string"));
    EXPECT_TRUE(Matches("[{a:string}*97]", "[{a:string}*]"));
    EXPECT_FALSE(Matches("[{a:i4}*97]", "[{a:string}*]"));
    EXPECT_FALSE(Matches("", "fault"));
    EXPECT_FALSE(Matches("fault", ""));
}

TEST(FlrigRecordings, ThereAreRecordingsOfEveryClient) {
    std::set<std::string> names;
    for (const auto& log : RecordedExchangeLogs()) names.insert(log.stem().string());
    for (const char* expected :
         {"rigctl-ic7000", "rigctl-no-rig", "rigctl-split-levels-ic7000", "fldigi-ic7000",
          "fldigi-ptt-keys-ic7000", "survey-ic7000", "survey-no-rig"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
}

// Each connection's requests, fed to the framer in small pieces, come out as the logged requests.
// What a client left unfinished (Hamlib's "w" writes raw text onto the connection) stays waiting
// as a header without end, for the server to cut off.
TEST(FlrigRecordings, EveryRecordedRequestFramesFromItsConnectionsBytes) {
    for (const auto& path : RecordedExchangeLogs()) {
        const auto log = ReadProxyLog(path);
        std::map<int, std::vector<std::string>> logged;
        std::map<int, std::size_t> unfinished;
        for (const ProxyLogEntry& entry : log) {
            if (entry.kind == ProxyLogEntry::Kind::Request) logged[entry.connection].push_back(entry.text);
            if (entry.kind == ProxyLogEntry::Kind::PartialRequest)
                unfinished[entry.connection] += entry.text.size();
        }
        ASSERT_FALSE(logged.empty()) << path;
        for (const auto& [connection, requests] : logged) {
            SCOPED_TRACE(path.filename().string() + " connection " + std::to_string(connection));
            const std::string bytes = ClientBytes(log, connection);
            HttpRequestFramer framer;
            std::vector<std::string> bodies;
            for (std::size_t at = 0; at < bytes.size(); at += 7) {
                ASSERT_TRUE(framer.append(std::string_view(bytes).substr(at, 7)));
                while (auto frame = framer.next()) {
                    const auto* request = std::get_if<HttpRequest>(&*frame);
                    ASSERT_NE(request, nullptr) << "refused " << std::get<HttpRefusal>(*frame).status;
                    EXPECT_EQ(request->method, "POST");
                    EXPECT_EQ(request->target, "/RPC2");
                    EXPECT_TRUE(request->keepAlive);
                    bodies.push_back(request->body);
                }
            }
            ASSERT_EQ(bodies.size(), requests.size());
            for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i], MessageBody(requests[i]));
            EXPECT_EQ(framer.bytesWaiting(), unfinished[connection]);
            EXPECT_EQ(framer.headerIncomplete(), unfinished[connection] > 0);
        }
    }
}

TEST(FlrigRecordings, EveryExchangeParsesAndTheWriterGivesFlrigsAnswerOfTheSameType) {
    const QtXmlRpcReader reader;
    std::set<std::string> seenWithRig, seenNoRig;
    int exchanges = 0;
    for (const auto& path : RecordedExchangeLogs()) {
        const bool noRig = path.stem().string().find("no-rig") != std::string::npos;
        for (const LoggedExchange& exchange : LoggedExchanges(ReadProxyLog(path))) {
            SCOPED_TRACE(path.filename().string() + "\n" + exchange.request);
            const auto call = reader.readCall(MessageBody(exchange.request));
            ASSERT_TRUE(std::holds_alternative<XmlRpcCall>(call)) << std::get<XmlRpcReadFailure>(call).detail;
            const std::string& method = std::get<XmlRpcCall>(call).method;
            (noRig ? seenNoRig : seenWithRig).insert(method);
            ASSERT_FALSE(exchange.response.empty()) << "flrig did not answer";

            const std::string flrigBody = MessageBody(exchange.response);
            const auto answer = reader.readResponse(flrigBody);
            ASSERT_TRUE(std::holds_alternative<XmlRpcResponse>(answer))
                << std::get<XmlRpcReadFailure>(answer).detail << "\n"
                << flrigBody;
            const XmlRpcResponse& flrig = std::get<XmlRpcResponse>(answer);
            const std::string signature = flrig.fault ? "fault" : flrig.value.signature();

            const auto type = FlrigAnswerTypes().find(method);
            ASSERT_NE(type, FlrigAnswerTypes().end())
                << method << " answers " << signature << ", not in the table";
            EXPECT_TRUE(Matches(signature, noRig ? type->second.noRig : type->second.withRig))
                << method << " answered " << signature;

            // The writer, given the same answer, writes what flrig wrote, byte for byte; and its
            // HTTP answer carries the same content fields.
            std::string written;
            if (flrig.fault) {
                EXPECT_EQ(flrig.value.signature(), "{faultCode:i4,faultString:string}");
                written = writeXmlRpcFault(flrig.value.member("faultCode")->asInt(),
                                           flrig.value.member("faultString")->asString());
            } else {
                written = writeXmlRpcResponse(flrig.value);
            }
            EXPECT_EQ(written, flrigBody);
            const auto reread = reader.readResponse(written);
            ASSERT_TRUE(std::holds_alternative<XmlRpcResponse>(reread));
            EXPECT_EQ(std::get<XmlRpcResponse>(reread).value, flrig.value);
            const std::string contentFields =
                "Content-Type: text/xml\r\nContent-length: " + std::to_string(flrigBody.size()) + "\r\n\r\n" +
                flrigBody;
            EXPECT_EQ(exchange.response.substr(exchange.response.size() - contentFields.size()),
                      contentFields);
            EXPECT_NE(httpXmlAnswer(written, true).find(contentFields), std::string::npos);
            ++exchanges;
        }
    }
    EXPECT_GT(exchanges, 300);
    // Every entry of the table was seen in a recording: it records observations, not guesses.
    for (const auto& [method, type] : FlrigAnswerTypes()) {
        EXPECT_EQ(seenWithRig.count(method), *type.withRig ? 1u : 0u) << method << " with a rig";
        EXPECT_EQ(seenNoRig.count(method), *type.noRig ? 1u : 0u) << method << " without";
    }
}

// The probes at the edges of HTTP (http-edges.log): what this framer and reader make of each
// connection's bytes, beside what flrig did (in the comments).
TEST(FlrigRecordings, TheProbesAtTheEdgesOfHttp) {
    const auto log = ReadProxyLog(std::filesystem::path(VELDRIN_FLRIG_RECORDINGS) / "http-edges.log");
    // The probe's case names, in the order of its connections.
    std::vector<std::string> cases;
    for (const ProxyLogEntry& entry : log) {
        if (entry.kind == ProxyLogEntry::Kind::Note && entry.text.rfind("probe: ", 0) == 0) {
            cases.push_back(entry.text.substr(7));
        }
    }
    struct Expected {
        std::string frames;  // "request" or "refused N", per frame, space-separated
        bool keepAlive;      // of the last frame
        std::string call;    // the reader on the last request's body: the method, or "refused"
    };
    const std::map<std::string, Expected> expected = {
        {"plain call", {"request", true, "rig.get_vfo"}},
        {"two calls in one write (pipelined)",
         {"request request", true, "rig.get_vfo"}},  // flrig: the first only
        {"Connection: close", {"request", false, "rig.get_vfo"}},
        {"HTTP/1.0", {"request", false, "rig.get_vfo"}},
        {"GET", {"refused 405", true, ""}},                      // flrig: no answer at all
        {"path /", {"request", true, "rig.get_vfo"}},            // the server decides about paths
        {"content type text/plain", {"refused 415", true, ""}},  // flrig: answered
        {"no content type", {"refused 415", true, ""}},          // flrig: answered
        {"no Content-Length", {"refused 411", false, ""}},       // flrig: closed without a word
        {"body in two writes", {"request", true, "rig.get_vfo"}},
        {"malformed XML", {"request", true, "refused"}},  // flrig: fault ": unknown method name"
        {"unknown method", {"request", true, "rig.no_such_method"}},
        {"predefined entity in a string", {"request", true, "rig.get_vfo"}},
    };
    ASSERT_EQ(cases.size(), expected.size());
    const QtXmlRpcReader reader;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int connection = static_cast<int>(i) + 1;
        SCOPED_TRACE(cases[i]);
        const auto want = expected.find(cases[i]);
        ASSERT_NE(want, expected.end());
        HttpRequestFramer framer;
        ASSERT_TRUE(framer.append(ClientBytes(log, connection)));
        std::string frames;
        bool keepAlive = false;
        std::string call;
        while (auto frame = framer.next()) {
            if (!frames.empty()) frames += " ";
            if (const auto* request = std::get_if<HttpRequest>(&*frame)) {
                frames += "request";
                keepAlive = request->keepAlive;
                const auto read = reader.readCall(request->body);
                call =
                    std::holds_alternative<XmlRpcCall>(read) ? std::get<XmlRpcCall>(read).method : "refused";
            } else {
                frames += "refused " + std::to_string(std::get<HttpRefusal>(*frame).status);
                keepAlive = std::get<HttpRefusal>(*frame).keepAlive;
            }
        }
        EXPECT_EQ(frames, want->second.frames);
        EXPECT_EQ(keepAlive, want->second.keepAlive);
        EXPECT_EQ(call, want->second.call);
    }
}

}  // namespace
}  // namespace veldrin
