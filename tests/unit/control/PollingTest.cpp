#include "link/LinkState.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

using PollingTest = ProgramFixture;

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

TEST_F(PollingTest, FourthFailureInARowOnTheFastCommandEndsTheTick) {
    startNormally();
    // Tick 3's "1502" is answered; "1401", "04", "1403" and tick 5's "03" are not.
    port.silentFor = {"04", "03", "1401", "1403"};
    const std::vector<std::string> ticks = tickCommands(5);
    EXPECT_EQ(ticks[4], "03");  // no "140A"
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(linkState().RadioPresent);
    EXPECT_EQ(linkState().NoReplyCount, 0);
    EXPECT_EQ(view.message, " No Transceiver ");
    EXPECT_TRUE(setup().shown());
}

TEST_F(PollingTest, ARadioSilentToSomeQueriesIsStillFollowed) {
    startNormally();
    // A radio that ignores (rather than refuses) the queries it lacks: each failure is followed
    // by an answer, so polling goes on for good.
    port.silentFor = {"1651", "1419", "1502"};
    tickCommands(48 * 4);
    EXPECT_TRUE(timer1.active);
    EXPECT_TRUE(view.message.find("No Transceiver") == std::string::npos);
}

TEST_F(PollingTest, TickWhileLinkHaltedStopsPollingAndTogglesThePanel) {
    startNormally();
    linkState().LinkHalted = true;
    EXPECT_TRUE(tickCommands(1)[0].empty());
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(setup().shown());
}

TEST_F(PollingTest, SaveResetRestartsTheCountersAtZero) {
    startNormally();
    tickCommands(5);
    setup().onSaveResetClick();
    port.commands.clear();
    EXPECT_EQ(tickCommands(3), (std::vector<std::string>{"04", "03", "1502+1401"}));
}

TEST_F(PollingTest, PollingResumedByComPropertiesAfterAFailedS_meterPollStillCycles) {
    startNormally();
    // Four failures in a row end on tick 12's "1502": the tick ends before slot 3 is reset.
    port.silentFor = {"03", "1502", "1640", "1641"};
    tickCommands(12);
    ASSERT_FALSE(timer1.active);
    EXPECT_EQ(session().FastPollSlot(), 3);

    setup().onComPropertiesClick();
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(view.propertiesDialogs, std::vector<std::string>{"/dev/ttyUSB0"});
    port.silentFor.clear();
    port.commands.clear();
    EXPECT_EQ(tickCommands(3), (std::vector<std::string>{"04+1651", "03+1650", "1502+1602"}));
}

}  // namespace
}  // namespace veldrin::test
