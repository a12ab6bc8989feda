#include "panel/FunctionToggles.h"

#include "link/RadioModels.h"
#include "panel/AdjustPopup.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

struct ToggleInfo {
    bool switches;           // a left click switches the function
    RadioFunction function;  // what it switches
    bool closesPopup;        // switching closes an open level popup
    const char* slideItem;   // the level a right click adjusts; nullptr for none
};

ToggleInfo InfoFor(FunctionButton button) {
    switch (button) {
        case FunctionButton::NBL:
            return {true, RadioFunction::NoiseBlanker, true, "NB Level"};
        case FunctionButton::NBW:
            return {false, RadioFunction::NoiseBlanker, false, "NB Width"};
        case FunctionButton::NR:
            return {true, RadioFunction::NoiseReduction, true, "NR Level"};
        case FunctionButton::MNF1:
            return {true, RadioFunction::ManualNotch1, true, "NF1 Level"};
        case FunctionButton::MNF2:
            return {true, RadioFunction::ManualNotch2, true, "NF2 Level"};
        case FunctionButton::ANF:
            break;
    }
    return {true, RadioFunction::AutoNotch, false, nullptr};
}

}  // namespace

void FunctionToggles::onToggleMouseDown(FunctionButton button, MouseButton mouse) {
    const ToggleInfo info = InfoFor(button);
    if (mouse == MouseButton::Left && info.switches) {
        // Before the radio's first report a function counts as off, so the first click switches it on.
        const bool on = session_.status().function(info.function).value_or(false);
        session_.setFunction(info.function, !on);
        if (info.closesPopup) popup_.close();
    } else if (mouse == MouseButton::Right && info.slideItem) {
        popup_.open(info.slideItem);
    }
}

void FunctionToggles::onPreampClick() {
    const std::optional<int> stage = session_.status().preamp;
    if (RadioModelFor(options_.RadioModel).preampStages == 2) {
        // off -> 1 -> 2 -> off; before the first report nothing happens.
        if (stage) session_.setPreamp((*stage + 1) % 3);
        return;
    }
    session_.setPreamp(stage == 1 ? 0 : 1);
}

void FunctionToggles::onFilterClick(int filter) {
    if (filter < 1 || filter > 3) return;
    session_.selectFilter(filter % 3 + 1);
}

}  // namespace veldrin
