#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace veldrin {

// The kinds of XML-RPC value the program reads and writes. flrig's clients use strings, ints,
// doubles, booleans, arrays and structs; base64 and dates are not among them.
enum class XmlRpcType { Int, Double, String, Boolean, Array, Struct };

// One XML-RPC value, in plain C++ so that the logic can build and inspect answers without an XML
// library. A default value is the empty string, which is what a bare <value/> means.
class XmlRpcValue {
public:
    using Array = std::vector<XmlRpcValue>;
    using Member = std::pair<std::string, XmlRpcValue>;
    // Members in the order they came; a name may repeat, as nothing in XML-RPC forbids it.
    using Struct = std::vector<Member>;

    XmlRpcValue() = default;
    static XmlRpcValue fromInt(std::int32_t value);
    static XmlRpcValue fromDouble(double value);
    static XmlRpcValue fromString(std::string value);
    static XmlRpcValue fromBool(bool value);
    static XmlRpcValue fromArray(Array values);
    static XmlRpcValue fromStruct(Struct members);
    // An array of strings, as flrig answers its mode and bandwidth lists.
    static XmlRpcValue fromStrings(const std::vector<std::string>& values);

    XmlRpcType type() const;
    // Each accessor requires the value to be of its type.
    std::int32_t asInt() const { return std::get<std::int32_t>(value_); }
    double asDouble() const { return std::get<double>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    bool asBool() const { return std::get<bool>(value_); }
    const Array& asArray() const { return std::get<Array>(value_); }
    const Struct& asStruct() const { return std::get<Struct>(value_); }
    // The first member of that name in a struct; null when there is none or this is no struct.
    const XmlRpcValue* member(std::string_view name) const;

    // The value's shape in short text, for tests and messages: "i4", "double", "string",
    // "boolean", "[string*2,i4]" for an array (a run of elements of one shape with its count),
    // "{faultCode:i4,faultString:string}" for a struct.
    std::string signature() const;

    bool operator==(const XmlRpcValue& other) const = default;

private:
    std::variant<std::string, std::int32_t, double, bool, Array, Struct> value_;
};

// A methodCall as read: the method's name and its parameters in order.
struct XmlRpcCall {
    std::string method;
    std::vector<XmlRpcValue> params;
};

// A methodResponse as read: a value, or a fault (then `value` is the fault's struct with its
// faultCode and faultString).
struct XmlRpcResponse {
    XmlRpcValue value;
    bool fault = false;
};

}  // namespace veldrin
