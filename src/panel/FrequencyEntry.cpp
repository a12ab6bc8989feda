/*
 * Splits the string FreqToEdit into MHz, kHz and Hz boxes when the entry opens, rejects a box
 * whose text holds any non-digit by refilling it from FreqToEdit, moves focus on Enter or at a
 * box's second character, and on close joins the boxes back into EnteredFreq. The filling_ flag
 * marks the entry's own writes to the boxes so that onBoxChanged ignores them.
 */
#include "panel/FrequencyEntry.h"

#include "panel/PickerResults.h"

namespace veldrin {

namespace {

constexpr int KeyEnter = 13;

bool OnlyDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string ThreeDigits(const std::string& text) {
    // Pads on the left to three digits, so "5" becomes "005"; text of three or more characters is
    // kept as it is.
    return text.size() >= 3 ? text : std::string(3 - text.size(), '0') + text;
}

// The numeric value of a box without leading zeros; empty for 0.
std::string WithoutLeadingZeros(const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void FrequencyEntry::onOpen() { fillFromFreqToEdit(); }

void FrequencyEntry::fillFromFreqToEdit() {
    const std::string& f = results_.FreqToEdit;
    const std::size_t n = f.size();
    filling_ = true;
    // The last three characters go to Hz, the three before them to kHz and the rest to MHz:
    // "145500000" gives 145, 500 and 000.
    view_.setBoxText(FreqBox::Hz, n <= 3 ? f : f.substr(n - 3));
    if (n > 3) view_.setBoxText(FreqBox::Khz, n <= 6 ? f.substr(0, n - 3) : f.substr(n - 6, 3));
    if (n > 6) view_.setBoxText(FreqBox::Mhz, f.substr(0, n - 6));
    filling_ = false;
}

void FrequencyEntry::onBoxChanged(FreqBox box) {
    if (filling_) return;
    if (OnlyDigits(view_.boxText(box))) return;
    view_.messageBox(OnlyNumbersMessage);
    filling_ = true;
    // The rejected box is emptied first because fillFromFreqToEdit writes only the boxes that
    // FreqToEdit is long enough to reach.
    view_.setBoxText(box, "");
    filling_ = false;
    fillFromFreqToEdit();
}

void FrequencyEntry::onKeyPress(FreqBox box, int keyAscii) {
    const bool enter = keyAscii == KeyEnter;
    switch (box) {
        case FreqBox::Mhz:
            if (enter || view_.boxText(box).size() == 2) view_.focusBox(FreqBox::Khz);
            break;
        case FreqBox::Khz:
            if (enter || view_.boxText(box).size() == 2) view_.focusBox(FreqBox::Hz);
            break;
        case FreqBox::Hz:
            if (enter) view_.closeWindow();
            break;
    }
}

void FrequencyEntry::onClose() {
    const std::string khz = ThreeDigits(view_.boxText(FreqBox::Khz));
    const std::string hz = ThreeDigits(view_.boxText(FreqBox::Hz));
    const std::string mhz = WithoutLeadingZeros(view_.boxText(FreqBox::Mhz));
    const std::string entered = mhz + khz + hz;
    // All boxes empty or zero: the frequency the entry started from.
    results_.EnteredFreq = WithoutLeadingZeros(entered).empty() ? results_.FreqToEdit : entered;
}

}  // namespace veldrin
