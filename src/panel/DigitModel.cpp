#include "panel/DigitModel.h"

namespace veldrin {

bool LoadEditDigits(DigitModel& model) {
    const std::string& text = model.FreqText;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // All ten places are read; a shorter text has no digit for some of them.
    if (!text.empty() && text.size() < 10) return false;
    std::array<int, 10> digits{};
    // Read from the right end: the last character is the 1 Hz digit.
    for (std::size_t i = 0; i < digits.size() && i < text.size(); ++i)
        digits[i] = text[text.size() - 1 - i] - '0';
    model.EditDigits = digits;
    model.EditDigitsLoaded = true;
    return true;
}

}  // namespace veldrin
