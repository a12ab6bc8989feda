// XML-RPC values and the answers written for them, in flrig's own layout.
#include <gtest/gtest.h>

#include <limits>

#include "platform/XmlRpcValue.h"
#include "platform/XmlRpcWriter.h"

namespace veldrin {
namespace {

// Each answer puts the value on its own line, with CR LF line ends and a tab before the value.
// Strings are bare text inside value, with no string element, and an empty string in an array
// becomes an empty value element. A fault replaces params with a struct of faultCode and
// faultString.
TEST(XmlRpcWriter, AnswersAreLaidOutAsFlrigLaysOutItsOwn) {
    // Byte for byte as flrig 1.4.7 answered (tests/flrig/rigctl-ic7000.log).
    EXPECT_EQ(writeXmlRpcResponse(XmlRpcValue::fromString("1.4.7")),
              "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t<value>1.4.7</value>\r\n"
              "</param></params></methodResponse>\r\n");
    EXPECT_EQ(writeXmlRpcResponse(XmlRpcValue::fromInt(0)),
              "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t<value><i4>0</i4></value>\r\n"
              "</param></params></methodResponse>\r\n");
    EXPECT_EQ(
        writeXmlRpcResponse(XmlRpcValue::fromStrings({"3000", ""})),
        "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t<value><array><data><value>3000"
        "</value><value></value></data></array></value>\r\n</param></params></methodResponse>\r\n");
    EXPECT_EQ(
        writeXmlRpcFault(-1, "rig.set_bwA: unknown method name"),
        "<?xml "
        "version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>faultCode</name>"
        "<value><i4>-1</i4></value></member><member><name>faultString</name><value>rig.set_bwA: unknown "
        "method name</value></member></struct></value>\r\n</fault></methodResponse>\r\n");
}

// Each case pairs one value with its expected element. On failure, the loop tags the message with
// the value's signature so the failing case is named.
TEST(XmlRpcWriter, EveryTypeHasItsElement) {
    struct Case {
        XmlRpcValue value;
        std::string xml;
    };
    // The default value is written as an empty untyped value. Doubles print with six decimals, so
    // 7074000.0 becomes 7074000.000000, and infinity is written as 0.000000. Booleans are written
    // as 1 and 0, arrays nest their values inside data, and struct members keep the order they
    // were given in.
    const std::vector<Case> cases = {
        {XmlRpcValue(), "<value></value>"},
        {XmlRpcValue::fromInt(std::numeric_limits<std::int32_t>::min()),
         "<value><i4>-2147483648</i4></value>"},
        {XmlRpcValue::fromDouble(7074000.0), "<value><double>7074000.000000</double></value>"},
        {XmlRpcValue::fromDouble(-0.5), "<value><double>-0.500000</double></value>"},
        {XmlRpcValue::fromDouble(std::numeric_limits<double>::infinity()),
         "<value><double>0.000000</double></value>"},
        {XmlRpcValue::fromBool(true), "<value><boolean>1</boolean></value>"},
        {XmlRpcValue::fromBool(false), "<value><boolean>0</boolean></value>"},
        {XmlRpcValue::fromArray({}), "<value><array><data></data></array></value>"},
        {XmlRpcValue::fromArray({XmlRpcValue::fromStrings({"Bandwidth", "50"})}),
         "<value><array><data><value><array><data><value>Bandwidth</value><value>50</value></data></array>"
         "</value></data></array></value>"},
        {XmlRpcValue::fromStruct(
             {{"name", XmlRpcValue::fromString("rig.get_vfo")}, {"n", XmlRpcValue::fromInt(1)}}),
         "<value><struct><member><name>name</name><value>rig.get_vfo</value></member><member><name>n</name>"
         "<value><i4>1</i4></value></member></struct></value>"},
    };
    for (const Case& c : cases) EXPECT_EQ(writeXmlRpcValue(c.value), c.xml) << c.value.signature();
}

// Only the ampersand and the angle brackets are escaped. Double and single quotes stay as they
// are, which XML allows inside element text.
TEST(XmlRpcWriter, TextIsEscapedAndCharactersXmlCannotCarryAreReplaced) {
    EXPECT_EQ(writeXmlRpcValue(XmlRpcValue::fromString("set & verify <a> \"q\" 'p'")),
              "<value>set &amp; verify &lt;a&gt; \"q\" 'p'</value>");
    // Lines of rig.get_info keep their line ends; a CR survives as a reference; other controls go.
    EXPECT_EQ(writeXmlRpcValue(XmlRpcValue::fromString("R:IC-7000\nT:R\r\n\tx\x01y\x1f")),
              "<value>R:IC-7000\nT:R&#13;\n\tx?y?</value>");
    // UTF-8 passes through untouched.
    EXPECT_EQ(writeXmlRpcValue(XmlRpcValue::fromString("\xc3\xa9")), "<value>\xc3\xa9</value>");
    // Member names are escaped the same way as values, so a<b is written as a&lt;b.
    EXPECT_EQ(writeXmlRpcValue(XmlRpcValue::fromStruct({{"a<b", XmlRpcValue()}})),
              "<value><struct><member><name>a&lt;b</name><value></value></member></struct></value>");
}

// A signature names each scalar by its XML-RPC element and writes arrays in brackets. Runs of
// equal neighbouring signatures are collapsed as type*count, and structs appear in braces as
// name:type pairs. The default value counts as a string.
TEST(XmlRpcValue, SignaturesNameEachShapeAndCountRuns) {
    EXPECT_EQ(XmlRpcValue().signature(), "string");
    EXPECT_EQ(XmlRpcValue::fromInt(1).signature(), "i4");
    EXPECT_EQ(XmlRpcValue::fromDouble(1).signature(), "double");
    EXPECT_EQ(XmlRpcValue::fromBool(true).signature(), "boolean");
    EXPECT_EQ(XmlRpcValue::fromStrings({"LSB", "USB", "AM"}).signature(), "[string*3]");
    // Runs compare whole signatures: the nested [string] stands alone, while the two i4 values
    // become i4*2.
    EXPECT_EQ(XmlRpcValue::fromArray(
                  {XmlRpcValue::fromStrings({"a"}), XmlRpcValue::fromInt(2), XmlRpcValue::fromInt(3)})
                  .signature(),
              "[[string],i4*2]");
    EXPECT_EQ(XmlRpcValue::fromArray({}).signature(), "[]");
    const XmlRpcValue fault = XmlRpcValue::fromStruct(
        {{"faultCode", XmlRpcValue::fromInt(-1)}, {"faultString", XmlRpcValue::fromString("type error")}});
    EXPECT_EQ(fault.signature(), "{faultCode:i4,faultString:string}");
    // member finds a struct member by its exact, case-sensitive name. It gives nullptr for a name
    // in the wrong case and for a value that is not a struct.
    ASSERT_NE(fault.member("faultString"), nullptr);
    EXPECT_EQ(fault.member("faultString")->asString(), "type error");
    EXPECT_EQ(fault.member("faultstring"), nullptr);
    EXPECT_EQ(XmlRpcValue::fromInt(1).member("faultCode"), nullptr);
}

// Equality needs the same type as well as the same contents. So 1 as an int, a bool, a double and
// the string 1 all differ, and arrays of different lengths differ.
TEST(XmlRpcValue, EqualityLooksAtTypeAndContents) {
    EXPECT_EQ(XmlRpcValue::fromStrings({"a", "b"}), XmlRpcValue::fromStrings({"a", "b"}));
    EXPECT_NE(XmlRpcValue::fromStrings({"a", "b"}), XmlRpcValue::fromStrings({"a"}));
    EXPECT_NE(XmlRpcValue::fromInt(1), XmlRpcValue::fromBool(true));
    EXPECT_NE(XmlRpcValue::fromInt(1), XmlRpcValue::fromDouble(1.0));
    EXPECT_NE(XmlRpcValue::fromString("1"), XmlRpcValue::fromInt(1));
}

}  // namespace
}  // namespace veldrin
