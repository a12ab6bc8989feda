// The function buttons, the preamp and filter cycles, and the software tune with its stop at exit.
#include <gtest/gtest.h>

#include "panel/FunctionToggles.h"
#include "panel/SoftwareTune.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

class FunctionTogglesTest : public PanelControlsFixture {
protected:
    // Reaches the FunctionToggles owned by the program logic that start() built.
    FunctionToggles& toggles() { return logic->functionToggles(); }
    // Reads the picture index the status view holds for the button, indexed by the enum's numeric
    // value.
    int shown(FunctionButton b) const { return statusView.button[static_cast<std::size_t>(b)]; }
};

TEST_F(FunctionTogglesTest, LeftClickSwitchesFromTheReportedState) {
    start("IC-7000");
    const struct {
        FunctionButton button;
        const char* query;
        const char* reported;  // nullptr: before the first report
        const char* sent;
    } cases[] = {
        {FunctionButton::NBL, "1622", nullptr, "162201"}, {FunctionButton::NBL, "1622", "01", "162200"},
        {FunctionButton::NBL, "1622", "00", "162201"},    {FunctionButton::NR, "1640", "01", "164000"},
        {FunctionButton::ANF, "1641", "00", "164101"},    {FunctionButton::MNF1, "1648", "01", "164800"},
        {FunctionButton::MNF2, "1651", "00", "165101"},
    };
    // Each click sends the query code plus the state opposite to the latest report: 01 becomes 00
    // and 00 becomes 01. Before any report it sends 01.
    for (const auto& c : cases) {
        if (c.reported) radioSays(c.query, c.reported);
        toggles().onToggleMouseDown(c.button, MouseButton::Left);
        EXPECT_EQ(sent(), Commands{c.sent}) << c.query << " " << (c.reported ? c.reported : "-");
    }
    // Width button: a left click does nothing.
    toggles().onToggleMouseDown(FunctionButton::NBW, MouseButton::Left);
    EXPECT_EQ(sent(), Commands{});
}

// Turning the noise blanker off sets both the NBL and NBW pictures to 0 right away and closes the
// NB Level popup. A later report of 01 sets both back to 1.
TEST_F(FunctionTogglesTest, NoiseBlankerOffShowsBothOffPicturesAtOnceAndTheNextPollCorrects) {
    start("IC-7000");
    radioSays("1622", "01");
    logic->adjustPopup().open("NB Level");
    toggles().onToggleMouseDown(FunctionButton::NBL, MouseButton::Left);
    EXPECT_EQ(sent(), Commands{"162200"});
    EXPECT_EQ(shown(FunctionButton::NBL), 0);
    EXPECT_EQ(shown(FunctionButton::NBW), 0);
    EXPECT_FALSE(adjustView.open);
    // The radio refused: the next report puts the pictures back.
    radioSays("1622", "01");
    EXPECT_EQ(shown(FunctionButton::NBL), 1);
    EXPECT_EQ(shown(FunctionButton::NBW), 1);
}

// IC-746PRO toggles 00 and 01 and sends 01 when nothing has been reported. IC-756PROIII cycles 00,
// 01, 02 and back to 00, and with no report it sends nothing and leaves the picture as it was.
TEST_F(FunctionTogglesTest, PreampCyclesPerModel) {
    const struct {
        const char* model;
        const char* reported;  // nullptr: before the first report
        Commands sent;
        int shown;  // -1: unchanged
    } cases[] = {
        {"IC-746PRO", "00", {"160201"}, 1},    {"IC-746PRO", "01", {"160200"}, 0},
        {"IC-746PRO", nullptr, {"160201"}, 1}, {"IC-756PROIII", "00", {"160201"}, 1},
        {"IC-756PROIII", "01", {"160202"}, 2}, {"IC-756PROIII", "02", {"160200"}, 0},
        {"IC-756PROIII", nullptr, {}, -1},
    };
    for (const auto& c : cases) {
        // Resets the picture before start-up, so before records only what start-up and the report
        // left.
        statusView.preamp = -1;
        start(c.model);
        if (c.reported) radioSays("1602", c.reported);
        const int before = statusView.preamp;
        toggles().onPreampClick();
        EXPECT_EQ(sent(), c.sent) << c.model << " " << (c.reported ? c.reported : "-");
        EXPECT_EQ(statusView.preamp, c.shown == -1 ? before : c.shown) << c.model;
    }
}

TEST_F(FunctionTogglesTest, FilterClickAsksForTheNextFilterOfTheMode) {
    start("IC-7000");
    // The click sends 01 followed by the mode and the next filter. With mode 01 on filter 3, that
    // wraps to 1, giving 010101; with mode 00 on filter 1, it gives 010002.
    radioSays("04", "0103");  // USB, filter 3
    toggles().onFilterClick(3);
    EXPECT_EQ(sent(), Commands{"010101"});
    radioSays("04", "0001");
    toggles().onFilterClick(1);
    EXPECT_EQ(sent(), Commands{"010002"});
}

TEST(TuneLevel, PercentTimes255HalvesUpwards) {
    const struct {
        const char* percent;
        int level;
    } cases[] = {{"10", 26}, {"20", 51}, {"30", 77}, {"40", 102}, {"50", 127}, {"75", 191}};
    for (const auto& c : cases) EXPECT_EQ(TuneLevel(c.percent), c.level) << c.percent;
}

class SoftwareTuneTest : public PanelControlsFixture {
protected:
    // The stored 50% tune power, the reported power 0128 and CW with filter 1 are the values that
    // stopping the tune must restore.
    void SetUp() override {
        start("IC-7000", {{"TunePower", "50%"}});
        radioSays("140A", "0128");
        radioSays("04", "0301");  // CW, filter 1
    }
    SoftwareTune& tune() { return logic->softwareTune(); }
};

TEST_F(SoftwareTuneTest, StartsAtTunePowerInAmAndEscPutsPowerAndModeBack) {
    tune().onMainWindowKeyDown(27);  // Esc without a tune: nothing
    EXPECT_EQ(sent(), Commands{});

    // Starting sends the tune power 127, then mode 02 with filter 02, then 1C0001. Stopping undoes
    // these in reverse order: 1C0000 first, then power 0128, then mode 03.
    tune().onTuneDoubleClick();
    EXPECT_EQ(sent(), (Commands{"140A0127", "060202", "1C0001"}));
    EXPECT_TRUE(tune().TuneActive());
    EXPECT_EQ(statusView.tunePicture, 1);

    tune().onMainWindowKeyDown(13);  // other keys do nothing
    EXPECT_EQ(sent(), Commands{});
    tune().onMainWindowKeyDown(27);
    EXPECT_EQ(sent(), (Commands{"1C0000", "140A0128", "0603"}));
    EXPECT_FALSE(tune().TuneActive());
    EXPECT_EQ(statusView.tunePicture, 0);

    // A double-click stops it as well.
    tune().onTuneDoubleClick();
    // Discards the start commands of the second tune, so only the stop commands are compared.
    sent();
    tune().onTuneDoubleClick();
    EXPECT_EQ(sent(), (Commands{"1C0000", "140A0128", "0603"}));
}

TEST_F(SoftwareTuneTest, ExitStopsARunningTuneBeforeThePortCloses) {
    tune().onTuneDoubleClick();
    sent();
    logic->shutdown().onExit();
    ASSERT_EQ(port.closedAfter.size(), 1u);
    // closedAfter holds one entry, 3, which matches the three stop commands written before the
    // port closed.
    ASSERT_EQ(port.closedAfter[0], 3u);
    EXPECT_EQ(port.commands, (Commands{"1C0000", "140A0128", "0603"}));
    EXPECT_FALSE(tune().TuneActive());
    // The window's closing then finds nothing more to stop.
    logic->shutdown().onUnload();
    EXPECT_EQ(port.commands.size(), 3u);
    EXPECT_EQ(view.unloads, 1);
}

TEST_F(SoftwareTuneTest, TheCloseBoxStopsARunningTuneToo) {
    tune().onTuneDoubleClick();
    sent();
    // Closing the window through onUnload alone also stops the running tune, with the same three
    // commands as Esc.
    logic->shutdown().onUnload();
    EXPECT_EQ(sent(), (Commands{"1C0000", "140A0128", "0603"}));
    EXPECT_EQ(view.unloads, 1);
    // Without a tune, closing sends nothing.
    logic->shutdown().onExit();
    EXPECT_EQ(sent(), Commands{});
}

}  // namespace
}  // namespace veldrin::test
