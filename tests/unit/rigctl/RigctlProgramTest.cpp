// The rigctld server as one part of the program: started by the setting, and what a client
// changes shows on the panel.
#include <gtest/gtest.h>

#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

class RigctlProgramTest : public ProgramFixture {};

TEST_F(RigctlProgramTest, StartsFromTheSettingAndTheVfoLabelFollowsAClientsChoice) {
    settings.set("Rigctld", "1");
    ProgramLogic& program = startNormally();
    program.rigctlSetup().start();
    ASSERT_TRUE(rigctlListener.listening());
    EXPECT_EQ(rigctlListener.port, 4532);
    EXPECT_EQ(rigctlView.state, "Listening on 127.0.0.1:4532");
    EXPECT_EQ(view.vfoMem, "VFOA");

    const TcpClientId client = rigctlListener.connect();
    rigctlListener.say(client, "V VFOB\n");
    timers.tick("RigctlService");
    EXPECT_EQ(rigctlListener.take(client), "RPRT 0\n");
    EXPECT_EQ(port.commands.back(), "0701");
    EXPECT_EQ(view.vfoMem, "VFOB");
    rigctlListener.say(client, "V MEM\n");
    session().onTimer1Tick();
    timers.tick("RigctlService");
    EXPECT_EQ(view.vfoMem, "MEM");
}

}  // namespace
}  // namespace veldrin::test
