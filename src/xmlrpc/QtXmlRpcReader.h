#pragma once

#include "platform/XmlRpcReader.h"

namespace veldrin {

// XmlRpcReader on Qt's QXmlStreamReader. A document is refused before parsing when it is too
// large; while parsing, at the first DOCTYPE (so no entity is ever declared, let alone expanded),
// at any entity reference the parser does not resolve itself (it resolves only the five XML
// predefines and character references), and at anything that is not XML-RPC. The parser never
// loads anything from outside the document.
//
// One quirk of real clients is let through: Hamlib's FLRig backend and fldigi start their calls
// with <?clientid="hamlib(4321)"?>, which is not well-formed (a processing instruction's target
// must be followed by a space). Before the root element only, "<?clientid=" is read as
// "<?clientid " so the instruction parses and is ignored like any other.
class QtXmlRpcReader : public XmlRpcReader {
public:
    XmlRpcRead<XmlRpcCall> readCall(std::string_view document) const override;
    XmlRpcRead<XmlRpcResponse> readResponse(std::string_view document) const override;
};

}  // namespace veldrin
