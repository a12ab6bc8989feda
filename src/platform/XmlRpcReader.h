#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/XmlRpcValue.h"

namespace veldrin {

// Why a document was not taken.
enum class XmlRpcRefusal {
    TooLarge,         // longer than XmlRpcReader::MaxCallBytes (MaxResponseBytes); not parsed at all
    DocumentType,     // a DOCTYPE: no DTD, so no entity can be declared
    EntityReference,  // a reference to an entity other than the five XML predefines
    Malformed,        // not well-formed XML
    NotXmlRpc,        // well-formed, but not a methodCall (or methodResponse) as XML-RPC has it
    TooDeep,          // arrays and structs nested deeper than XmlRpcReader::MaxNesting
};

struct XmlRpcReadFailure {
    XmlRpcRefusal refusal;
    std::string detail;  // in words, with the parser's line and column where it has them
};

template <typename Document>
using XmlRpcRead = std::variant<Document, XmlRpcReadFailure>;

// Reads XML-RPC documents with a real XML parser. The logic sees only this interface and the
// plain values; xmlrpc/QtXmlRpcReader is the parser behind it.
class XmlRpcReader {
public:
    // The largest call taken. flrig's clients send calls of 110 to 300 bytes (the longest
    // recorded, a system.multicall of two calls, is under 400); 16 KiB leaves room for any real
    // call and keeps a flood from costing more than a glance.
    static constexpr std::size_t MaxCallBytes = 16 * 1024;
    // The largest answer taken: answers are long where calls are short (flrig's rig.list_methods
    // is 20 KiB).
    static constexpr std::size_t MaxResponseBytes = 256 * 1024;
    // Arrays and structs within each other; a system.multicall needs 4.
    static constexpr int MaxNesting = 16;

    virtual ~XmlRpcReader() = default;
    virtual XmlRpcRead<XmlRpcCall> readCall(std::string_view document) const = 0;
    virtual XmlRpcRead<XmlRpcResponse> readResponse(std::string_view document) const = 0;
};

}  // namespace veldrin
