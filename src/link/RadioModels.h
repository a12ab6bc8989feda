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

// What the memory-channel label shows after a call channel was selected.
enum class CallChannelCaption {
    Unchanged,  // the label keeps its text
    ByNumber,   // "C1" for call channel 1, "C2" for call channel 2
    Call,       // "Call"
};

// What sets the models apart, in one place. Everything that differs between the radios is read
// from here, never from comparisons of model names.
struct RadioModelInfo {
    const char* name;
    RadioModelBit bit;
    const char* usualAddress;  // the CI-V address the radio leaves the factory with
    bool dialLock;             // "1650" can lock the dial (menu "Dial Lock")
    bool manualNotch2;         // "1651" and the "NF2 Level" "141A"
    bool noiseBlankerWidth;    // "NB Width" "1A050113" has its own button
    bool brightness;           // the display brightness "1419" has its slider
    bool mainSub;              // MAIN/SUB receivers instead of VFO A/B
    int preampStages;          // 1, or 2 where "160202" selects a second stage
    int banks;                 // memory banks A..E (5), or 1 for a radio without banks
    bool firstBankAtStartUp;   // "VFO A at startup" also selects bank A ("08A001")
    bool nbLevelInSetMode;     // the "NB Level" is set-mode item 72 ("1A0572"), not "1412"
    CallChannelCaption callCaption;
};

// The models the program knows, in the order of the model list.
inline constexpr std::array<RadioModelInfo, 3> KnownRadioModels{{
    {ModelIc7000, IC7000, "70", true, true, true, true, false, 1, 5, true, false,
     CallChannelCaption::ByNumber},
    {ModelIc746Pro, IC746PRO, "66", false, false, false, false, false, 1, 1, false, true,
     CallChannelCaption::Call},
    {ModelIc756ProIII, IC756PROIII, "6E", true, false, false, true, true, 2, 1, false, false,
     CallChannelCaption::Unchanged},
}};

// A model text that names none of them (a hand-edited settings file): the panel then offers the
// controls every model has, as for the IC-746PRO, and start-up still selects the first bank.
inline constexpr RadioModelInfo OtherRadioModel{
    "", IC7000, "", false, false, false, false, false, 1, 1, true, false, CallChannelCaption::Unchanged};

// The entry of a model name; nullptr for a text that names no model.
const RadioModelInfo* FindRadioModel(std::string_view name);

// The entry of a model name, or OtherRadioModel.
const RadioModelInfo& RadioModelFor(std::string_view name);

// "IC-7000", "IC-746PRO", "IC-756PROIII"; anything else counts as the IC-7000.
RadioModelBit ModelFromName(const std::string& radioModel);

// The usual address of a model ("70", "66", "6E"); empty for a text that names no model.
std::string UsualAddress(const std::string& model);

}  // namespace veldrin
