/*
 * Holds the checks shared by the setup panel and start-up. They filter typed text for the CI-V
 * address and MaxMem fields and decide whether an address is usable. They also turn stored Step,
 * MaxMem and TunePower text into numbers, falling back to fixed defaults when the text means
 * nothing usable.
 */
#include "settings/SetupRules.h"

#include <cctype>

#include "settings/ProgramSettings.h"

namespace veldrin {

// Other characters are skipped rather than ending the scan, and scanning stops after two kept
// digits: "7g0z1" gives "70".
std::string CleanAddressText(const std::string& typed) {
    std::string clean;
    for (char c : typed) {
        if (clean.size() == 2) break;
        if (std::isxdigit(static_cast<unsigned char>(c)))
            clean += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return clean;
}

bool IsCompleteAddress(const std::string& text) {
    return text.size() == 2 && std::isxdigit(static_cast<unsigned char>(text[0])) &&
           std::isxdigit(static_cast<unsigned char>(text[1]));
}

std::string ReservedAddressReason(const std::string& address) {
    if (address == "E0") return "E0 is the controller's own address";
    if (address == "FD") return "FD ends every frame; no radio has it";
    if (address == "FE") return "FE starts every frame; no radio has it";
    return {};
}

bool IsUsableAddress(const std::string& text) {
    return IsCompleteAddress(text) && ReservedAddressReason(text).empty();
}

// Non-digits are dropped and the rest is cut to two digits: "1a2b3" gives "12".
std::string CleanMaxMemText(const std::string& typed) {
    std::string clean;
    for (char c : typed) {
        if (clean.size() == 2) break;
        if (std::isdigit(static_cast<unsigned char>(c))) clean += c;
    }
    return clean;
}

// Empty text, "0" or a negative gives LeadingNumber 0 and so 99; stored text such as "150", which
// the field could not produce, also gives 99.
int ChannelsPerBank(const std::string& maxMemText) {
    const int count = LeadingNumber(maxMemText);
    if (count <= 0 || count > DefaultChannelsPerBank) return DefaultChannelsPerBank;
    return count;
}

// "3x" gives 3; "0", "5" or empty text give 2.
int TuneStepFromSetting(const std::string& stepText) {
    const int step = LeadingNumber(stepText);
    return step >= 1 && step <= 4 ? step : 2;
}

std::string StepCaptionFor(int tuneStep) {
    // Step 2 and every value outside 1..4 give "10 Hz".
    switch (tuneStep) {
        case 1:
            return "1 Hz";
        case 3:
            return "100 Hz";
        case 4:
            return "1 KHz";
        default:
            return "10 Hz";
    }
}

std::string TunePowerPercentFrom(const std::string& tunePowerText) {
    // Checked as a number before anything converts it: the stored text may be any text.
    const std::string firstTwo = tunePowerText.substr(0, 2);
    // The first character must be a digit, so "-5", "ab" and "" all give "10".
    if (firstTwo.empty() || !std::isdigit(static_cast<unsigned char>(firstTwo[0])))
        return std::to_string(DefaultTunePowerPercent);
    const int percent = LeadingNumber(firstTwo);
    // "00%" reads as 0 and also falls back to "10".
    return percent >= 1 ? std::to_string(percent) : std::to_string(DefaultTunePowerPercent);
}

}  // namespace veldrin
