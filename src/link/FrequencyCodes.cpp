/*
 * Turns the radio's frequency and mode data into the digit display and its indicators, and edits
 * the frequency one digit at a time. DecodeFrequency reorders the BCD bytes into ten decimal
 * digits and hands them to ConfFreqStatus, which stores FreqText and redraws ShownDigits.
 * DigitEditStep reads LastKeyCode and EditDigits from the shared DigitModel, applies the key,
 * redraws through the same ShownDigits and sends the new frequency through send_. ShownDigits[0]
 * is the 100 MHz digit, while EditDigits[0] is the 1 Hz digit, so ShownDigits[i] matches
 * EditDigits[8 - i].
 */
#include "link/FrequencyCodes.h"

#include "link/KeyCodes.h"

#include "control/Options.h"
#include "link/CommandCatalogue.h"
#include "link/DigitModel.h"
#include "link/FrameCodec.h"
#include "link/FrequencyView.h"
#include "link/LinkState.h"
#include "link/RadioState.h"

namespace veldrin {

namespace {

// Display positions 0..3 (100 MHz down to 100 kHz) may be blanked as leading zeros.
constexpr int BlankablePositions = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FrequencyDigitsFromData(const std::string& data) {
    std::string digits;
    // Shorter data yields fewer digits: "005019" skips offsets 8 and 6 and gives "195000".
    for (int start = 8; start >= 0; start -= 2)
        if (static_cast<std::size_t>(start) < data.size()) digits += data.substr(start, 2);
    return digits;
}

FrequencyCodes::FrequencyCodes(DigitModel& digits, RadioState& radio, const LinkState& link,
                               const Options& options, FrequencyView& view, SendFunction send)
    : digits_(digits), radio_(radio), link_(link), options_(options), view_(view), send_(std::move(send)) {}

void FrequencyCodes::DecodeFrequency(const std::string& data) {
    const std::string scratch = FrequencyDigitsFromData(data);
    if (!scratch.empty()) ConfFreqStatus(scratch);
}

void FrequencyCodes::ConfFreqStatus(const std::string& freqScratch) {
    // A zero frequency, or text without leading digits, leaves the display as it is.
    if (NumericValue(freqScratch) == 0) return;
    digits_.FreqText = freqScratch;
    // Character i + 2 (counting from 1) is position i: the 1 GHz digit is not shown.
    // A position without a digit there keeps what it shows.
    for (int i = 0; i < 9; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) + 1;
        if (at >= freqScratch.size() || !IsDigit(freqScratch[at])) continue;
        const int digit = freqScratch[at] - '0';
        // Only digits that changed are redrawn.
        if (digits_.ShownDigits[i] != digit) {
            digits_.ShownDigits[i] = digit;
            view_.setDigitImage(i, digit);
        }
    }
    if (options_.ShowLeadingZeros != 0) return;
    // Once a nonzero digit is met, every later position stays visible: for "0014195000" the digits
    // 0, 1, 4, 1 hide position 0 only.
    bool allZeroSoFar = true;
    for (int i = 0; i < BlankablePositions; ++i) {
        allZeroSoFar = allZeroSoFar && digits_.ShownDigits[i] == 0;
        view_.setDigitVisible(i, !allZeroSoFar);
    }
}

void FrequencyCodes::ConfMode(const std::string& modeData) {
    // Only mode bytes 00..08 with filter bytes 01..03 change the picture; the codes below are
    // stored either way.
    const bool known = modeData.size() == 4 && modeData[0] == '0' && modeData[1] >= '0' && modeData[1] <= '8' &&
                       modeData[2] == '0' && modeData[3] >= '1' && modeData[3] <= '3';
    if (known) view_.setModePicture(modeData[1] - '0');
    radio_.ModeCode = modeData.substr(0, 2);
    radio_.FilterCode = modeData.size() >= 2 ? modeData.substr(modeData.size() - 2) : modeData;
    const long long filter = NumericValue(radio_.FilterCode);
    // Exactly one indicator shows for a filter of 1..3; any other value hides all three.
    for (int k = 1; k <= 3; ++k) view_.setFilterIndicatorVisible(k, filter == k);
}

void FrequencyCodes::moveSelection(int delta) {
    int& selected = digits_.SelectedDigit;
    selected += delta;
    if (selected > 8) selected = 8;
    if (selected < 0) selected = 0;
    view_.setMarkerVisible(selected, true);
    // The previous marker is taken as selected - delta.
    view_.setMarkerVisible(selected - delta, false);
}

void FrequencyCodes::DigitEditStep() {
    if (link_.MemoryTransferActive || radio_.DialLocked) return;
    const int keyCode = digits_.LastKeyCode;
    if (keyCode == key::Left) {
        moveSelection(+1);
        return;
    }
    if (keyCode == key::Right || keyCode == key::Enter) {
        moveSelection(-1);
        return;
    }
    const int selected = digits_.SelectedDigit;
    if (selected < 0 || selected > 8) return;
    std::array<int, 10> edit = digits_.EditDigits;

    // Keys other than digits, Up and Down leave the edit unchanged, yet the current value is still
    // redrawn and sent.
    int typed = keyCode - key::Digit0;
    if (typed > 9) typed -= key::Keypad0 - key::Digit0;  // keypad 96..105 give 0..9
    if (typed >= 0 && typed <= 9)
        edit[selected] = typed;
    else if (keyCode == key::Up)
        ++edit[selected];
    else if (keyCode == key::Down)
        --edit[selected];

    // Going upward lets a carry ripple: 0999 plus one at the lowest digit becomes 1000, since each
    // next digit is checked after it is bumped.
    for (int k = 0; k < 8; ++k) {
        if (edit[k] == 10) {
            edit[k] = 0;
            ++edit[k + 1];
        } else if (edit[k] < 0) {
            edit[k] = 9;
            --edit[k + 1];
        }
    }
    // The 100 MHz digit wraps; its carry is lost.
    if (edit[8] == 10) edit[8] = 0;
    if (edit[8] < 0) edit[8] = 9;
    // Digits that are still out of range (a model never loaded) would build a wrong frequency.
    for (int k = 0; k <= 8; ++k)
        if (edit[k] < 0 || edit[k] > 9) return;
    // The model is updated only after every digit is checked.
    digits_.EditDigits = edit;

    std::string nine;
    // EditDigits 0..8 of 0,0,0,5,9,1,4,1,0 give "014195000"; the added "0" is the unshown 1 GHz
    // digit, making FreqText "0014195000".
    for (int k = 8; k >= 0; --k) nine += static_cast<char>('0' + edit[k]);
    for (int i = 0; i < 9; ++i) {
        const int digit = nine[i] - '0';
        if (digits_.ShownDigits[i] != digit) {
            digits_.ShownDigits[i] = digit;
            view_.setDigitImage(i, digit);
        }
    }
    digits_.FreqText = "0" + nine;
    if (send_) send_(cmd::SetFrequency(digits_.FreqText));

    // After a typed digit the selection moves one place towards the less significant digits.
    if (keyCode != key::Up && keyCode != key::Down && options_.AutoAdvance == 1) moveSelection(-1);
}

}  // namespace veldrin
