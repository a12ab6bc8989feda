#pragma once

#include "panel/DigitEntry.h"
#include "panel/StatusView.h"

namespace veldrin {

struct Options;
class AdjustPopup;
class RadioSession;

// The function buttons of the panel: noise blanker, noise reduction, auto and manual notches
// (left click switches, right click opens the level popup), the preamp and the IF filter. Whether
// a function is on is read from the radio status, which the session updates at once and the next
// poll corrects.
class FunctionToggles {
public:
    FunctionToggles(RadioSession& session, const Options& options, AdjustPopup& popup)
        : session_(session), options_(options), popup_(popup) {}

    // Mouse button down on picNBL, picNBW, picNR, picANF, picMNF1 or picMNF2.
    void onToggleMouseDown(FunctionButton button, MouseButton mouse);
    // Click on imgPamp: the next preamp stage of the model's cycle.
    void onPreampClick();
    // Click on PicFilter(filter), the indicator of the current filter 1..3: the next filter.
    void onFilterClick(int filter);

private:
    RadioSession& session_;
    const Options& options_;
    AdjustPopup& popup_;
};

}  // namespace veldrin
