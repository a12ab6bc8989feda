#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "link/LinkState.h"
#include "session/core/PollingCycle.h"
#include "unit/support/FakeTimer.h"

namespace veldrin::test {
namespace {

// The polling cycle alone, with a radio that vanishes on chosen commands.
class PollingCycleTest : public ::testing::Test {
protected:
    LinkState link;
    FakeTimer timer1;
    std::vector<std::string> sent;
    std::set<std::size_t> vanishOnSend;  // 1-based numbers of the sends during which the radio vanishes
    int haltedTicks = 0;
    PollingCycle cycle{link, timer1,
                       [this](const CivCommand& command) {
                           sent.push_back(command.hex());
                           if (vanishOnSend.count(sent.size())) link.RadioPresent = false;
                       },
                       [this] { ++haltedTicks; }};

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

TEST_F(PollingCycleTest, TickWhileTheLinkIsHaltedStopsTheTimerAndReportsIt) {
    timer1.start();
    link.LinkHalted = true;
    EXPECT_EQ(ticks(1), std::vector<std::string>{""});
    EXPECT_FALSE(timer1.active);
    EXPECT_EQ(haltedTicks, 1);
    EXPECT_EQ(cycle.FastPollSlot(), 0) << "the counters keep their places";
}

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

}  // namespace
}  // namespace veldrin::test
