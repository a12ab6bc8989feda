/*
 * Each Timer2 tick reads the clock once, then shows the local time and the UTC time shifted by the
 * configured offset, both as hh:mm.
 */
#include "control/ClockDisplay.h"

#include "control/ClockText.h"
#include "control/ClockView.h"
#include "platform/Clock.h"
#include "settings/Options.h"

namespace veldrin {

void ClockDisplay::onTimer2Tick() {
    const LocalDateTime now = clock_.now();
    view_.setLocalTime(HourMinuteText(now));
    view_.setUtcTime(UtcClockText(now, options_.UtcOffset));
}

}  // namespace veldrin
