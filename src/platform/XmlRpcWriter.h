#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/XmlRpcValue.h"

namespace veldrin {

// The methodResponse documents the program sends, laid out as flrig lays out its own:
//
//   <?xml version="1.0"?>\r\n<methodResponse><params><param>\r\n\t<value>...</value>\r\n
//   </param></params></methodResponse>\r\n
//
// with strings as bare text in <value> (never <string>), ints as <i4>. flrig's clients are not
// all XML parsers: Hamlib's FLRig backend reads up to "</methodResponse>" and looks for the text
// between <value> and the next tag, so the same layout is what keeps them working. Text is
// escaped (&, <, >, and a carriage return as a character reference so it survives); characters
// XML 1.0 cannot carry at all (other control characters) become '?'.
std::string writeXmlRpcResponse(const XmlRpcValue& value);

// A fault with its code and text, in the same layout; flrig answers -1 for every fault.
std::string writeXmlRpcFault(std::int32_t code, std::string_view text);

// A value alone, "<value>...</value>", as it sits inside a response.
std::string writeXmlRpcValue(const XmlRpcValue& value);

}  // namespace veldrin
