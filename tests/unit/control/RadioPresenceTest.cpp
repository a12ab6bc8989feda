// The display looks live only while a radio answers.
#include <gtest/gtest.h>

#include "control/LinkAlerts.h"
#include "control/SetupPanel.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

using RadioPresenceTest = ProgramFixture;

bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& line : lines)
        if (line.find(what) != std::string::npos) return true;
    return false;
}

TEST_F(RadioPresenceTest, FadedUntilTheRadioAnswersAndWheneverTheLinkGoesDown) {
    startNormally();
    EXPECT_FALSE(view.radioLive) << "nothing heard yet";
    EXPECT_EQ(view.noRadioReason, "No radio");
    tickCommands(1);
    EXPECT_TRUE(view.radioLive);

    port.silent = true;
    tickCommands(4);
    EXPECT_FALSE(view.radioLive);
    EXPECT_EQ(view.noRadioReason, "No Transceiver");

    // The operator's own commands do not bring it back; the radio's next answer does.
    session().setFrequency(7'050'000);
    EXPECT_FALSE(view.radioLive);
    port.silent = false;
    timer1.start();
    tickCommands(1);
    EXPECT_TRUE(view.radioLive);
}

TEST_F(RadioPresenceTest, APortThatCannotBeOpenedSaysSo) {
    storeRadio("IC-7000");
    port.openSucceeds = false;
    make().startUp().run();
    EXPECT_FALSE(view.radioLive);
    EXPECT_EQ(view.noRadioReason, "No ComPort");
    EXPECT_TRUE(Mentions(view.firstSteps, "dialout")) << "a port refused for want of permission";
}

TEST_F(RadioPresenceTest, UntilARadioHasAnsweredTheDisplaySaysWhatToCheck) {
    // A first start: the port, the radio's settings and the demonstration radio.
    make().startUp().run();
    for (const char* what : {"Save/Reset", "4800", "TRX addr", "--demo"})
        EXPECT_TRUE(Mentions(view.firstSteps, what)) << what;

    // A radio that does not answer: its cable, baud rate and address.
    storeRadio("IC-7000");
    port.silent = true;
    make().startUp().run();
    tickCommands(4);
    EXPECT_EQ(view.noRadioReason, "No Transceiver");
    for (const char* what : {"cable", "4800", "address"})
        EXPECT_TRUE(Mentions(view.firstSteps, what)) << what;

    // Once a radio has answered, trouble later shows only its reason: the operator knows the way.
    port.silent = false;
    timer1.start();
    tickCommands(1);
    EXPECT_TRUE(view.radioLive);
    EXPECT_TRUE(view.firstSteps.empty());
    port.silent = true;
    tickCommands(4);
    EXPECT_EQ(view.noRadioReason, "No Transceiver");
    EXPECT_TRUE(view.firstSteps.empty());
}

// The panel's messages without their padding, as the display shows them.
std::string Bare(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(FirstSteps, EveryReasonTheLinkGivesHasThem) {
    for (const std::string& why : {std::string(NoRadioYet), Bare(NoComPortMessage),
                                   Bare(NoTransceiverMessage), std::string(NoPortMessageBox)})
        EXPECT_FALSE(FirstStepsFor(why).empty()) << why;
    EXPECT_TRUE(FirstStepsFor("something else").empty());
}

}  // namespace
}  // namespace veldrin::test
