// The memory transfers on the session's side: each channel keeps the answer that names it and
// that came after it was asked, late or not; nothing else the line carries changes a channel; a
// channel still missing at the end is asked again; and what the transfer lets through between its
// channels never confuses the answers of its writes.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "link/CommandCatalogue.h"
#include "link/LinkState.h"
#include "session/core/MemoryTransfer.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/RecordingEvents.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;
using test::FakeSerialPort;

// The gaps a transfer leaves, counted; `inGap` runs in each gap between two channels.
class CountedGaps : public ChannelGaps {
public:
    int tries = 0;
    int channels = 0;
    std::function<void()> inGap;
    void betweenTries() override { ++tries; }
    void betweenChannels() override {
        ++channels;
        if (inGap) inGap();
    }
};

class MemoryTransferTest : public ::testing::Test, private FrameListener {
protected:
    MemoryTransferTest() {
        port.opened = true;
        state.PortOpen = true;
        state.RadioPresent = true;
        state.EchoHeard = true;
    }

    // Channels 1..count (of bank A on the IC-7000), records of `length` bytes.
    MemoryReadout read(int count, std::size_t length = 2) {
        MemReadPlan plan;
        plan.model = model;
        plan.banked = model == IC7000;
        plan.firstBank = plan.lastBank = 1;
        plan.maxChannelsPerBank = count;
        plan.recordBytes = length;
        return transfer.read(plan, gaps, nullptr, stop);
    }
    // The set-mode item before the read and after it, as the radio takes them.
    void modeItemTaken() { port.answerHex(Echo(cmd::MemoryReadModeItem(model, false)) + "FEFE0070FBFD"); }
    void modeItemAfterTaken() { port.answerHex(Echo(cmd::MemoryReadModeItem(model, true)) + "FEFE0070FBFD"); }
    std::string Address(int channel, int bank = 1) const {
        return ToHex(cmd::MemoryAddress(model, bank, channel));
    }
    // The radio's answer frame for a channel, and the echo of its request.
    std::string Answer(int channel, const std::string& data, int bank = 1) const {
        return "FEFE00701A00" + Address(channel, bank) + data + "FD";
    }
    std::string Echo(int channel) const { return "FEFE70001A00" + Address(channel) + "FD"; }
    static std::string Echo(const CivCommand& command) { return "FEFE7000" + command.hex() + "FD"; }
    std::string Request(int channel) const { return "1A00" + Address(channel); }
    std::string ModeItem(bool after) const { return cmd::MemoryReadModeItem(model, after).hex(); }
    std::vector<std::string> dataOf(const MemoryReadout& readout) const {
        std::vector<std::string> out;
        for (const auto& channel : readout.channels) out.push_back(ToHex(channel.answer.data));
        return out;
    }

    RadioModelBit model = IC746PRO;
    LinkState state;
    FakeSerialPort port;
    test::RecordingEvents events;
    Link link{port, state, *this, events};
    MemoryTransfer transfer{link, state};
    CountedGaps gaps;
    std::atomic<bool> stop{false};

private:
    void frameHeard(const CivFrame& frame) override { transfer.hear(frame); }
};

TEST_F(MemoryTransferTest, EachChannelTakesTheAnswerThatNamesItAndAMissingOneIsAskedAgainAtTheEnd) {
    struct Case {
        const char* name;
        std::string line;  // after the echo of channel 1's request
        MemoryReadAnswer::Kind kind;
        const char* data;
        std::size_t requests;  // of channel 1: three tries, then once in each pass of the sweep
    } cases[] = {
        {"record", Answer(1, "0011"), MemoryReadAnswer::Kind::Record, "0011", 1},
        {"report first", "FEFE0070000000741400FD" + Answer(1, "4455"), MemoryReadAnswer::Kind::Record, "4455",
         1},
        {"empty channel", Answer(1, "FF"), MemoryReadAnswer::Kind::Empty, "", 1},
        {"refused", "FEFE0070FAFD", MemoryReadAnswer::Kind::Refused, "", 1},
        {"echo only", "", MemoryReadAnswer::Kind::NoAnswer, "", 3 + SweepPasses},
        {"an answer for another channel", Answer(99, "0011"), MemoryReadAnswer::Kind::NoAnswer, "",
         3 + SweepPasses},
        {"a record cut short", Answer(1, "00"), MemoryReadAnswer::Kind::Record, "00", 3 + SweepPasses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.writes.clear();
        modeItemTaken();
        port.answerHex(Echo(1) + c.line);
        for (std::size_t again = 1; again < c.requests; ++again) port.answerHex(Echo(1) + c.line);
        modeItemAfterTaken();
        const MemoryReadout readout = read(1);
        ASSERT_EQ(readout.channels.size(), 1u);
        EXPECT_EQ(readout.channels[0].answer.kind, c.kind);
        EXPECT_EQ(ToHex(readout.channels[0].answer.data), c.data);
        std::vector<std::string> expected{"1A053600"};
        expected.insert(expected.end(), c.requests, "1A000001");
        expected.push_back("1A053601");
        EXPECT_EQ(port.commands(), expected);
    }
}

// A late answer is kept for its own channel, whenever it comes: during the quiet wait before the
// channel is asked again, or while the next channel is being read.
TEST_F(MemoryTransferTest, ALateAnswerIsKeptForItsOwnChannel) {
    modeItemTaken();
    // Channel 1's answer comes during the quiet wait after its request.
    port.answerInPieces({{0ms, FromHex(Echo(1)).value()}, {120ms, FromHex(Answer(1, "0011")).value()}});
    // Channel 2 gets no answer to any of its requests; its answer comes while channel 3 is read.
    for (int i = 0; i < MemoryTries; ++i) port.answerHex(Echo(2));
    port.answerInPieces(
        {{0ms, FromHex(Echo(3) + Answer(2, "2222")).value()}, {10ms, FromHex(Answer(3, "3333")).value()}});
    modeItemAfterTaken();
    const MemoryReadout readout = read(3);
    EXPECT_EQ(dataOf(readout), (std::vector<std::string>{"0011", "2222", "3333"}));
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"1A053600", "1A000001", "1A000002", "1A000002",
                                                         "1A000002", "1A000003", "1A053601"}))
        << "nothing is asked again once its answer is in";
    EXPECT_EQ(readout.sweepRequests, 0);
}

// Frames that are not the answer to a channel asked and still open change nothing: one for a
// channel not asked yet (which must still be asked and answered itself), one for a channel done
// already, one for a channel outside the read, one for the channel asked but from another bank.
TEST_F(MemoryTransferTest, StrayMemoryFramesChangeNoChannel) {
    model = IC7000;
    struct Case {
        const char* name;
        int strayAfterChannel;  // inside the transaction of this channel, before its own answer
        std::string stray;
    } cases[] = {
        {"for a channel not yet asked", 1, Answer(3, "9999")},
        {"for a channel already done", 2, Answer(1, "9999")},
        {"for a channel outside the read", 2, Answer(50, "9999")},
        {"for the channel asked, another bank", 2, Answer(2, "9999", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.writes.clear();
        modeItemTaken();
        for (int channel = 1; channel <= 3; ++channel) {
            const std::string data =
                std::string(2, char('0' + channel)) + std::string(2, char('0' + channel));
            port.answerHex(Echo(channel) + (channel == c.strayAfterChannel ? c.stray : "") +
                           Answer(channel, data));
        }
        modeItemAfterTaken();
        const MemoryReadout readout = read(3);
        EXPECT_EQ(dataOf(readout), (std::vector<std::string>{"1111", "2222", "3333"}));
        EXPECT_EQ(port.commands(), (std::vector<std::string>{ModeItem(false), Request(1), Request(2),
                                                             Request(3), ModeItem(true)}))
            << "every channel asked for once, and answered by its own frame";
        EXPECT_EQ(transfer.strayFrames(), 1u);
    }
}

TEST_F(MemoryTransferTest, AChannelWhoseThreeAnswersAreLostIsAnsweredInTheSweep) {
    modeItemTaken();
    port.answerHex(Echo(1) + Answer(1, "1111"));
    for (int i = 0; i < MemoryTries; ++i) port.answerHex(Echo(2));
    port.answerHex(Echo(3) + Answer(3, "3333"));
    port.answerHex(Echo(2) + Answer(2, "2222"));  // the fourth request, in the sweep
    modeItemAfterTaken();
    const MemoryReadout readout = read(3);
    EXPECT_EQ(dataOf(readout), (std::vector<std::string>{"1111", "2222", "3333"}));
    EXPECT_EQ(readout.sweepRequests, 1);
    EXPECT_EQ(port.commands().back(), "1A053601");
}

// A radio that has gone is not asked for every missing channel in every pass of the sweep.
TEST_F(MemoryTransferTest, TheSweepEndsItsPassWhenTheRadioHasGone) {
    modeItemTaken();
    const MemoryReadout readout = read(12);
    EXPECT_EQ(readout.channels.size(), 12u);
    EXPECT_EQ(readout.sweepRequests, SweepPasses * NoReplyLimit);
    for (const auto& channel : readout.channels)
        EXPECT_EQ(channel.answer.kind, MemoryReadAnswer::Kind::NoAnswer);
}

TEST_F(MemoryTransferTest, AStopEndsTheReadBetweenTwoChannelsAndTheRadioGetsItsSetModeItemBack) {
    modeItemTaken();
    port.answerHex(Echo(1) + Answer(1, "1111"));
    port.answerHex(Echo(2) + Answer(2, "2222"));
    gaps.inGap = [this] {
        if (gaps.channels == 3) stop = true;
    };
    const MemoryReadout readout = read(5);
    EXPECT_TRUE(readout.stopped);
    EXPECT_EQ(dataOf(readout), (std::vector<std::string>{"1111", "2222"}));
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"1A053600", "1A000001", "1A000002", "1A053601"}));
}

// Each FB or FA counts for its own frame: a write whose answer comes late is not reported as
// unanswered, a late answer of the frame before is not taken for this one, and the answer to an
// action let through between two channels is that action's.
TEST_F(MemoryTransferTest, WritesTakeTheirOwnAnswerLateOrNot) {
    const std::string setFrequency = ToHex(cmd::SetFrequency(7'074'000).body());
    // Channel 5: its FB after the transaction's time, during the quiet wait.
    port.answerInPieces(
        {{0ms, FromHex("FEFE70001A000005FFFD").value()}, {130ms, FromHex("FEFE0070FBFD").value()}});
    // Between channels 5 and 6 the frequency is set, and answered FB.
    port.answerHex("FEFE7000" + setFrequency + "FD" + "FEFE0070FBFD");
    // Channel 6: the frame before's FA arrives ahead of this frame's echo; its own FB follows.
    port.answerInPieces({{0ms, FromHex("FEFE0070FAFD"
                                       "FEFE70001A000006FFFD")
                                   .value()},
                         {20ms, FromHex("FEFE0070FBFD").value()}});
    // Channel 7: nothing answers the first try; the second is refused. Channel 8: nothing, ever.
    port.answerHex("FEFE70001A000007FFFD");
    port.answerHex(
        "FEFE70001A000007FFFD"
        "FEFE0070FAFD");
    bool frequencySet = false;
    gaps.inGap = [&] {
        if (gaps.channels == 2) frequencySet = link.SendTo(cmd::SetFrequency(7'074'000)).answered();
    };
    const MemoryWriteOutcome outcome =
        transfer.clear(IC746PRO, {{1, 5}, {1, 6}, {1, 7}, {1, 8}}, gaps, nullptr, stop);
    EXPECT_TRUE(frequencySet);
    EXPECT_EQ(outcome.answers,
              (std::vector<std::optional<WriteAnswer>>{WriteAnswer::Accepted, WriteAnswer::Accepted,
                                                       WriteAnswer::Refused, WriteAnswer::NoAnswer}));
    EXPECT_EQ(port.commands(),
              (std::vector<std::string>{"1A000005FF", setFrequency, "1A000006FF", "1A000007FF", "1A000007FF",
                                        "1A000008FF", "1A000008FF", "1A000008FF"}));
    EXPECT_EQ(gaps.tries, 1 + 2) << "between the tries of channels 7 and 8";
}

}  // namespace
}  // namespace veldrin
