#include <gtest/gtest.h>

#include "control/SmeterFeed.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

using SmeterFeedTest = ProgramFixture;

TEST_F(SmeterFeedTest, SmeterSamplesFollowTheLevelAndPauseWhileTransmitting) {
    startNormally();
    RadioStatus& radio = session().statusHub().edit();
    for (int level : {0, 3, 15}) {
        radio.SmeterLevel = level;
        logic->smeterFeed().onTimerSmeterTick();
    }
    radio.Transmitting = true;
    logic->smeterFeed().onTimerSmeterTick();
    EXPECT_EQ(smeter.samples, (std::vector<double>{70, 321, 1605}));
}

TEST(SmeterSampleTest, SilenceStillLeavesATrace) {
    EXPECT_EQ(SmeterSample(1605, 0), 70);
    EXPECT_EQ(SmeterSample(1605, 1), 107);
    EXPECT_EQ(SmeterSample(1500, 15), 1500);
}

}  // namespace
}  // namespace veldrin::test
