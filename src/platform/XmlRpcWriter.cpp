/*
 * Turns XmlRpcValue trees into XML-RPC text. appendValue walks a value recursively, escaping
 * strings and member names through appendText and writing doubles through appendDouble. The
 * response and fault writers wrap that text in a methodResponse envelope with CRLF line ends. A
 * fault is built as a struct of faultCode and faultString and written like any other value.
 * Strings go bare inside <value>, without a <string> element.
 */
#include "platform/XmlRpcWriter.h"

#include <charconv>
#include <cmath>

namespace veldrin {

namespace {

void appendText(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes are left as they are, because text here only lands in element content, never in
        // attributes.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                // A parser turns a bare CR into LF; the reference keeps it.
                out += "&#13;";
                break;
            default:
                // XML 1.0 allows no control characters other than tab, LF and CR, not even as
                // references, so any other byte below 0x20 becomes '?'. Bytes from 0x80 up pass
                // unchanged, so UTF-8 text is kept.
                out += (byte < 0x20 && c != '\t' && c != '\n') ? '?' : c;
        }
    }
}

void appendDouble(std::string& out, double value) {
    // Fixed with six decimals, as flrig's clients write theirs (7074000.000000); never in the
    // locale's form, which may use a decimal comma. XML-RPC has no infinity or NaN.
    if (!std::isfinite(value)) value = 0.0;
    char buffer[64];
    // Fixed notation with exactly six decimals: 7074000.0 becomes "7074000.000000" and 0.5 becomes
    // "0.500000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

void appendValue(std::string& out, const XmlRpcValue& value) {
    out += "<value>";
    switch (value.type()) {
        case XmlRpcType::String:
            appendText(out, value.asString());
            break;
        case XmlRpcType::Int:
            // std::to_string ignores the locale, so digits never carry separators.
            out += "<i4>" + std::to_string(value.asInt()) + "</i4>";
            break;
        case XmlRpcType::Double:
            out += "<double>";
            appendDouble(out, value.asDouble());
            out += "</double>";
            break;
        case XmlRpcType::Boolean:
            // XML-RPC booleans are the digits 1 and 0, not words.
            out += value.asBool() ? "<boolean>1</boolean>" : "<boolean>0</boolean>";
            break;
        case XmlRpcType::Array:
            out += "<array><data>";
            // Each element is wrapped in its own <value>. Recursion goes as deep as the value
            // nests.
            for (const XmlRpcValue& element : value.asArray()) appendValue(out, element);
            out += "</data></array>";
            break;
        case XmlRpcType::Struct:
            out += "<struct>";
            for (const XmlRpcValue::Member& member : value.asStruct()) {
                out += "<member><name>";
                appendText(out, member.first);
                out += "</name>";
                appendValue(out, member.second);
                out += "</member>";
            }
            out += "</struct>";
            break;
    }
    out += "</value>";
}

}  // namespace

std::string writeXmlRpcValue(const XmlRpcValue& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

std::string writeXmlRpcResponse(const XmlRpcValue& value) {
    // The value sits on its own line after a tab, between CRLF-terminated envelope lines.
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t" + writeXmlRpcValue(value) +
           "\r\n</param></params></methodResponse>\r\n";
}

std::string writeXmlRpcFault(std::int32_t code, std::string_view text) {
    // faultCode comes first as an i4, then faultString as a string, the order that signature()
    // shows as "{faultCode:i4,faultString:string}".
    const XmlRpcValue fault = XmlRpcValue::fromStruct({
        {"faultCode", XmlRpcValue::fromInt(code)},
        {"faultString", XmlRpcValue::fromString(std::string(text))},
    });
    return "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t" + writeXmlRpcValue(fault) +
           "\r\n</fault></methodResponse>\r\n";
}

}  // namespace veldrin
