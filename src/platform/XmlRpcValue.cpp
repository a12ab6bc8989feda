/*
 * Builds XmlRpcValue objects through static factories that assign the matching variant alternative
 * to a default value. It maps the variant's alternative back to XmlRpcType, finds struct members
 * by name, and renders a value's shape as short text by walking nested arrays and structs
 * recursively. type() relies on the order of alternatives in value_ as the header declares it, so
 * reordering that variant means changing the switch too.
 */
#include "platform/XmlRpcValue.h"

namespace veldrin {

XmlRpcValue XmlRpcValue::fromInt(std::int32_t value) {
    XmlRpcValue v;
    v.value_ = value;
    return v;
}

XmlRpcValue XmlRpcValue::fromDouble(double value) {
    XmlRpcValue v;
    v.value_ = value;
    return v;
}

XmlRpcValue XmlRpcValue::fromString(std::string value) {
    XmlRpcValue v;
    v.value_ = std::move(value);
    return v;
}

XmlRpcValue XmlRpcValue::fromBool(bool value) {
    XmlRpcValue v;
    v.value_ = value;
    return v;
}

XmlRpcValue XmlRpcValue::fromArray(Array values) {
    XmlRpcValue v;
    v.value_ = std::move(values);
    return v;
}

XmlRpcValue XmlRpcValue::fromStruct(Struct members) {
    XmlRpcValue v;
    v.value_ = std::move(members);
    return v;
}

XmlRpcValue XmlRpcValue::fromStrings(const std::vector<std::string>& values) {
    Array array;
    // Reserving once avoids regrowth. Each string is copied into its own string value, keeping the
    // input's order.
    array.reserve(values.size());
    for (const std::string& value : values) array.push_back(fromString(value));
    return fromArray(std::move(array));
}

XmlRpcType XmlRpcValue::type() const {
    // Indexes follow the variant's declaration order: 0 string, 1 int32_t, 2 double, 3 bool, 4
    // Array, and the remaining one is Struct.
    switch (value_.index()) {
        case 0:
            return XmlRpcType::String;
        case 1:
            return XmlRpcType::Int;
        case 2:
            return XmlRpcType::Double;
        case 3:
            return XmlRpcType::Boolean;
        case 4:
            return XmlRpcType::Array;
        default:
            return XmlRpcType::Struct;
    }
}

const XmlRpcValue* XmlRpcValue::member(std::string_view name) const {
    // A linear scan where the first match wins, so a repeated name's later members cannot be
    // reached through this call.
    if (type() != XmlRpcType::Struct) return nullptr;
    for (const Member& m : asStruct()) {
        if (m.first == name) return &m.second;
    }
    return nullptr;
}

std::string XmlRpcValue::signature() const {
    switch (type()) {
        case XmlRpcType::Int:
            return "i4";
        case XmlRpcType::Double:
            return "double";
        case XmlRpcType::String:
            return "string";
        case XmlRpcType::Boolean:
            return "boolean";
        // Only neighbouring elements of equal shape merge. ["a","b",5] gives runs
        // (string,2),(i4,1), written "[string*2,i4]". ["a",5,"b"] stays "[string,i4,string]", and
        // an empty array gives "[]".
        case XmlRpcType::Array: {
            // Runs of elements of one shape are written once with their count: [string*8].
            std::vector<std::pair<std::string, int>> runs;
            for (const XmlRpcValue& v : asArray()) {
                std::string shape = v.signature();
                if (!runs.empty() && runs.back().first == shape) {
                    ++runs.back().second;
                } else {
                    runs.emplace_back(std::move(shape), 1);
                }
            }
            std::string text = "[";
            for (const auto& [shape, count] : runs) {
                // The text holds more than "[" once a run is written, so a comma precedes every
                // run but the first.
                if (text.size() > 1) text += ",";
                text += shape;
                if (count > 1) text += "*" + std::to_string(count);
            }
            return text + "]";
        }
        case XmlRpcType::Struct: {
            std::string text = "{";
            for (const Member& m : asStruct()) {
                // Members keep their stored order and repeats, each written name:shape. An empty
                // struct gives "{}".
                text += (text.size() > 1 ? "," : "") + m.first + ":" + m.second.signature();
            }
            return text + "}";
        }
    }
    // Reached only if type() returned a value outside the enumeration.
    return {};
}

}  // namespace veldrin
