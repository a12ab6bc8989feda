#include <set>

#include "control/ClockText.h"
#include "control/PollingCycle.h"
#include "link/LinkState.h"
#include "unit/control/ControllerFixture.h"

namespace veldrin::test {
namespace {

using PollingTest = ControllerFixture;

TEST_F(PollingTest, FirstTicksFollowTheFastAndSlowCycles) {
    startNormally();
    const std::vector<std::string> ticks = tickCommands(49);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "04"},        {2, "03"},         {3, "1502+1401"}, {4, "04+1403"},   {5, "03+140A"},
        {6, "1502+1C00"}, {7, "04+1501"},    {8, "03+1402"},   {9, "1502+1622"}, {10, "04+1640"},
        {11, "03+1641"},  {12, "1502+1648"}, {13, "04+1651"},  {14, "03+1650"},  {15, "1502+1602"},
        {16, "04+1419"},  {17, "03"},        {18, "1502"},     {19, "04+1401"},  {48, "1502+1419"},
        {49, "04"}};
    for (const auto& [tick, commands] : expected) EXPECT_EQ(ticks[tick - 1], commands) << "tick " << tick;
}

TEST_F(PollingTest, FourthFailureOnTheFastCommandEndsTheTick) {
    startNormally();
    port.silentFor = {"04", "03", "1502"};
    const std::vector<std::string> ticks = tickCommands(4);

    // Failures 1..3 on ticks 1..3 ("1401" is answered); the fourth is tick 4's "04".
    EXPECT_EQ(ticks[3], "04");  // no "1403"
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(controller->linkState().RadioPresent);
    EXPECT_EQ(controller->linkState().NoReplyCount, 0);
    EXPECT_EQ(view.message, " No Transceiver ");
    EXPECT_TRUE(controller->setupPanelShown());
}

TEST_F(PollingTest, TickWhileLinkHaltedStopsPollingAndTogglesThePanel) {
    startNormally();
    controller->linkState().LinkHalted = true;
    EXPECT_TRUE(tickCommands(1)[0].empty());
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(controller->setupPanelShown());
}

TEST_F(PollingTest, SaveResetRestartsTheCountersAtZero) {
    startNormally();
    tickCommands(5);
    controller->onSaveResetClick();
    port.commands.clear();
    EXPECT_EQ(tickCommands(3), (std::vector<std::string>{"04", "03", "1502+1401"}));
}

TEST_F(PollingTest, PollingResumedByComPropertiesAfterAFailedS_meterPollStillCycles) {
    startNormally();
    port.silentFor = {"1502"};
    tickCommands(12);  // the fourth failure is tick 12's "1502": the tick ends before slot 3 is reset
    ASSERT_FALSE(timer1.active);
    EXPECT_EQ(controller->fastPollSlot(), 3);

    controller->onComPropertiesClick();
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(view.propertiesDialogs, std::vector<std::string>{"/dev/ttyUSB0"});
    port.silentFor.clear();
    port.commands.clear();
    EXPECT_EQ(tickCommands(3), (std::vector<std::string>{"04+1651", "03+1650", "1502+1602"}));
}

// The polling cycle alone, with a radio that vanishes on chosen commands.
class PollingCycleTest : public ::testing::Test {
protected:
    LinkState link;
    FakeTimer timer1;
    std::vector<std::string> sent;
    std::set<std::size_t> vanishOnSend;  // 1-based numbers of the sends during which the radio vanishes
    int setupClicks = 0;
    PollingCycle cycle{link, timer1,
                       [this](const std::string& command) {
                           sent.push_back(command);
                           if (vanishOnSend.count(sent.size())) link.RadioPresent = false;
                       },
                       [this] { ++setupClicks; }};

    void SetUp() override { link.RadioPresent = true; }

    std::vector<std::string> ticks(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            const std::size_t before = sent.size();
            cycle.onTimer1Tick();
            std::string joined;
            for (std::size_t k = before; k < sent.size(); ++k)
                joined += (joined.empty() ? "" : "+") + sent[k];
            out.push_back(joined);
        }
        return out;
    }
};

TEST_F(PollingCycleTest, CounterLeftOnItsLastSlotStartsAgainAtSlotOne) {
    struct Case {
        const char* name;
        int ticksBefore;                // ticks run before the tick on which the radio vanishes
        int fastLeft, slowLeft;         // counters that tick leaves
        std::vector<std::string> next;  // the following ticks
    };
    const std::vector<Case> cases = {
        // Tick 3 ends after "1502": the fast counter stays on 3.
        {"fast", 2, 3, 3, {"04+1403", "03+140A", "1502+1C00"}},
        // Tick 16 ends after "04": the slow counter stays on 16 and "1419" was not sent.
        {"slow", 15, 1, 16, {"03", "1502", "04+1401"}},
    };
    for (const Case& c : cases) {
        sent.clear();
        cycle.resetSlots();
        ticks(c.ticksBefore);
        vanishOnSend = {sent.size() + 1};
        ticks(1);
        EXPECT_TRUE(link.RadioPresent) << c.name;
        EXPECT_EQ(cycle.FastPollSlot(), c.fastLeft) << c.name;
        EXPECT_EQ(cycle.SlowPollSlot(), c.slowLeft) << c.name;
        vanishOnSend.clear();
        EXPECT_EQ(ticks(3), c.next) << c.name;
        // Both cycles keep sending: within one full round every query goes out again.
        const std::size_t before = sent.size();
        ticks(48);
        std::set<std::string> round(sent.begin() + static_cast<long>(before), sent.end());
        EXPECT_EQ(round.size(), 17u) << c.name;
    }
}

TEST_F(PollingCycleTest, RadioVanishingOnTheSlowCommandEndsTheTickAfterIt) {
    ticks(2);
    vanishOnSend = {sent.size() + 2};  // the "1401" of tick 3
    EXPECT_EQ(ticks(1)[0], "1502+1401");
    EXPECT_TRUE(link.RadioPresent);
    EXPECT_EQ(cycle.FastPollSlot(), 0);
    EXPECT_EQ(cycle.SlowPollSlot(), 3);
}

TEST_F(PollingCycleTest, NoRadioTestAfterTheBrightnessQuery) {
    ticks(15);
    vanishOnSend = {sent.size() + 2};  // "1419" of tick 16
    ticks(1);
    EXPECT_FALSE(link.RadioPresent);  // left for the next command's test
    EXPECT_EQ(cycle.SlowPollSlot(), 0);
}

TEST(ClockTextTest, UtcClockWrapsAroundMidnight) {
    struct Case {
        int hour, minute;
        const char* offset;
        const char* utc;
    };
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

TEST_F(PollingTest, Timer2ShowsLocalTimeAndUtc) {
    startNormally();
    controller->onUtcChosen("-0.5");
    controller->onTimer2Tick();
    EXPECT_EQ(view.localTime, "00:10");
    EXPECT_EQ(view.utcTime, "23:40");
}

TEST_F(PollingTest, SmeterSamplesFollowTheLevelAndPauseWhileTransmitting) {
    startNormally();
    RadioState& radio = controller->radioState();
    for (int level : {0, 3, 15}) {
        radio.SmeterLevel = level;
        controller->onTimerSmeterTick();
    }
    radio.Transmitting = true;
    controller->onTimerSmeterTick();
    EXPECT_EQ(smeter.samples, (std::vector<double>{70, 321, 1605}));
}

}  // namespace
}  // namespace veldrin::test
