// The display looks live only while a radio answers.
#include <gtest/gtest.h>

#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

using RadioPresenceTest = ProgramFixture;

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
}

}  // namespace
}  // namespace veldrin::test
