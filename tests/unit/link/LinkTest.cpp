/*
 * Checks Link's send-and-wait transaction against a fake serial port whose replies are queued
 * ahead and whose clock the tests move with pass. SendTo writes one frame with the current radio
 * address, passes over its own echo and ends at the frame answering the command; other frames from
 * the radio go to a FrameListener, here RecordingFrames. Failed transactions in a row are counted
 * in LinkState::NoReplyCount, and port trouble is reported through RecordingEvents. OpenRadioPort
 * opens and sets the lines.
 */
#include <gtest/gtest.h>

#include "link/CommandCatalogue.h"
#include "link/LineTiming.h"
#include "link/Link.h"
#include "link/LinkState.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/RecordingEvents.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;
using Micros = std::chrono::microseconds;

// Keeps every frame of the radio the link hands on, as hex of its body.
class RecordingFrames : public FrameListener {
public:
    std::vector<std::string> heard;
    // The body is the frame between the addresses and FD, so an answer reads as command plus data.
    void frameHeard(const CivFrame& frame) override { heard.push_back(ToHex(frame.body)); }
};

// What the link writes for a frequency read: radio 70, controller 00, command 03; the bus echoes
// it back.
constexpr const char* Echo03 = "FE FE 70 00 03 FD";
// The radio's answer swaps the addresses and carries 14 195 000 Hz as BCD, least significant byte
// first.
constexpr const char* Answer03 = "FE FE 00 70 03 00 50 19 14 00 FD";
constexpr const char* EchoSmeter = "FE FE 70 00 15 02 FD";
constexpr const char* AnswerSmeter = "FE FE 00 70 15 02 01 20 FD";
// Command 00 from the radio unasked, reporting 7 074 000 Hz; it answers no question.
constexpr const char* Report7074 = "FE FE 00 70 00 00 40 07 07 00 FD";

class LinkTransaction : public ::testing::Test {
protected:
    LinkState link;
    RecordingFrames frames;
    test::FakeSerialPort port;
    test::RecordingEvents events;
    Link linkUnderTest{port, link, frames, events};

    // Sending needs an open port, so every test starts with one.
    LinkTransaction() { port.opened = true; }

    void goodPoll() { port.answer(std::string(Echo03) + " " + Answer03); }
    void echoOnly() { port.answer(Echo03); }
    void silent() { port.answer(""); }
    // How long the port's time has moved since `from`.
    Micros since(std::chrono::steady_clock::time_point from) const {
        return std::chrono::duration_cast<Micros>(port.now() - from);
    }
};

TEST_F(LinkTransaction, WritesTheFrameAndEndsAtTheAnswer) {
    goodPoll();
    // The answer's data are what follows the command bytes, 0050191400, and the echo is never
    // handed on as a radio frame.
    const Transaction t = linkUnderTest.SendTo(cmd::ReadFrequency);
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0], (Bytes{0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD}));
    EXPECT_EQ(t.outcome, Transaction::Outcome::Answered);
    ASSERT_TRUE(t.data(cmd::ReadFrequency));
    EXPECT_EQ(ToHex(*t.data(cmd::ReadFrequency)), "0050191400");
    EXPECT_EQ(frames.heard, std::vector<std::string>{"030050191400"}) << "the echo is ours, not the radio's";
    EXPECT_EQ(link.NoReplyCount, 0);
    EXPECT_TRUE(link.EchoHeard);
}

TEST_F(LinkTransaction, RefusalAndReplyWithoutEchoAreNoFailure) {
    // FA in place of command and data is the radio refusing the command; that is a reply, so
    // nothing is counted.
    port.answer("FE FE 70 00 03 FD FE FE 00 70 FA FD");
    EXPECT_EQ(linkUnderTest.SendTo(cmd::ReadFrequency).outcome, Transaction::Outcome::Refused);
    EXPECT_EQ(link.NoReplyCount, 0);

    // An interface that does not echo: the answer alone counts.
    LinkState other;
    // A fresh LinkState has heard no echo, so a link built on it takes the answer alone; silence
    // still counts one failure.
    Link noEcho{port, other, frames, events};
    port.answer(Answer03);
    EXPECT_EQ(noEcho.SendTo(cmd::ReadFrequency).outcome, Transaction::Outcome::Answered);
    silent();
    EXPECT_EQ(noEcho.SendTo(cmd::ReadFrequency).outcome, Transaction::Outcome::NoAnswer);
    EXPECT_EQ(other.NoReplyCount, 1);
}

// Only failures in a row count: an answered transaction sets the count back, so isolated lost
// replies never add up to a silent radio.
TEST_F(LinkTransaction, FourFailuresInARowFireTheNoTransceiverAction) {
    link.RadioPresent = true;
    // s silent, g good answer, e echo only
    const std::string script = "sgeggsesgsee";
    // Walking the script: s 1, g 0, e 1, g 0, g 0, s 1, e 2, s 3, g 0, s 1, e 2, e 3; an echo
    // without an answer fails like silence.
    const int countAfter[] = {1, 0, 1, 0, 0, 1, 2, 3, 0, 1, 2, 3};
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == 's') silent();
        if (script[i] == 'g') goodPoll();
        if (script[i] == 'e') echoOnly();
        linkUnderTest.SendTo(cmd::ReadFrequency);
        EXPECT_EQ(link.NoReplyCount, countAfter[i]) << "step " << i;
    }
    EXPECT_TRUE(events.calls.empty()) << "eight failures in all, never four in a row";

    bool presentWhileReported = false;
    // Runs inside the event, so it sees RadioPresent as it stands while the event is handled.
    events.during = [&] { presentWhileReported = link.RadioPresent; };
    // The fourth failure in a row: the event fires once and the count starts again at zero.
    echoOnly();
    linkUnderTest.SendTo(cmd::ReadFrequency);
    EXPECT_EQ(events.calls, std::vector<std::string>{"radioSilent"});
    EXPECT_TRUE(presentWhileReported) << "RadioPresent is cleared after the event has been handled";
    EXPECT_FALSE(link.RadioPresent);
    EXPECT_EQ(link.NoReplyCount, 0);
}

// Each disturbance of a real line, and what the transaction must make of it: which frame answers
// (none when empty), and every frame of the radio heard, in the order of the line.
TEST_F(LinkTransaction, OnlyAFrameAfterTheEchoThatAnswersTheQuestionEndsIt) {
    struct Case {
        const char* what;
        const CivCommand* command;
        std::vector<test::FakeSerialPort::Piece> line;  // after the write
        const char* answer;                             // body of the answering frame, "" for none
        std::vector<std::string> heard;
    };
    // A piece of line arriving the given milliseconds after the write.
    auto at = [](int ms, const std::string& hex) {
        return test::FakeSerialPort::Piece{Micros(ms * 1000), test::SpacedBytes(hex)};
    };
    const Case cases[] = {
        {"a late answer to the question before arrives ahead of the echo",
         &cmd::ManualNotch1,
         {at(0, "FE FE 00 70 16 41 01 FD FE FE 70 00 16 48 FD"), at(20, "FE FE 00 70 16 48 00 FD")},
         "164800",
         {"164101", "164800"}},
        {"a stray FB after the echo is no S-meter reading",
         &cmd::ReadSmeter,
         {at(0, std::string(EchoSmeter) + " FE FE 00 70 FB FD"), at(10, AnswerSmeter)},
         "15020120",
         {"FB", "15020120"}},
        {"a transceive report between echo and answer",
         &cmd::ReadSmeter,
         {at(0, EchoSmeter), at(5, Report7074), at(30, AnswerSmeter)},
         "15020120",
         {"000040070700", "15020120"}},
        {"a report right after the answer is heard after it",
         &cmd::ReadFrequency,
         {at(0, std::string(Echo03) + " " + Answer03 + " " + Report7074)},
         "030050191400",
         {"030050191400", "000040070700"}},
        {"an answer to another memory channel is no answer to this one",
         nullptr,
         {at(0, "FE FE 70 00 1A 00 00 05 FD FE FE 00 70 1A 00 00 04 FF FD"),
          at(15, "FE FE 00 70 1A 00 00 05 FF FD")},
         "1A000005FF",
         {"1A000004FF", "1A000005FF"}},
        {"a frame between other stations is not ours",
         &cmd::ReadFrequency,
         {at(0, std::string(Echo03) + " FE FE 70 E0 03 FD FE FE E0 70 03 00 00 00 07 00 FD " + Answer03)},
         "030050191400",
         {"030050191400"}},
        {"garbage after the echo",
         &cmd::ReadFrequency,
         {at(0, std::string(Echo03) + " 12 FE 55 03 " + Answer03)},
         "030050191400",
         {"030050191400"}},
        {"an answer cut before its end, then silence",
         &cmd::ReadFrequency,
         {at(0, std::string(Echo03) + " FE FE 00 70 03 00 50")},
         "",
         {}},
        {"the answer after the adapter's latency, in two pieces",
         &cmd::ReadFrequency,
         {at(16, Echo03), at(50, "FE FE 00 70 03 00"), at(66, "50 19 14 00 FD")},
         "030050191400",
         {"030050191400"}},
        {"an answer later than the radio may take",
         &cmd::ReadFrequency,
         {at(0, Echo03), at(150, Answer03)},
         "",
         {}},
    };
    // Cases without a command read memory channel 00 05, so a channel 00 04 answer must not end
    // the transaction.
    const CivCommand memoryRead = cmd::MemoryRead({0x00, 0x05});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames.heard.clear();
        // Each case expects the echo, so the answer is looked for only after it.
        link.EchoHeard = true;
        port.answerInPieces(c.line);
        const Transaction t = linkUnderTest.SendTo(c.command ? *c.command : memoryRead);
        // An empty expected body means no frame may answer and the outcome must be NoAnswer.
        if (*c.answer) {
            ASSERT_TRUE(t.answer);
            EXPECT_EQ(ToHex(t.answer->body), c.answer);
        } else {
            EXPECT_FALSE(t.answer);
            EXPECT_EQ(t.outcome, Transaction::Outcome::NoAnswer);
        }
        EXPECT_EQ(frames.heard, c.heard);
        // Whatever was late arrives now; it must not spill into the next case.
        port.pass(1s);
        linkUnderTest.takeIn();
    }
}

TEST_F(LinkTransaction, TheReadEndsAtTheAnswersEndNotAtSilence) {
    // The report arrives 15 ms after the answer, in a second piece.
    port.answerInPieces({{0ms, test::SpacedBytes(std::string(Echo03) + " " + Answer03)},
                         {15ms, test::SpacedBytes(Report7074)}});
    const auto start = port.now();
    EXPECT_TRUE(linkUnderTest.SendTo(cmd::ReadFrequency).answered());
    // The port clock has not moved: the read stops at the answer's FD.
    EXPECT_EQ(since(start), Micros(0)) << "no waiting for a silence after the answer";
    EXPECT_EQ(frames.heard.size(), 1u);

    // The extra frame comes afterwards and is heard as news.
    port.pass(20ms);
    linkUnderTest.takeIn();
    EXPECT_EQ(frames.heard.back(), "000040070700");
}

TEST_F(LinkTransaction, AWriteWaitsForTheEndOfAFrameTheRadioHasBegun) {
    // The radio is in the middle of a report when the program wants to ask.
    port.arrive("FE FE 00 70 00 00");
    port.arrive("40 07 07 00 FD", 10ms);
    goodPoll();
    const auto start = port.now();
    EXPECT_TRUE(linkUnderTest.SendTo(cmd::ReadFrequency).answered());
    ASSERT_EQ(port.writeTimes.size(), 1u);
    // The write waits for that FD, and the report, heard first, keeps its place in the order of
    // the line.
    EXPECT_EQ(port.writeTimes[0] - start, 10ms) << "written once the report's FD was in";
    EXPECT_EQ(frames.heard, (std::vector<std::string>{"000040070700", "030050191400"}));

    // A frame cut off for good does not hold the line longer than a gap.
    port.arrive("FE FE 00 70 00 00 40");
    goodPoll();
    const auto second = port.now();
    EXPECT_TRUE(linkUnderTest.SendTo(cmd::ReadFrequency).answered());
    EXPECT_EQ(port.writeTimes[1] - second, line::ByteGap);
}

TEST_F(LinkTransaction, AGarbledEchoIsACollisionAndTheFrameGoesAgainOnAQuietLine) {
    link.EchoHeard = true;
    // Our frame met the radio's bytes: the echo comes back as debris.
    port.answerInPieces({{0ms, test::SpacedBytes("FE FE 00 00 00 FD 3C")}});
    // Queued for the second try, which is written only after line::QuietLine.
    port.answer(std::string(Echo03) + " " + Answer03);
    const Transaction t = linkUnderTest.SendTo(cmd::ReadFrequency);
    EXPECT_EQ(t.outcome, Transaction::Outcome::Answered);
    EXPECT_EQ(t.writes, 2);
    EXPECT_EQ(linkUnderTest.counters().collisions, 1u);
    ASSERT_EQ(port.writeTimes.size(), 2u);
    EXPECT_GE(port.writeTimes[1] - port.writeTimes[0], line::QuietLine);

    // A line that garbles every try gives up after a few and counts one failure.
    for (int i = 0; i < line::CollisionTries; ++i) port.answer("FE 12 FE FD");
    EXPECT_EQ(linkUnderTest.SendTo(cmd::ReadFrequency).writes, line::CollisionTries);
    EXPECT_EQ(link.NoReplyCount, 1);
}

TEST_F(LinkTransaction, TheLateEchoOfAnEarlierFrameIsNoCollision) {
    link.EchoHeard = true;
    // After a stall the bus hands back an earlier frame's echo first.
    silent();
    port.answer(std::string("FE FE 70 00 03 FD ") + EchoSmeter + " " + AnswerSmeter);
    linkUnderTest.SendTo(cmd::ReadFrequency);
    // The stale 03 echo ahead of the S-meter echo is passed over, not taken for a collision.
    EXPECT_TRUE(linkUnderTest.SendTo(cmd::ReadSmeter).answered());
    EXPECT_EQ(linkUnderTest.counters().collisions, 0u);
}

TEST_F(LinkTransaction, UnusablePortHaltsTheLink) {
    // Pass true makes the write unusable, pass false fails the read; either must raise one
    // portUnusable event and halt the link without counting a failure.
    for (bool duringWrite : {true, false}) {
        SCOPED_TRACE(duringWrite ? "write" : "read");
        link.LinkHalted = false;
        events.calls.clear();
        port.writes.clear();
        port.writeUnusable = duringWrite;
        if (!duringWrite) port.fail(true);
        linkUnderTest.SendTo(cmd::ReadFrequency);
        ASSERT_EQ(events.calls.size(), 1u);
        EXPECT_EQ(events.calls[0].rfind("portUnusable", 0), 0u) << events.calls[0];
        EXPECT_TRUE(link.LinkHalted);
        EXPECT_EQ(link.NoReplyCount, 0);

        // Halted: nothing is written, nothing counted, nothing shown.
        port.writeUnusable = false;
        port.writes.clear();
        events.calls.clear();
        // Once halted, sends end as NotSent with no write, event or count, until LinkHalted is
        // cleared.
        EXPECT_EQ(linkUnderTest.SendTo(cmd::ReadFrequency).outcome, Transaction::Outcome::NotSent);
        linkUnderTest.SendTo(cmd::ReadSmeter);
        EXPECT_TRUE(port.writes.empty());
        EXPECT_TRUE(events.calls.empty());
        EXPECT_EQ(link.NoReplyCount, 0);
    }
}

TEST_F(LinkTransaction, ActionsWhileTheNoPortBoxIsOpenSendNothing) {
    port.writeUnusable = true;
    // Sends a command from inside the event, once; the link is already halted then, so no second
    // event follows.
    events.during = [this, acted = false]() mutable {
        if (acted) return;
        acted = true;
        linkUnderTest.SendTo(cmd::SetFrequency(14'195'000));
    };
    linkUnderTest.SendTo(cmd::ReadFrequency);
    ASSERT_EQ(events.calls.size(), 1u);
    EXPECT_EQ(events.calls[0].rfind("portUnusable", 0), 0u) << events.calls[0];
    EXPECT_TRUE(link.LinkHalted);
}

TEST_F(LinkTransaction, OtherErrorsEndTheTransactionSilently) {
    // Unlike fail(true), this error neither halts the link nor raises an event.
    port.fail(false);
    linkUnderTest.SendTo(cmd::ReadFrequency);
    EXPECT_FALSE(link.LinkHalted);
    EXPECT_TRUE(events.calls.empty());
    EXPECT_EQ(link.NoReplyCount, 0) << "the transaction ended before its failure count";
    goodPoll();
    // The next poll is answered, so the error does not stay with the link.
    EXPECT_TRUE(linkUnderTest.SendTo(cmd::ReadFrequency).answered()) << "the link keeps working";
}

TEST_F(LinkTransaction, OpenRadioPortSetsLinesInOrder) {
    port.opened = false;
    link.ComPortNumber = "/dev/ttyUSB0";
    link.RtsHigh = 1;
    link.DtrHigh = 0;
    linkUnderTest.OpenRadioPort();
    // Both lines are first driven low, then set from RtsHigh and DtrHigh, RTS before DTR each
    // time.
    EXPECT_EQ(port.lineLog,
              (std::vector<std::string>{"open /dev/ttyUSB0", "rts 0", "dtr 0", "rts 1", "dtr 0"}));
    EXPECT_TRUE(link.PortOpen);
    EXPECT_TRUE(link.RadioPresent);
    EXPECT_TRUE(events.calls.empty());

    // Opening again closes first; a plain number names a built-in port.
    port.lineLog.clear();
    link.ComPortNumber = "2";
    // The number 2 names the second built-in port, /dev/ttyS1, and the open port is closed before
    // it is opened.
    linkUnderTest.OpenRadioPort();
    ASSERT_GE(port.lineLog.size(), 2u);
    EXPECT_EQ(port.lineLog[0], "close");
    EXPECT_EQ(port.lineLog[1], "open /dev/ttyS1");
}

TEST_F(LinkTransaction, PortThatCannotBeOpenedShowsNoComPortWithTheReason) {
    // PortOpen starts true, so the failed open must also clear it, and the reason is kept in
    // PortError as well as shown.
    link.PortOpen = true;
    port.openSucceeds = false;
    port.failureReason = "permission denied";
    linkUnderTest.OpenRadioPort();
    EXPECT_EQ(events.calls, std::vector<std::string>{"portOpenFailed 'permission denied'"});
    EXPECT_FALSE(link.PortOpen);
    EXPECT_EQ(link.PortError, "permission denied");
}

TEST_F(LinkTransaction, FramesCarryTheAddressOfTheMoment) {
    // The address is read at each send, so changing RadioAddress needs no reopening.
    link.RadioAddress = "6E";
    linkUnderTest.SendTo(cmd::ReadFrequency);
    EXPECT_EQ(port.writes.back(), (Bytes{0xFE, 0xFE, 0x6E, 0x00, 0x03, 0xFD}));
}

}  // namespace
}  // namespace veldrin
