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

TEST_F(PollingTest, FourthFailureOnTheFastCommandEndsTheTick) {
    startNormally();
    port.silentFor = {"04", "03", "1502"};
    const std::vector<std::string> ticks = tickCommands(4);

    // Failures 1..3 on ticks 1..3 ("1401" is answered); the fourth is tick 4's "04".
    EXPECT_EQ(ticks[3], "04");  // no "1403"
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(linkState().RadioPresent);
    EXPECT_EQ(linkState().NoReplyCount, 0);
    EXPECT_EQ(view.message, " No Transceiver ");
    EXPECT_TRUE(setup().shown());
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
    port.silentFor = {"1502"};
    tickCommands(12);  // the fourth failure is tick 12's "1502": the tick ends before slot 3 is reset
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
