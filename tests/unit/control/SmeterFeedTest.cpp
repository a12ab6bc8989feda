/*
 * Checks that each S-meter timer tick turns the radio's SmeterLevel into a sample in the S-meter
 * graph history, and that a tick while Transmitting is set adds none. It also checks that
 * SmeterSample scales a level against a full height.
 */
#include <gtest/gtest.h>

#include "control/SmeterFeed.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

using SmeterFeedTest = ProgramFixture;

TEST_F(SmeterFeedTest, SmeterSamplesFollowTheLevelAndPauseWhileTransmitting) {
    startNormally();
    // edit() gives write access to the RadioStatus that the feed reads on each tick.
    RadioStatus& radio = session().statusHub().edit();
    for (int level : {0, 3, 15}) {
        radio.SmeterLevel = level;
        logic->smeterFeed().onTimerSmeterTick();
    }
    radio.Transmitting = true;
    logic->smeterFeed().onTimerSmeterTick();
    // Three samples in the S-meter history, side by side from x = 7000; none while transmitting.
    const SmeterHistory& history = logic->smeterGraph().history();
    std::vector<std::string> heights;
    // Cells sit 10 apart from x = 7000. The fourth, at 7030, stays empty because the transmitting
    // tick added no sample.
    for (int x = 7000; x <= 7030; x += 10) heights.push_back(history.cell(x, SmeterHistory::Height));
    EXPECT_EQ(heights, (std::vector<std::string>{"70", "321", "1605", ""}));
}

TEST(SmeterSampleTest, SilenceStillLeavesATrace) {
    // Traced: level 15 gives the full 1500, and level 1 gives 1605/15 = 107, just as level 3 gives
    // 321 in the feed test. Level 0, though, gives 70 rather than 0.
    EXPECT_EQ(SmeterSample(1605, 0), 70);
    EXPECT_EQ(SmeterSample(1605, 1), 107);
    EXPECT_EQ(SmeterSample(1500, 15), 1500);
}

}  // namespace
}  // namespace veldrin::test
