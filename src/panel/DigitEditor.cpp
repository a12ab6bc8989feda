#include "panel/DigitEditor.h"

#include <array>
#include <string>

#include "panel/DigitModel.h"
#include "panel/FrequencyView.h"
#include "panel/KeyCodes.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

DigitEditor::DigitEditor(DigitModel& digits, const Options& options, FrequencyView& view,
                         RadioSession& session)
    : digits_(digits), options_(options), view_(view), session_(session) {}

void DigitEditor::moveSelection(int delta) {
    int& selected = digits_.SelectedDigit;
    selected += delta;
    if (selected > 8) selected = 8;
    if (selected < 0) selected = 0;
    view_.setMarkerVisible(selected, true);
    view_.setMarkerVisible(selected - delta, false);
}

void DigitEditor::DigitEditStep() {
    if (session_.link().MemoryTransferActive || session_.status().DialLocked) return;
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

    int typed = keyCode - key::Digit0;
    if (typed > 9) typed -= key::Keypad0 - key::Digit0;  // keypad 96..105 give 0..9
    if (typed >= 0 && typed <= 9)
        edit[static_cast<std::size_t>(selected)] = typed;
    else if (keyCode == key::Up)
        ++edit[static_cast<std::size_t>(selected)];
    else if (keyCode == key::Down)
        --edit[static_cast<std::size_t>(selected)];

    for (std::size_t k = 0; k < 8; ++k) {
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
    for (std::size_t k = 0; k <= 8; ++k)
        if (edit[k] < 0 || edit[k] > 9) return;
    digits_.EditDigits = edit;

    std::uint64_t hz = 0;
    for (int k = 8; k >= 0; --k) hz = hz * 10 + static_cast<std::uint64_t>(edit[static_cast<std::size_t>(k)]);
    for (std::size_t i = 0; i < 9; ++i) {
        const int digit = edit[8 - i];
        if (digits_.ShownDigits[i] != digit) {
            digits_.ShownDigits[i] = digit;
            view_.setDigitImage(static_cast<int>(i), digit);
        }
    }
    // "0" and the nine edited digits: the 1 GHz digit is never edited.
    std::string text(10, '0');
    for (std::size_t k = 0; k <= 8; ++k) text[9 - k] = static_cast<char>('0' + edit[k]);
    digits_.FreqText = text;
    session_.setFrequency(hz);

    if (keyCode != key::Up && keyCode != key::Down && options_.AutoAdvance == 1) moveSelection(-1);
}

}  // namespace veldrin
