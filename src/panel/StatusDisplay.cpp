/*
 * Redraws the main window's S-meter, sliders, indicators, function buttons and preamp picture from
 * the radio status. Each change names one field, and sometimes an index for sliders and functions.
 * Only that field's controls are redrawn from the status. Fields not handled here leave the view
 * as it is.
 */
#include "panel/StatusDisplay.h"

#include <algorithm>
#include <array>

#include "panel/SliderScale.h"
#include "panel/StatusView.h"

namespace veldrin {

int LitSmeterSegments(int smeterLevel) {
    static constexpr std::array<int, 16> Lit = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12};
    // Out-of-range steps are clamped to 0 or 15; for example step 12 lights 10 segments.
    return Lit[static_cast<std::size_t>(std::clamp(smeterLevel, 0, 15))];
}

void StatusDisplay::statusChanged(const RadioStatus& status, const StatusChange& change) {
    switch (change.field) {
        case StatusField::Smeter: {
            const int lit = LitSmeterSegments(status.SmeterLevel);
            // All twelve segments are set each time, so those above the new count go dark.
            for (int k = 0; k < SmeterSegments; ++k) view_.setSmeterSegmentLit(k, k < lit);
            break;
        }
        case StatusField::Level:
            // change.index serves both as the index into levels and as the slider number; a level
            // not yet reported leaves the slider where it is.
            if (const auto level = status.levels[static_cast<std::size_t>(change.index)])
                view_.setSliderThumb(change.index, SliderThumbTop(*level), LevelPercent(*level));
            break;
        case StatusField::Transmit:
            view_.setTxVisible(status.Transmitting);
            break;
        case StatusField::SquelchOpen:
            view_.setSquelchOpenVisible(status.squelchOpen);
            break;
        case StatusField::Function: {
            const auto function = static_cast<RadioFunction>(change.index);
            // A function whose state is unknown is shown as off.
            const bool on = status.functions[static_cast<std::size_t>(change.index)].value_or(false);
            switch (function) {
                case RadioFunction::NoiseBlanker:
                    // The width button follows the blanker's own.
                    view_.setFunctionButton(FunctionButton::NBL, on);
                    view_.setFunctionButton(FunctionButton::NBW, on);
                    break;
                case RadioFunction::NoiseReduction:
                    view_.setFunctionButton(FunctionButton::NR, on);
                    break;
                case RadioFunction::AutoNotch:
                    view_.setFunctionButton(FunctionButton::ANF, on);
                    break;
                case RadioFunction::ManualNotch1:
                    view_.setFunctionButton(FunctionButton::MNF1, on);
                    break;
                case RadioFunction::ManualNotch2:
                    view_.setFunctionButton(FunctionButton::MNF2, on);
                    break;
            }
            break;
        }
        case StatusField::DialLock:
            view_.setLockVisible(status.DialLocked);
            break;
        case StatusField::Preamp:
            // No picture change until the radio has reported a preamp stage.
            if (status.preamp) view_.setPreamp(*status.preamp);
            break;
        // Other status fields have no control here.
        default:
            break;
    }
}

}  // namespace veldrin
