// Reading XML-RPC calls and answers with Qt's parser: every type, the clients' quirks, and the
// documents that are refused (malformed, DOCTYPEs and entities, too large, not XML-RPC).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/XmlRpcWriter.h"
#include "xmlrpc/QtXmlRpcReader.h"

namespace veldrin {

// Refusals by name in failure messages.
void PrintTo(XmlRpcRefusal refusal, std::ostream* out) {
    // Indexed by the enumerator's integer value, so this relies on XmlRpcRefusal having exactly
    // these six values in this order.
    static const char* const names[] = {"TooLarge",  "DocumentType", "EntityReference",
                                        "Malformed", "NotXmlRpc",    "TooDeep"};
    *out << names[static_cast<int>(refusal)];
}

namespace {

// Wraps parameter markup in a complete call to rig.set_vfoA, so each case varies only what sits
// inside params.
std::string CallWith(const std::string& params) {
    return "<?xml version=\"1.0\"?>\n<methodCall><methodName>rig.set_vfoA</methodName><params>" + params +
           "</params></methodCall>\n";
}

// The value markup is inserted unescaped; an empty string gives an empty value element.
std::string Param(const std::string& value) { return "<param><value>" + value + "</value></param>"; }

// Each read uses a fresh reader; a refusal records a failure with its detail and returns a default
// call, so the test goes on checking against an empty method and params.
XmlRpcCall Accepted(const std::string& document) {
    const auto read = QtXmlRpcReader().readCall(document);
    if (const auto* failure = std::get_if<XmlRpcReadFailure>(&read)) {
        ADD_FAILURE() << "refused: " << failure->detail << "\n" << document;
        return {};
    }
    return std::get<XmlRpcCall>(read);
}

// A document that was accepted fails the test and returns Malformed only so the caller has a value
// to compare; detail, when asked for, receives the reader's explanation.
XmlRpcRefusal Refused(const std::string& document, std::string* detail = nullptr) {
    const auto read = QtXmlRpcReader().readCall(document);
    const auto* failure = std::get_if<XmlRpcReadFailure>(&read);
    if (!failure) {
        ADD_FAILURE() << "taken: " << document.substr(0, 200);
        return XmlRpcRefusal::Malformed;
    }
    if (detail) *detail = failure->detail;
    return failure->refusal;
}

// One call with every parameter form: i4 and int both give ints, with a sign and surrounding
// spaces allowed; an untyped value is a string that keeps its spaces; an empty value is an empty
// string; CDATA and character references become plain text.
TEST(QtXmlRpcReader, ACallWithEveryTypeOfParameter) {
    const XmlRpcCall call = Accepted(
        CallWith(Param("<i4>-12</i4>") + Param("<int> +7 </int>") + Param("<double>7074000.000000</double>") +
                 Param("<double>-1.5</double>") + Param("<string> a &amp; b </string>") +
                 Param(" bare &lt;text&gt; ") + Param("") + Param("<boolean>1</boolean>") +
                 Param("<boolean>0</boolean>") +
                 Param("<array><data><value>LSB</value><value><i4>2</i4></value></data></array>") +
                 Param("<struct><member><name>methodName</name><value>rig.get_vfo</value></member>"
                       "<member><name>params</name><value><array><data/></array></value></member></struct>") +
                 Param("<![CDATA[<raw>]]>") + Param("&#65;&#x42;")));
    EXPECT_EQ(call.method, "rig.set_vfoA");
    // Expected values in the same order as the parameters, one per Param.
    const std::vector<XmlRpcValue> expected = {
        XmlRpcValue::fromInt(-12),
        XmlRpcValue::fromInt(7),
        XmlRpcValue::fromDouble(7074000.0),
        XmlRpcValue::fromDouble(-1.5),
        XmlRpcValue::fromString(" a & b "),
        XmlRpcValue::fromString(" bare <text> "),
        XmlRpcValue::fromString(""),
        XmlRpcValue::fromBool(true),
        XmlRpcValue::fromBool(false),
        XmlRpcValue::fromArray({XmlRpcValue::fromString("LSB"), XmlRpcValue::fromInt(2)}),
        XmlRpcValue::fromStruct(
            {{"methodName", XmlRpcValue::fromString("rig.get_vfo")}, {"params", XmlRpcValue::fromArray({})}}),
        XmlRpcValue::fromString("<raw>"),
        XmlRpcValue::fromString("AB"),
    };
    EXPECT_EQ(call.params, expected);
}

TEST(QtXmlRpcReader, CallsWithoutParamsAndTheClientsQuirks) {
    // Hamlib and fldigi: no <params>, and <?clientid="..."?> right after the declaration.
    for (const std::string& client : {std::string("hamlib(42639)"), std::string("fldigi 7768")}) {
        // The clientid instruction sits between declaration and root, with CR LF line ends
        // throughout.
        const XmlRpcCall call =
            Accepted("<?xml version=\"1.0\"?>\r\n<?clientid=\"" + client +
                     "\"?>\r\n<methodCall><methodName>rig.get_vfoA</methodName>\r\n</methodCall>\r\n");
        EXPECT_EQ(call.method, "rig.get_vfoA");
        EXPECT_TRUE(call.params.empty());
    }
    // Python's xmlrpc.client: single quotes, an empty <params>.
    EXPECT_TRUE(
        Accepted("<?xml version='1.0'?>\n<methodCall>\n<methodName>rig.get_ptt</methodName>\n<params>\n"
                 "</params>\n</methodCall>\n")
            .params.empty());
    // No declaration, comments and instructions about.
    EXPECT_EQ(
        Accepted("<!-- c --><methodCall><?pi x?><methodName>x</methodName></methodCall><!-- d -->\n").method,
        "x");
    // UTF-8 text arrives as UTF-8.
    EXPECT_EQ(Accepted(CallWith(Param("\xc3\xa9"))).params.at(0).asString(), "\xc3\xa9");
}

// The clientid instruction is forgiven only between the declaration and the root: inside the root,
// or with any other target, the document is Malformed.
TEST(QtXmlRpcReader, TheClientIdQuirkIsForgivenBeforeTheRootOnly) {
    std::string detail;
    EXPECT_EQ(Refused("<methodCall><?clientid=\"x\"?><methodName>a</methodName></methodCall>", &detail),
              XmlRpcRefusal::Malformed)
        << detail;
    EXPECT_EQ(
        Refused("<?xml version=\"1.0\"?><?other=\"x\"?><methodCall><methodName>a</methodName></methodCall>"),
        XmlRpcRefusal::Malformed);
}

TEST(QtXmlRpcReader, MalformedXmlIsRefused) {
    // Empty and blank input, unclosed elements, a second root, a bare ampersand, a control byte
    // after the root, an unquoted attribute, a character reference XML forbids, raw non-ASCII
    // bytes and an unknown encoding must all fail as XML.
    const std::vector<std::string> documents = {
        "",
        "   ",
        "<methodCall><methodName>rig.get_vfo</methodCall>",  // as flrig's probe sent it
        "<methodCall><methodName>rig.get_vfo</methodName>",
        "<methodCall><methodName>a</methodName></methodCall><methodCall/>",
        "<methodCall><methodName>a & b</methodName></methodCall>",
        "<methodCall><methodName>a</methodName></methodCall>\x01",
        "<methodCall attr=1><methodName>a</methodName></methodCall>",
        "<methodCall><methodName>&#1;</methodName></methodCall>",
        "<methodCall><methodName>\xff\xfe</methodName></methodCall>",
        "<?xml version=\"1.0\" encoding=\"nonsense-8\"?><methodCall><methodName>a</methodName></methodCall>",
    };
    for (const std::string& document : documents) {
        std::string detail;
        EXPECT_EQ(Refused(document, &detail), XmlRpcRefusal::Malformed) << document << " -> " << detail;
    }
}

TEST(QtXmlRpcReader, WellFormedButNotXmlRpcIsRefused) {
    // XML that parses but breaks the XML-RPC shape: wrong root, missing or blank method name,
    // markup or text where none belongs, unwrapped params, unknown elements, integers outside 32
    // bits or with junk, doubles outside plain decimal notation, booleans other than 0 and 1,
    // types the reader does not take (base64, dateTime, nil), two types in one value, arrays
    // without data, and struct members missing a name or value.
    const std::vector<std::string> documents = {
        "<methodResponse><params><param><value>1</value></param></params></methodResponse>",
        "<methodCall></methodCall>",
        "<methodCall><methodName> </methodName></methodCall>",
        "<methodCall><methodName><b>x</b></methodName></methodCall>",
        "<methodCall>text<methodName>a</methodName></methodCall>",
        "<methodCall><methodName>a</methodName><params><value>1</value></params></methodCall>",
        "<methodCall><methodName>a</methodName><params><param>1</param></params></methodCall>",
        "<methodCall><methodName>a</methodName><extra/></methodCall>",
        CallWith(Param("<i4>2147483648</i4>")),
        CallWith(Param("<i4>12a</i4>")),
        CallWith(Param("<i4></i4>")),
        CallWith(Param("<double>abc</double>")),
        CallWith(Param("<double>inf</double>")),
        CallWith(Param("<double>nan</double>")),
        CallWith(Param("<double>1e999</double>")),
        // Decimal point notation only: a frequency is never read from an exponent or hexadecimal.
        CallWith(Param("<double>1e7</double>")),
        CallWith(Param("<double>-1.5e3</double>")),
        CallWith(Param("<double>0x10</double>")),
        CallWith(Param("<double>0x1p20</double>")),
        CallWith(Param("<double>14074000.5x</double>")),
        CallWith(Param("<double>7074000,5</double>")),
        CallWith(Param("<double>1.2.3</double>")),
        CallWith(Param("<double>.</double>")),
        CallWith(Param("<double>-</double>")),
        CallWith(Param("<double>--5</double>")),
        CallWith(Param("<boolean>2</boolean>")),
        CallWith(Param("<boolean>true</boolean>")),
        CallWith(Param("<base64>aGk=</base64>")),
        CallWith(Param("<dateTime.iso8601>20261213T12:00:00</dateTime.iso8601>")),
        CallWith(Param("<nil/>")),
        CallWith(Param("<i4>1</i4><i4>2</i4>")),
        CallWith(Param("x<i4>1</i4>")),
        CallWith(Param("<array><value>1</value></array>")),
        CallWith(Param("<struct><member><value>1</value></member></struct>")),
        CallWith(Param("<struct><member><name>a</name></member></struct>")),
    };
    for (const std::string& document : documents) {
        std::string detail;
        EXPECT_EQ(Refused(document, &detail), XmlRpcRefusal::NotXmlRpc) << document << " -> " << detail;
    }
}

// Level 0 is "lol"; each level from 1 to 9 repeats the one below it ten times, so the root's
// reference to lol9 would expand to 10^9 copies.
TEST(QtXmlRpcReader, ADoctypeIsRefusedAndNoEntityIsEverExpanded) {
    // "Billion laughs": ten levels of ten references each would be 10^9 copies of "lol".
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE methodCall [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) laughs += "&lol" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<methodCall><methodName>&lol9;</methodName></methodCall>\n";
    // DocumentType rather than TooLarge or TooDeep shows the refusal came at the DOCTYPE, before
    // any entity was expanded.
    EXPECT_EQ(Refused(laughs), XmlRpcRefusal::DocumentType);

    // A DOCTYPE alone, an external entity, an external DTD: all refused at the DOCTYPE.
    EXPECT_EQ(Refused("<!DOCTYPE methodCall><methodCall><methodName>a</methodName></methodCall>"),
              XmlRpcRefusal::DocumentType);
    EXPECT_EQ(Refused("<!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                      "<methodCall><methodName>&e;</methodName></methodCall>"),
              XmlRpcRefusal::DocumentType);
    EXPECT_EQ(Refused("<!DOCTYPE methodCall SYSTEM \"http://127.0.0.1:9/x.dtd\">"
                      "<methodCall><methodName>a</methodName></methodCall>"),
              XmlRpcRefusal::DocumentType);

    // Without a DTD an entity cannot be declared: a reference to one is not well-formed.
    EXPECT_EQ(Refused("<methodCall><methodName>&lol;</methodName></methodCall>"), XmlRpcRefusal::Malformed);
    // The five that XML itself defines are text.
    EXPECT_EQ(Accepted("<methodCall><methodName>&lt;&gt;&amp;&apos;&quot;</methodName></methodCall>").method,
              "<>&'\"");
}

// Same size check for well-formed and malformed input shows the length is judged first.
TEST(QtXmlRpcReader, LargeDocumentsAreRefusedByTheirSizeBeforeParsing) {
    // Valid XML-RPC of 10 MB: refused for its size, so the size is judged before any parsing.
    const std::string padding(10 * 1024 * 1024, ' ');
    const std::string big = "<methodCall><methodName>rig.get_vfo</methodName></methodCall>" + padding;
    std::string detail;
    EXPECT_EQ(Refused(big, &detail), XmlRpcRefusal::TooLarge);
    // The detail has to name the document's byte count.
    EXPECT_NE(detail.find(std::to_string(big.size())), std::string::npos) << detail;
    // Malformed and large: still refused for the size.
    EXPECT_EQ(Refused("<" + padding), XmlRpcRefusal::TooLarge);

    // Exactly the limit is read.
    std::string atLimit = "<methodCall><methodName>rig.get_vfo</methodName></methodCall>";
    // Pads with spaces to exactly MaxCallBytes, which must exceed the bare call's length; one
    // further byte crosses the limit.
    atLimit += std::string(XmlRpcReader::MaxCallBytes - atLimit.size(), ' ');
    EXPECT_EQ(Accepted(atLimit).method, "rig.get_vfo");
    EXPECT_EQ(Refused(atLimit + " "), XmlRpcRefusal::TooLarge);
}

TEST(QtXmlRpcReader, NestingIsBoundedAtItsLimit) {
    // Wraps the i4 in depth arrays, each adding 43 bytes, so 300 levels come to about 12,900
    // bytes.
    auto nested = [](int depth) {
        std::string value = "<i4>1</i4>";
        for (int i = 0; i < depth; ++i) value = "<array><data><value>" + value + "</value></data></array>";
        return CallWith(Param(value));
    };
    const XmlRpcCall deepest = Accepted(nested(XmlRpcReader::MaxNesting));
    ASSERT_EQ(deepest.params.size(), 1u);
    const XmlRpcValue* inner = &deepest.params[0];
    // Walking down MaxNesting arrays, always taking element 0, must reach the innermost int.
    for (int i = 0; i < XmlRpcReader::MaxNesting; ++i) inner = &inner->asArray().at(0);
    EXPECT_EQ(inner->asInt(), 1);
    EXPECT_EQ(Refused(nested(XmlRpcReader::MaxNesting + 1)), XmlRpcRefusal::TooDeep);
    // Deeper still, within the size limit: refused at the limit, long before the stack would notice.
    EXPECT_EQ(Refused(nested(300)), XmlRpcRefusal::TooDeep);
}

// Every value written by writeXmlRpcResponse must read back equal: a string with newline, CR LF
// and markup characters, a negative int, a fractional double, a bool, string lists with an empty
// item, nested arrays, a struct and a default-constructed value.
TEST(QtXmlRpcReader, AnswersAndFaultsAsTheWriterWritesThem) {
    const std::vector<XmlRpcValue> values = {
        XmlRpcValue::fromString("R:IC-7000\nT:R\r\nx & <y>"),
        XmlRpcValue::fromInt(-1),
        XmlRpcValue::fromDouble(7074000.5),
        XmlRpcValue::fromBool(true),
        XmlRpcValue::fromStrings({"LSB", "USB", ""}),
        XmlRpcValue::fromArray({XmlRpcValue::fromStrings({"Bandwidth", "50"})}),
        XmlRpcValue::fromStruct(
            {{"help", XmlRpcValue::fromString("set & verify")}, {"n", XmlRpcValue::fromInt(3)}}),
        XmlRpcValue(),
    };
    QtXmlRpcReader reader;
    for (const XmlRpcValue& value : values) {
        const auto read = reader.readResponse(writeXmlRpcResponse(value));
        ASSERT_TRUE(std::holds_alternative<XmlRpcResponse>(read)) << value.signature();
        EXPECT_FALSE(std::get<XmlRpcResponse>(read).fault);
        EXPECT_EQ(std::get<XmlRpcResponse>(read).value, value) << value.signature();
    }
    // A fault reads as a response with fault set, its value a struct holding faultCode and
    // faultString.
    const auto fault = reader.readResponse(writeXmlRpcFault(-1, "rig.get_agc: unknown method name"));
    ASSERT_TRUE(std::holds_alternative<XmlRpcResponse>(fault));
    EXPECT_TRUE(std::get<XmlRpcResponse>(fault).fault);
    EXPECT_EQ(std::get<XmlRpcResponse>(fault).value.member("faultString")->asString(),
              "rig.get_agc: unknown method name");
    EXPECT_EQ(std::get<XmlRpcResponse>(fault).value.member("faultCode")->asInt(), -1);

    // Answers may be longer than calls, up to their own limit.
    const XmlRpcValue longList = XmlRpcValue::fromStrings(std::vector<std::string>(2000, "rig.get_vfo"));
    const auto longAnswer = reader.readResponse(writeXmlRpcResponse(longList));
    ASSERT_TRUE(std::holds_alternative<XmlRpcResponse>(longAnswer));
    EXPECT_EQ(std::get<XmlRpcResponse>(longAnswer).value, longList);
    EXPECT_GT(writeXmlRpcResponse(longList).size(), XmlRpcReader::MaxCallBytes);
    EXPECT_EQ(
        std::get<XmlRpcReadFailure>(reader.readResponse(std::string(XmlRpcReader::MaxResponseBytes + 1, ' ')))
            .refusal,
        XmlRpcRefusal::TooLarge);

    // A call is no answer, and an answer holds exactly one value.
    EXPECT_TRUE(std::holds_alternative<XmlRpcReadFailure>(
        reader.readResponse("<methodCall><methodName>a</methodName></methodCall>")));
    EXPECT_TRUE(std::holds_alternative<XmlRpcReadFailure>(reader.readResponse(
        "<methodResponse><params><param><value>1</value></param><param><value>2</value></param></params>"
        "</methodResponse>")));
}

}  // namespace
}  // namespace veldrin
