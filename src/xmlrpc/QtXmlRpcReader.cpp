/*
 * Reads XML-RPC method calls and responses into values with QXmlStreamReader, checking the strict
 * shape of each element. A Reading walks the document token by token. call() or response()
 * descends through value(), typed(), array() and structure(), each consuming up to and including
 * its own end tag. The first refusal throws Refused, which readDocument catches and returns as a
 * failure, after first refusing documents over the size limit. DOCTYPEs, entity references, stray
 * text, bad numbers and over-deep nesting are all refused.
 */
#include "xmlrpc/QtXmlRpcReader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <charconv>
#include <cmath>

namespace veldrin {

namespace {

// Thrown inside one reading and caught at its end: the first refusal ends the document.
struct Refused {
    // The failure message already carries the line and column where reading stopped.
    XmlRpcReadFailure failure;
};

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// An optional minus, digits, and optionally a point with more digits ("7074000", "-1.5",
// "7074000.000000"; also "7." and ".5").
bool DecimalPointNotation(std::string_view text) {
    // A leading '+' is stripped by the caller, and a minus sign is allowed once.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is required, so "-", "." and "" fail. A second point fails inside the
    // loop.
    return digit;
}

// Where the root element begins: the first '<' that opens neither a declaration, a processing
// instruction, a comment nor a DOCTYPE.
std::size_t rootStart(std::string_view document) {
    // A '<' as the last character is skipped and never counts as a root start.
    for (std::size_t at = document.find('<'); at != std::string_view::npos; at = document.find('<', at + 1)) {
        if (at + 1 < document.size() && document[at + 1] != '?' && document[at + 1] != '!') return at;
    }
    return std::string_view::npos;
}

// The '=' of a leading "<?clientid=" is replaced by a space. The text then parses as a processing
// instruction with the target clientid, which token() passes over. The change applies only before
// the root element, so text inside the body stays intact.
QByteArray withClientIdReadable(std::string_view document) {
    QByteArray bytes(document.data(), static_cast<qsizetype>(document.size()));
    constexpr std::string_view quirk = "<?clientid=";
    const std::size_t at = document.find(quirk);
    if (at != std::string_view::npos && at < rootStart(document)) {
        // at + 10 is the index of the '=' in the 11-character quirk.
        bytes[static_cast<qsizetype>(at + quirk.size() - 1)] = ' ';
    }
    return bytes;
}

class Reading {
public:
    explicit Reading(std::string_view document) : xml_(withClientIdReadable(document)) {}

    // Each step consumes exactly its own end tag: text() eats </methodName>, value() eats
    // </value>, and expectEnd eats </param>.
    XmlRpcCall call() {
        XmlRpcCall call;
        expectStart("methodCall");
        expectStart("methodName");
        call.method = text();
        if (trimmed(call.method).empty()) refuse(XmlRpcRefusal::NotXmlRpc, "the methodName is empty");
        // <params> may be missing altogether when there are none (Hamlib and fldigi leave it out).
        if (nextElement() == Next::Start) {
            expectName("params");
            while (nextElement() == Next::Start) {
                expectName("param");
                expectStart("value");
                call.params.push_back(value(0));
                expectEnd();
            }
            // The loop stopped on </params>, so this end tag closes methodCall.
            expectEnd();  // </methodCall>
        }
        finish();
        return call;
    }

    XmlRpcResponse response() {
        XmlRpcResponse response;
        expectStart("methodResponse");
        // After methodResponse, the first child decides the branch: fault or params.
        if (nextElement() != Next::Start) refuse(XmlRpcRefusal::NotXmlRpc, "an empty methodResponse");
        if (xml_.name() == QLatin1String("fault")) {
            response.fault = true;
            expectStart("value");
            response.value = value(0);
            expectEnd();  // </fault>
        } else {
            expectName("params");
            expectStart("param");
            expectStart("value");
            response.value = value(0);
            expectEnd();  // </param>
            expectEnd();  // </params>
        }
        expectEnd();  // </methodResponse>
        finish();
        return response;
    }

private:
    enum class Next { Start, End };

    [[noreturn]] void refuse(XmlRpcRefusal refusal, const std::string& why) {
        // refuse is [[noreturn]], which is why the switch cases calling it need no break.
        throw Refused{{refusal, why + " (line " + std::to_string(xml_.lineNumber()) + ", column " +
                                    std::to_string(xml_.columnNumber()) + ")"}};
    }

    // The next token that matters, with DTDs, entity references and parse errors refused and
    // comments, processing instructions and the XML declaration passed over.
    QXmlStreamReader::TokenType token() {
        for (;;) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::DTD:
                    refuse(XmlRpcRefusal::DocumentType, "a DOCTYPE is not accepted");
                case QXmlStreamReader::EntityReference:
                    refuse(XmlRpcRefusal::EntityReference, "the entity reference &" +
                                                               xml_.name().toString().toStdString() +
                                                               "; is not accepted");
                case QXmlStreamReader::Invalid:
                    refuse(XmlRpcRefusal::Malformed, xml_.errorString().toStdString());
                case QXmlStreamReader::StartDocument:
                case QXmlStreamReader::Comment:
                case QXmlStreamReader::ProcessingInstruction:
                    // These tokens never reach the callers, so comments are allowed between any
                    // two elements.
                    continue;
                default:
                    return xml_.tokenType();
            }
        }
    }

    // The next start or end tag, with only white space before it.
    Next nextElement() {
        for (;;) {
            switch (token()) {
                case QXmlStreamReader::StartElement:
                    return Next::Start;
                case QXmlStreamReader::EndElement:
                    return Next::End;
                case QXmlStreamReader::Characters:
                    if (!xml_.isWhitespace()) refuse(XmlRpcRefusal::NotXmlRpc, "text where a tag belongs");
                    continue;
                default:
                    // EndDocument and any other token kind land here.
                    refuse(XmlRpcRefusal::NotXmlRpc, "the document ends early");
            }
        }
    }

    void expectName(const char* name) {
        if (xml_.name() != QLatin1String(name)) {
            // The name is reported as found at the current start tag.
            refuse(XmlRpcRefusal::NotXmlRpc, std::string("<") + name + "> expected, <" +
                                                 xml_.name().toString().toStdString() + "> found");
        }
    }

    void expectStart(const char* name) {
        if (nextElement() != Next::Start)
            refuse(XmlRpcRefusal::NotXmlRpc, std::string("<") + name + "> missing");
        expectName(name);
    }

    // The end tag of the element being read (the parser has checked that it matches).
    void expectEnd() {
        // A start tag here means an extra child, and its name is reported.
        if (nextElement() != Next::End) {
            refuse(XmlRpcRefusal::NotXmlRpc,
                   "<" + xml_.name().toString().toStdString() + "> not expected here");
        }
    }

    // The text of an element that holds only text, up to its end tag.
    std::string text() {
        QString collected;
        for (;;) {
            switch (token()) {
                case QXmlStreamReader::Characters:
                    // Several Characters tokens, such as text split around a comment, are joined.
                    collected += xml_.text();
                    continue;
                case QXmlStreamReader::EndElement:
                    return collected.toStdString();
                default:
                    refuse(XmlRpcRefusal::NotXmlRpc, "a tag inside text");
            }
        }
    }

    // After <value>: a bare string, or one typed element; then </value>.
    XmlRpcValue value(int depth) {
        QString collected;
        for (;;) {
            switch (token()) {
                case QXmlStreamReader::Characters:
                    collected += xml_.text();
                    continue;
                case QXmlStreamReader::EndElement:
                    // An untyped value is a string, and its surrounding white space is kept.
                    return XmlRpcValue::fromString(collected.toStdString());
                case QXmlStreamReader::StartElement: {
                    // Only white space may precede a typed element inside value.
                    if (!trimmed(collected.toStdString()).empty()) {
                        refuse(XmlRpcRefusal::NotXmlRpc, "text beside a typed value");
                    }
                    XmlRpcValue typedValue = typed(depth);
                    // typed() consumed its element's own end tag, so the next one must be
                    // </value>. Text after the typed element is refused by nextElement.
                    expectEnd();  // </value>
                    return typedValue;
                }
                default:
                    refuse(XmlRpcRefusal::NotXmlRpc, "the document ends inside a value");
            }
        }
    }

    XmlRpcValue typed(int depth) {
        const std::string type = xml_.name().toString().toStdString();
        if (type == "string") return XmlRpcValue::fromString(text());
        if (type == "i4" || type == "int") return XmlRpcValue::fromInt(integer(text()));
        if (type == "double") return XmlRpcValue::fromDouble(real(text()));
        if (type == "boolean") return XmlRpcValue::fromBool(boolean(text()));
        if (type == "array" || type == "struct") {
            // Top-level values have depth 0 and the outermost array or struct has depth 1. Nesting
            // fails once it would exceed MaxNesting.
            if (depth + 1 > XmlRpcReader::MaxNesting) {
                refuse(XmlRpcRefusal::TooDeep,
                       "arrays and structs nested deeper than " + std::to_string(XmlRpcReader::MaxNesting));
            }
            return type == "array" ? array(depth + 1) : structure(depth + 1);
        }
        refuse(XmlRpcRefusal::NotXmlRpc, "<" + type + "> is not a value type taken here");
    }

    XmlRpcValue array(int depth) {
        XmlRpcValue::Array elements;
        // An empty array still needs its data element.
        expectStart("data");
        while (nextElement() == Next::Start) {
            expectName("value");
            elements.push_back(value(depth));
        }
        expectEnd();  // </array>
        return XmlRpcValue::fromArray(std::move(elements));
    }

    XmlRpcValue structure(int depth) {
        XmlRpcValue::Struct members;
        // The loop ends on </struct>, so no separate expectEnd is needed. Members are appended in
        // document order, and repeated names are not checked.
        while (nextElement() == Next::Start) {
            expectName("member");
            expectStart("name");
            std::string name = text();
            expectStart("value");
            members.emplace_back(std::move(name), value(depth));
            expectEnd();  // </member>
        }
        return XmlRpcValue::fromStruct(std::move(members));
    }

    std::int32_t integer(const std::string& text) {
        std::string_view digits = trimmed(text);
        // One leading '+' is dropped, because from_chars accepts only a minus sign.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // from_chars reports values beyond int32 as an error, so "2147483648" is refused. Trailing
        // characters leave end short of the text's end.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            refuse(XmlRpcRefusal::NotXmlRpc, "\"" + text + "\" is not a 32-bit integer");
        }
        return number;
    }

    // XML-RPC's decimal point notation only: a sign, digits and a fraction. No exponent, no
    // hexadecimal, no infinity, so that "1e7" or "0x10" never pass for a frequency.
    double real(const std::string& text) {
        std::string_view digits = trimmed(text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        // Pre-checking the notation keeps from_chars from taking forms it would otherwise read,
        // such as exponents or "inf".
        if (!DecimalPointNotation(digits))
            refuse(XmlRpcRefusal::NotXmlRpc, "\"" + text + "\" is not a double");
        double number = 0.0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !std::isfinite(number)) {
            refuse(XmlRpcRefusal::NotXmlRpc, "\"" + text + "\" is not a double");
        }
        return number;
    }

    bool boolean(const std::string& text) {
        const std::string_view digit = trimmed(text);
        // Only "0" and "1" pass after trimming, so "true" is refused.
        if (digit != "0" && digit != "1")
            refuse(XmlRpcRefusal::NotXmlRpc, "\"" + text + "\" is not a boolean");
        return digit == "1";
    }

    // After the root's end tag: nothing but white space, comments and instructions.
    void finish() {
        for (;;) {
            switch (token()) {
                case QXmlStreamReader::EndDocument:
                    return;
                case QXmlStreamReader::Characters:
                    // White-space text after the root falls through to the refusal only when it is
                    // not blank.
                    if (xml_.isWhitespace()) continue;
                    [[fallthrough]];
                default:
                    refuse(XmlRpcRefusal::NotXmlRpc, "more after the root element");
            }
        }
    }

    QXmlStreamReader xml_;
};

template <typename Document, typename Read>
XmlRpcRead<Document> readDocument(std::string_view document, std::size_t maxBytes, Read read) {
    // The size limit is checked before any parsing.
    if (document.size() > maxBytes) {
        return XmlRpcReadFailure{
            XmlRpcRefusal::TooLarge,
            std::to_string(document.size()) + " bytes, more than " + std::to_string(maxBytes)};
    }
    try {
        Reading reading(document);
        return read(reading);
    } catch (const Refused& refused) {
        // The failure converts to the XmlRpcRead result, just as a successful document does.
        return refused.failure;
    }
}

}  // namespace

XmlRpcRead<XmlRpcCall> QtXmlRpcReader::readCall(std::string_view document) const {
    // Calls and responses have separate size limits, MaxCallBytes and MaxResponseBytes.
    return readDocument<XmlRpcCall>(document, MaxCallBytes, [](Reading& reading) { return reading.call(); });
}

XmlRpcRead<XmlRpcResponse> QtXmlRpcReader::readResponse(std::string_view document) const {
    return readDocument<XmlRpcResponse>(document, MaxResponseBytes,
                                        [](Reading& reading) { return reading.response(); });
}

}  // namespace veldrin
