#pragma once

#include <array>
#include <string>
#include <string_view>

namespace veldrin {

// The radio models, as bits so one catalogue entry can name several.
enum RadioModelBit : unsigned {
    IC7000 = 1u,
    IC746PRO = 2u,
    IC756PROIII = 4u,
    AllModels = IC7000 | IC746PRO | IC756PROIII,
};

inline constexpr const char* ModelIc7000 = "IC-7000";
inline constexpr const char* ModelIc746Pro = "IC-746PRO";
inline constexpr const char* ModelIc756ProIII = "IC-756PROIII";

// The models the program knows, in the order of the model list, with their usual CI-V address.
struct RadioModelInfo {
    const char* name;
    RadioModelBit bit;
    const char* usualAddress;
};
inline constexpr std::array<RadioModelInfo, 3> KnownRadioModels{{
    {ModelIc7000, IC7000, "70"},
    {ModelIc746Pro, IC746PRO, "66"},
    {ModelIc756ProIII, IC756PROIII, "6E"},
}};

// The entry of a model name; nullptr for a text that names no model.
const RadioModelInfo* FindRadioModel(std::string_view name);

// "IC-7000", "IC-746PRO", "IC-756PROIII"; anything else counts as the IC-7000.
RadioModelBit ModelFromName(const std::string& radioModel);

// The usual address of a model ("70", "66", "6E"); empty for a text that names no model.
std::string UsualAddress(const std::string& model);

}  // namespace veldrin
