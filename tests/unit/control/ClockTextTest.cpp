/*
 * Checks the UTC clock text made from a local time and an hour offset, alone and as the display's
 * second timer shows it.
 */
#include <gtest/gtest.h>

#include "control/ClockText.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

TEST(ClockTextTest, UtcClockWrapsAroundMidnight) {
    struct Case {
        int hour, minute;
        const char* offset;
        const char* utc;
    };
    // The offset is added in hours and wrapped into the day: 20:00 plus 5.5 gives 01:30, and 7:03
    // plus 99999999999 (15 past a multiple of 24) gives 22:03; an empty or unreadable offset
    // changes nothing.
    for (const Case& c :
         {Case{0, 10, "-0.5", "23:40"}, Case{0, 10, "", "00:10"}, Case{20, 0, "5.5", "01:30"},
          Case{13, 5, "12", "01:05"}, Case{11, 59, "-12", "23:59"}, Case{9, 0, "abc", "09:00"},
          Case{23, 45, "0.5", "00:15"}, Case{7, 3, "99999999999", "22:03"}}) {
        LocalDateTime t;
        t.hour = c.hour;
        t.minute = c.minute;
        EXPECT_EQ(UtcClockText(t, c.offset), c.utc) << c.offset;
    }
}

using ClockDisplayTest = ProgramFixture;

TEST_F(ClockDisplayTest, Timer2ShowsLocalTimeAndUtc) {
    startNormally();
    setup().onUtcChosen("-0.5");
    logic->clockDisplay().onTimer2Tick();
    EXPECT_EQ(view.localTime, "00:10");
    EXPECT_EQ(view.utcTime, "23:40");
}

}  // namespace
}  // namespace veldrin::test
