#pragma once

#include <array>
#include <string>

namespace veldrin {

// The frequency display's digits and the digit being edited.
struct DigitModel {
    // Frequency in Hz as decimal digits, 1 GHz digit first ("0014195000"); empty until the first reply.
    std::string FreqText;
    // Digit drawn at display position i: 0 is the 100 MHz digit, 8 the 1 Hz digit.
    std::array<int, 9> ShownDigits{};
    // Digits by power of ten: 0 is the 1 Hz digit, 8 the 100 MHz digit, 9 the 1 GHz digit.
    std::array<int, 10> EditDigits{};
    // Power of ten being edited (0..8); display position 8 - SelectedDigit.
    int SelectedDigit = 0;
    // The editing action as a Windows virtual-key number (13, 37..40, 48..57, 96..105).
    int LastKeyCode = 0;
    // True once EditDigits has been loaded from FreqText; the mouse wheel waits for that.
    bool EditDigitsLoaded = false;
};

// Loads EditDigits from FreqText, its last character giving index 0; ten zeros when FreqText is
// empty. Returns false, leaving EditDigits as they were, when FreqText holds anything but digits:
// the caller then stops without sending.
bool LoadEditDigits(DigitModel& model);

}  // namespace veldrin
