// The five level sliders: track clicks, thumb drags, the polling timer around a drag.
#include <gtest/gtest.h>

#include "panel/LevelSliders.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

TEST(LevelAtThumbTop, HalvesUpwardsAndAlwaysInsideTheRadiosScale) {
    const struct {
        int top, level;
    } cases[] = {{0, 255}, {435, 128}, {615, 75}, {870, 0}, {2, 254}, {-45, 255}, {900, 0}};
    for (const auto& c : cases) EXPECT_EQ(LevelAtThumbTop(c.top), c.level) << c.top;
}

class LevelSlidersTest : public PanelControlsFixture {
protected:
    void SetUp() override { start("IC-7000"); }
    LevelSliders& sliders() { return logic->levelSliders(); }
};

TEST_F(LevelSlidersTest, TrackClickMovesTheThumbOnePixelTowardsThePointer) {
    radioSays("1403", "0079");  // squelch: thumb top 600
    ASSERT_EQ(sliders().thumbTop(1), 600);
    const int startsBefore = timer1.starts, stopsBefore = timer1.stops;
    sliders().onTrackMouseDown(1, MouseButton::Left, 900);
    EXPECT_EQ(sent(), Commands{"14030075"});
    EXPECT_EQ(sliders().thumbTop(1), 615);
    EXPECT_EQ(statusView.thumb[1].top, 615);
    sliders().onTrackMouseDown(1, MouseButton::Left, 100);
    EXPECT_EQ(sent(), Commands{"14030079"});
    EXPECT_EQ(sliders().thumbTop(1), 600);
    sliders().onTrackMouseDown(1, MouseButton::Right, 100);
    EXPECT_EQ(sent(), Commands{});
    // A track click leaves the polling timer alone.
    EXPECT_EQ(timer1.starts, startsBefore);
    EXPECT_EQ(timer1.stops, stopsBefore);
}

TEST_F(LevelSlidersTest, DragSendsTheLevelWithPollingStoppedThenStartedAgain) {
    const int stopsBefore = timer1.stops, startsBefore = timer1.starts;
    // The AF thumb starts at 840; the pointer 405 twips above its top pulls the top to 435.
    sliders().onThumbMouseMove(0, 1, -405);
    EXPECT_EQ(sent(), Commands{"14010128"});
    EXPECT_EQ(sliders().thumbTop(0), 435);
    EXPECT_EQ(statusView.thumb[0].top, 435);
    EXPECT_EQ(timer1.stops, stopsBefore + 1);
    EXPECT_EQ(timer1.starts, startsBefore + 1);
    EXPECT_TRUE(timer1.active);

    // Beyond the top the level stays 0255 and the thumb rests at 2; beyond the bottom 0000 at 870.
    sliders().onThumbMouseMove(0, 1, -1000);
    EXPECT_EQ(sent(), Commands{"14010255"});
    EXPECT_EQ(sliders().thumbTop(0), 2);
    sliders().onThumbMouseMove(0, 1, 2000);
    EXPECT_EQ(sent(), Commands{"14010000"});
    EXPECT_EQ(sliders().thumbTop(0), 870);
    EXPECT_EQ(statusView.thumb[0].top, 870);
}

TEST_F(LevelSlidersTest, HoverSendsNothingButStartsPollingAgain) {
    session().stopPolling();
    sliders().onThumbMouseMove(2, 0, 50);
    sliders().onThumbMouseMove(2, 2, 50);  // right button
    EXPECT_EQ(sent(), Commands{});
    EXPECT_EQ(sliders().thumbTop(2), 840);
    EXPECT_TRUE(timer1.active);
}

TEST_F(LevelSlidersTest, ThumbsFollowTheRadiosLevelsBetweenDrags) {
    radioSays("140A", "0255");
    EXPECT_EQ(sliders().thumbTop(2), 0);
    sliders().onThumbMouseMove(2, 1, 15);
    EXPECT_EQ(sent(), Commands{"140A0251"});
    radioSays("1419", "0000");
    sliders().onTrackMouseDown(4, MouseButton::Left, 0);
    EXPECT_EQ(sent(), Commands{"14190004"});
}

}  // namespace
}  // namespace veldrin::test
