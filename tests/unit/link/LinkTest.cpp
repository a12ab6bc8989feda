#include <gtest/gtest.h>

#include "link/CommandCatalogue.h"
#include "link/Link.h"
#include "link/LinkState.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/RecordingEvents.h"

namespace veldrin {
namespace {

// Keeps the reply texts the link hands over for dispatch and consumes them.
class RecordingReplies : public ReplyHandler {
public:
    std::vector<std::string> dispatched;
    void DispatchReplies(std::string& replyHex) override {
        dispatched.push_back(replyHex);
        replyHex.clear();
    }
};

constexpr const char* Echo03 = "FE FE 70 00 03 FD";
constexpr const char* Answer03 = "FE FE 00 70 03 00 50 19 14 00 FD";

class LinkTransaction : public ::testing::Test {
protected:
    LinkState link;
    RecordingReplies replies;
    test::FakeSerialPort port;
    test::RecordingEvents events;
    Link linkUnderTest{port, link, replies, events};

    void goodPoll() { port.answer(std::string(Echo03) + " " + Answer03); }
    void echoOnly() { port.answer(Echo03); }
    void silent() { port.answer(""); }
};

TEST_F(LinkTransaction, WritesTheFrameReadsOnceAndDispatches) {
    goodPoll();
    linkUnderTest.Send(cmd::ReadFrequency);
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0], (std::vector<std::uint8_t>{0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD}));
    EXPECT_EQ(port.readLimits, (std::vector<std::size_t>{70}));
    EXPECT_EQ(link.SentFrame, "FEFE700003FD");
    EXPECT_EQ(replies.dispatched, std::vector<std::string>{"FEFE700003FDFEFE0070030050191400FD"});
    EXPECT_EQ(link.ReplyHex, "") << "dispatch consumes the reply";
    EXPECT_EQ(link.NoReplyCount, 0);
}

TEST_F(LinkTransaction, NumbersGoOutAsTheirDecimalText) {
    port.answer("FE FE 70 00 16 50 01 FD FE FE 00 70 FB FD");
    linkUnderTest.Send(cmd::DialLockOn);
    EXPECT_EQ(link.SentFrame, "FEFE7000165001FD");
    EXPECT_EQ(link.NoReplyCount, 0) << "an acknowledgement after the echo is a reply";
    linkUnderTest.SendTo(165000LL);
    EXPECT_EQ(link.SentFrame, "FEFE7000165000FD");
}

TEST_F(LinkTransaction, RefusalAndReplyWithoutEchoAreNoFailure) {
    port.answer("FE FE 70 00 03 FD FE FE 00 70 FA FD");  // refusal
    linkUnderTest.Send("03");
    port.answer(Answer03);  // an interface that does not echo
    linkUnderTest.Send("03");
    EXPECT_EQ(link.NoReplyCount, 0);
    silent();
    linkUnderTest.Send("03");
    EXPECT_EQ(link.NoReplyCount, 1);
}

// Only failures in a row count: an answered transaction sets the count back, so isolated lost
// replies never add up to a silent radio.
TEST_F(LinkTransaction, FourFailuresInARowFireTheNoTransceiverAction) {
    link.RadioPresent = true;
    // s silent, g good answer, e echo only
    const std::string script = "sgeggsesgsee";
    const int countAfter[] = {1, 0, 1, 0, 0, 1, 2, 3, 0, 1, 2, 3};
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == 's') silent();
        if (script[i] == 'g') goodPoll();
        if (script[i] == 'e') echoOnly();
        linkUnderTest.Send("03");
        EXPECT_EQ(link.NoReplyCount, countAfter[i]) << "step " << i;
    }
    EXPECT_TRUE(events.calls.empty()) << "eight failures in all, never four in a row";

    bool presentWhileReported = false;
    events.during = [&] { presentWhileReported = link.RadioPresent; };
    echoOnly();
    linkUnderTest.Send("03");
    EXPECT_EQ(events.calls, std::vector<std::string>{"radioSilent"});
    EXPECT_TRUE(presentWhileReported) << "RadioPresent is cleared after the event has been handled";
    EXPECT_FALSE(link.RadioPresent);
    EXPECT_EQ(link.NoReplyCount, 0);

    // Counting starts again: three more failures fire nothing.
    events.calls.clear();
    for (int i = 0; i < 3; ++i) {
        silent();
        linkUnderTest.Send("03");
    }
    EXPECT_TRUE(events.calls.empty());
    EXPECT_EQ(link.NoReplyCount, 3);
}

TEST_F(LinkTransaction, UnusablePortHaltsTheLink) {
    for (bool duringWrite : {true, false}) {
        SCOPED_TRACE(duringWrite ? "write" : "read");
        link.LinkHalted = false;
        events.calls.clear();
        port.writes.clear();
        port.writeUnusable = duringWrite;
        if (!duringWrite) port.fail(true);
        linkUnderTest.Send("03");
        ASSERT_EQ(events.calls.size(), 1u);
        EXPECT_EQ(events.calls[0].rfind("portUnusable", 0), 0u) << events.calls[0];
        EXPECT_TRUE(link.LinkHalted);
        EXPECT_EQ(link.NoReplyCount, 0);

        // Halted: nothing is written, nothing counted, nothing shown.
        port.writeUnusable = false;
        port.writes.clear();
        events.calls.clear();
        linkUnderTest.SendTo("03");
        linkUnderTest.Send("1502");
        EXPECT_TRUE(port.writes.empty());
        EXPECT_TRUE(events.calls.empty());
        EXPECT_EQ(link.NoReplyCount, 0);
    }
}

TEST_F(LinkTransaction, ActionsWhileTheNoPortBoxIsOpenSendNothing) {
    port.writeUnusable = true;
    events.during = [this, acted = false]() mutable {
        if (acted) return;
        acted = true;
        linkUnderTest.Send("0500501914");
    };
    linkUnderTest.Send("03");
    ASSERT_EQ(events.calls.size(), 1u);
    EXPECT_EQ(events.calls[0].rfind("portUnusable", 0), 0u) << events.calls[0];
    EXPECT_TRUE(link.LinkHalted);
}

TEST_F(LinkTransaction, OtherErrorsEndTheTransactionSilently) {
    port.fail(false);
    linkUnderTest.Send("03");
    EXPECT_FALSE(link.LinkHalted);
    EXPECT_TRUE(events.calls.empty());
    EXPECT_EQ(link.NoReplyCount, 0) << "the transaction ended before its failure count";
    goodPoll();
    linkUnderTest.Send("03");
    EXPECT_EQ(replies.dispatched.size(), 1u) << "the link keeps working";
}

TEST_F(LinkTransaction, MemoryTransferBlocksSendAndKeepsReplyWhole) {
    link.MemoryTransferActive = true;
    goodPoll();
    linkUnderTest.Send("03");
    EXPECT_TRUE(port.writes.empty());
    EXPECT_EQ(link.SentFrame, "");
    EXPECT_EQ(port.reads.size(), 1u) << "nothing was read";

    // The memory reader's own SendTo goes out; the reply stays for it and the panel keeps still.
    linkUnderTest.SendTo("03");
    EXPECT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(link.ReplyHex, "FEFE700003FDFEFE0070030050191400FD");
    EXPECT_TRUE(replies.dispatched.empty());
}

TEST_F(LinkTransaction, OpenRadioPortSetsLinesInOrder) {
    link.ComPortNumber = "/dev/ttyUSB0";
    link.RtsHigh = 1;
    link.DtrHigh = 0;
    linkUnderTest.OpenRadioPort();
    EXPECT_EQ(port.lineLog,
              (std::vector<std::string>{"open /dev/ttyUSB0", "rts 0", "dtr 0", "rts 1", "dtr 0"}));
    EXPECT_TRUE(link.PortOpen);
    EXPECT_TRUE(link.RadioPresent);
    EXPECT_TRUE(events.calls.empty());

    // Opening again closes first; a plain number names a built-in port.
    port.lineLog.clear();
    link.ComPortNumber = "2";
    linkUnderTest.OpenRadioPort();
    ASSERT_GE(port.lineLog.size(), 2u);
    EXPECT_EQ(port.lineLog[0], "close");
    EXPECT_EQ(port.lineLog[1], "open /dev/ttyS1");
}

TEST_F(LinkTransaction, PortThatCannotBeOpenedShowsNoComPortWithTheReason) {
    link.PortOpen = true;
    port.openSucceeds = false;
    port.failureReason = "permission denied";
    linkUnderTest.OpenRadioPort();
    EXPECT_EQ(events.calls, std::vector<std::string>{"portOpenFailed 'permission denied'"});
    EXPECT_FALSE(link.PortOpen);
    EXPECT_EQ(link.PortError, "permission denied");
}

TEST_F(LinkTransaction, FramesCarryTheAddressOfTheMoment) {
    link.RadioAddress = "6E";
    linkUnderTest.Send("03");
    EXPECT_EQ(link.SentFrame, "FEFE6E0003FD");
}

}  // namespace
}  // namespace veldrin
