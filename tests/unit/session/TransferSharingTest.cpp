// A memory transfer shares the line: between two channels transmit off goes first, then one
// action of the panel or a client; only what would change a write of channels under way waits as
// "busy". Both sides of the session, stepped by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/CommandCatalogue.h"
#include "session/RadioSession.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/StepRunner.h"

namespace veldrin {
namespace {

using test::FakeSerialPort;
using test::StepRunner;

class TransferSharingTest : public ::testing::Test {
protected:
    TransferSharingTest() {
        port.opened = true;
        session.setPortNumber("/dev/ttyUSB0");
        session.setRadioAddress("66");
        session.openPort();
        runner->settle();
        port.writes.clear();
    }

    // The radio answers each of these commands (as hex) in turn: a set with FB, a memory read
    // with a two-byte record, anything else with FB too.
    void radioAnswers(const std::vector<std::string>& commands) {
        for (const std::string& command : commands) {
            const std::string echo = "FEFE6600" + command + "FD";
            const bool memoryRead = command.rfind("1A00", 0) == 0 && command.size() == 8;
            port.answerHex(echo +
                           (memoryRead ? "FEFE00661A00" + command.substr(4) + "1234FD" : "FEFE0066FBFD"));
        }
    }
    static MemReadPlan ThreeChannels() {
        MemReadPlan plan;
        plan.model = IC746PRO;
        plan.banked = false;
        plan.firstBank = plan.lastBank = 1;
        plan.maxChannelsPerBank = 3;
        plan.recordBytes = 2;
        return plan;
    }

    FakeSerialPort port;
    StepRunner* runner = nullptr;
    RadioSession session{port, [this] {
                             auto stepped = std::make_unique<StepRunner>();
                             runner = stepped.get();
                             return stepped;
                         }()};
};

TEST_F(TransferSharingTest, BetweenChannelsTransmitOffFirstThenOneActionThePanelsAndTheClientsInTurn) {
    const std::string frequency = ToHex(cmd::SetFrequency(7'074'000).body());
    radioAnswers(
        {"1A053600", "1C0000", "14010010", "1A000001", frequency, "1A000002", "1A000003", "1A053601"});
    std::vector<std::string> answers;
    // Once the read is under way the operator and a client act, and the transmitter is unkeyed.
    struct WhenStarted : MemReadProgress {
        std::function<void()> act;
        void readStarted(const MemReadPlan&, int) override { act(); }
        void channelRead(const MemReadStep&) override {}
        void readFinished() override {}
    };
    auto started = std::make_shared<WhenStarted>();
    started->act = [&] {
        session.act(SessionRunner::Lane::Server, action::SetFrequency{7'074'000}, [&](RadioAnswer a) {
            answers.push_back(a == RadioAnswer::Taken ? "frequency" : "frequency?");
        });
        session.setLevel(Level::AfGain, 10);
        session.transmitOff();
    };
    std::optional<MemoryReadout> readout;
    session.readMemories(ThreeChannels(), started, [&](MemoryReadout r) { readout = std::move(r); });
    EXPECT_TRUE(session.link().MemoryTransferActive) << "known on this side at once";
    runner->settle();

    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->channels.size(), 3u);
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"1A053600", "1C0000", "14010010", "1A000001",
                                                         frequency, "1A000002", "1A000003", "1A053601"}));
    EXPECT_EQ(answers, std::vector<std::string>{"frequency"});
    EXPECT_FALSE(session.link().MemoryTransferActive);
}

TEST_F(TransferSharingTest, SelectingAMemoryChannelWaitsAsBusyOnlyWhileChannelsAreWritten) {
    const std::vector<MemoryWriteItem> items{{{1, 1}, {0x12, 0x34}}, {{1, 2}, {0x56, 0x78}}};
    radioAnswers({"1A0000011234", "1A0000025678"});
    std::optional<RadioAnswer> duringWrite;
    session.writeMemories(IC746PRO, items, 1, nullptr, [](MemoryWriteOutcome) {});
    session.act(SessionRunner::Lane::Server, action::SelectMemory{7},
                [&](RadioAnswer a) { duringWrite = a; });
    runner->settle();
    EXPECT_EQ(duringWrite, RadioAnswer::Busy);
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"1A0000011234", "1A0000025678"}));

    // While channels are read, selecting one changes nothing the read needs.
    port.writes.clear();
    radioAnswers({"1A053600", "0807", "1A000001", "1A000002", "1A000003", "1A053601"});
    std::optional<RadioAnswer> duringRead;
    session.readMemories(ThreeChannels(), nullptr, [](MemoryReadout) {});
    session.act(SessionRunner::Lane::Server, action::SelectMemory{7}, [&](RadioAnswer a) { duringRead = a; });
    runner->settle();
    EXPECT_EQ(duringRead, RadioAnswer::Taken);
    EXPECT_EQ(port.commands()[1], "0807");
}

}  // namespace
}  // namespace veldrin
