#pragma once

#include <string>
#include <string_view>

namespace veldrin {

// The HTTP answers of the XML-RPC server, in the form flrig gives its own:
//
//   HTTP/1.1 200 OK\r\nServer: ...\r\nContent-Type: text/xml\r\nContent-length: 118\r\n\r\n<body>
//
// "Content-length" is spelled as flrig spells it, for clients that look for exactly that.
// "Connection: close" is added when the server will close after the answer.

// 200 OK with an XML-RPC document (an answer or a fault).
std::string httpXmlAnswer(std::string_view xml, bool keepAlive);

// A refusal of the request framer (400, 405, 411, 413, 415, 431, 501, 505) with its reason as
// plain text; 405 names the one method taken.
std::string httpRefusalAnswer(int status, bool keepAlive);

// The reason phrase of a status the server answers ("Method Not Allowed"); "Error" for others.
std::string_view httpReasonPhrase(int status);

}  // namespace veldrin
