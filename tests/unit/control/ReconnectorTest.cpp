// "Reconnect by itself": the link comes back without the operator when the radio does.
#include <gtest/gtest.h>

#include <map>

#include "control/Reconnector.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {
namespace {

class ReconnectorTest : public ProgramFixture {
protected:
    // Starts polling and lets the radio fall silent: four ticks without an answer.
    void loseTheRadio() {
        startNormally();
        tickCommands(2);
        port.silent = true;
        tickCommands(4);
        ASSERT_EQ(view.message, " No Transceiver ");
        port.commands.clear();
    }
    void retry(int times = 1) {
        for (int i = 0; i < times; ++i) timers.tick("Reconnect");
    }
};

TEST_F(ReconnectorTest, ASilentRadioIsAskedEveryTwoSecondsAndPolledAgainWithNothingElseSent) {
    settings.set("Reset", "1");  // "VFO A at startup": sent at the program's start, never again
    loseTheRadio();
    ASSERT_TRUE(timers.running("Reconnect"));
    EXPECT_EQ(timers.made["Reconnect"].intervalMs, 2000);
    retry(3);
    EXPECT_EQ(port.commands, (std::vector<std::string>{"03", "03", "03"})) << "one quiet poll a try";
    EXPECT_EQ(view.message, " No Transceiver ") << "the panel tells the same as without retries";
    EXPECT_EQ(view.retrying, "reconnecting… /dev/ttyUSB0");
    EXPECT_FALSE(timer1.active);

    port.silent = false;
    port.commands.clear();
    retry();
    // The answer brings the polling back, and nothing else: no start-up, so no VFO A or bank A
    // in the middle of operating, and polling goes on where it stopped.
    EXPECT_EQ(port.commands, (std::vector<std::string>{"03"}));
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(setup().shown());
    EXPECT_EQ(view.message, " ");
    EXPECT_TRUE(view.radioLive);
    EXPECT_FALSE(timers.running("Reconnect"));
    for (const std::string& tick : tickCommands(16)) {
        EXPECT_EQ(tick.find("07"), std::string::npos) << tick;
        EXPECT_EQ(tick.find("08"), std::string::npos) << tick;
    }
}

TEST_F(ReconnectorTest, APortThatCannotBeOpenedIsTriedAgainUntilItOpens) {
    storeRadio("IC-7000");
    port.openSucceeds = false;
    make().startUp().run();
    ASSERT_EQ(view.message, " No ComPort ");
    retry(2);
    EXPECT_EQ(port.opened.size(), 3u) << "start-up and two tries";
    EXPECT_TRUE(port.commands.empty());
    port.openSucceeds = true;
    retry();
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(setup().shown());
}

TEST_F(ReconnectorTest, NothingIsTriedDuringATransferWhileTheOperatorTypesOrWithTheOptionOff) {
    loseTheRadio();
    CoreOf(session()).linkState().MemoryTransferActive = true;
    retry();
    CoreOf(session()).linkState().MemoryTransferActive = false;
    view.editing = true;
    retry();
    view.editing = false;
    EXPECT_TRUE(port.commands.empty());

    setup().onCheckBoxClicked(SetupCheckBox::Reconnect, false);
    EXPECT_EQ(settings.stored("Reconnect"), "0");
    port.silent = false;
    retry();
    EXPECT_TRUE(port.commands.empty());
    EXPECT_FALSE(timers.running("Reconnect"));
    EXPECT_FALSE(timer1.active) << "with the option off nothing resumes";
}

TEST_F(ReconnectorTest, AFirstStartWaitsForSaveResetEvenWhenPollingIsStartedByHand) {
    make().startUp().run();
    // A slider moved on a first start starts Timer1 (as its drag does); the tick finds the link
    // halted. That is no lost radio to look for: nothing may be sent before "Save/Reset".
    session().startPolling();
    tickCommands(1);
    EXPECT_FALSE(timers.running("Reconnect"));
    retry(2);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_TRUE(port.commands.empty());
    EXPECT_EQ(view.noRadioReason, "No radio");
}

TEST_F(ReconnectorTest, OptionOffFromTheStartIsExactlyAsBefore) {
    settings.set("Reconnect", "0");
    loseTheRadio();
    EXPECT_FALSE(timers.running("Reconnect"));
    EXPECT_FALSE(view.checks[SetupCheckBox::Reconnect]);
}

// The kernel named the cable ttyUSB0 when it was plugged in, and ttyUSB1 after a hub reset.
TEST_F(ReconnectorTest, FollowsTheDeviceWhenItsByIdLinkPointsElsewhere) {
    std::map<std::string, std::string> links = {{"/dev/serial/by-id/usb-FTDI_CI-V", "/dev/ttyUSB0"}};
    storeRadio("IC-7000");
    make();
    Reconnector follower(
        {session(), setup(), view, logic->radioPresence(), logic->settingsStore(), logic->options(), timers},
        [&](const std::string& link) -> std::optional<std::string> {
            auto found = links.find(link);
            if (found == links.end()) return std::nullopt;
            return found->second;
        },
        [&](const std::string& device) -> std::optional<std::string> {
            for (const auto& [link, target] : links)
                if (target == device) return link;
            return std::nullopt;
        });
    logic->startUp().run();
    follower.portOpened(port.opened.back());

    // The cable goes: the port cannot be opened under its old name.
    port.openSucceeds = false;
    setup().onSaveResetClick();
    follower.linkDown();
    links["/dev/serial/by-id/usb-FTDI_CI-V"] = "/dev/ttyUSB1";
    port.openSucceeds = true;
    timers.tick("Reconnect");
    EXPECT_EQ(port.opened.back(), "/dev/ttyUSB1");
    EXPECT_NE(view.portErrorReason.find("/dev/ttyUSB1"), std::string::npos) << view.portErrorReason;
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(settings.stored("CommPort"), "/dev/ttyUSB0") << "the stored port stays the operator's";
}

}  // namespace
}  // namespace veldrin::test
