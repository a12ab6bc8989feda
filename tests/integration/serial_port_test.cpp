// QtSerialPort, and the link's transactions over it, against a far end played on a real
// pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "link/CommandCatalogue.h"
#include "link/LineTiming.h"
#include "link/Link.h"
#include "link/LinkEvents.h"
#include "link/LinkState.h"
#include "platform/qt/QtSerialPort.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

using testing::AnswerLikeRadio;
using testing::Pty;
using testing::PtyReply;
using testing::PtyResponder;
using testing::RadioFrame;
using namespace std::chrono_literals;

// Exact frames the link is expected to write; an echoing far end sends the same bytes back ahead
// of its answer, so these constants also serve as the expected echo.
const Bytes kPollFrequency{0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD};
const Bytes kSetFrequency{0xFE, 0xFE, 0x70, 0x00, 0x05, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD};
const Bytes kReadSmeter{0xFE, 0xFE, 0x70, 0x00, 0x15, 0x02, 0xFD};
// AnswerLikeRadio on kPollFrequency takes 0x70 from byte 2 and command 0x03 from byte 4, so it
// builds exactly this frame, and the tests rely on that equality.
const Bytes kFrequencyAnswer = RadioFrame(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});
const Bytes kOk = RadioFrame(0x70, {0xFB});
// What a radio in transceive mode sends on its own when the dial turns.
const Bytes kFrequencyReport = RadioFrame(0x70, {0x00, 0x00, 0x60, 0x19, 0x14, 0x00});

// Concatenates frames in order, so line contents such as echo followed by answer can be written as
// one expected value.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each test gets a fresh pty and a port already open on its slave side; the far end is driven
// through the master, either directly or by a PtyResponder.
class SerialOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        // The Qt application object is created once per process, before any port is opened.
        testing::EnsureQtCoreApplication();
        ASSERT_TRUE(port.open(pty.slavePath())) << port.openError();
    }
    // Everything that arrives within `time`.
    Bytes collect(std::chrono::milliseconds time) {
        Bytes all;
        const auto end = std::chrono::steady_clock::now() + time;
        // Keeps reading until the deadline even after data has arrived, so bytes that come in
        // several bursts, such as an echo and then an answer, are all gathered.
        while (std::chrono::steady_clock::now() < end) {
            // The time left is recomputed for every read, so the total stays close to `time`; an
            // exception from read, as when the port becomes unusable, propagates to the test.
            const Bytes got = port.read(std::chrono::duration_cast<std::chrono::microseconds>(
                end - std::chrono::steady_clock::now()));
            all.insert(all.end(), got.begin(), got.end());
        }
        return all;
    }

    // Declared before port, so the port is destroyed first and the master and slave outlive it.
    Pty pty;
    QtSerialPort port;
};

// The responder echoes the poll and then answers, so the port reads back the echo followed by the
// answer; once the line is quiet, a timed read must block rather than return at once.
TEST_F(SerialOverPty, ReadsGiveWhatArrivedInOrder) {
    PtyResponder radio(pty, [](const Bytes& frame) { return AnswerLikeRadio(frame); });
    EXPECT_TRUE(port.read(0us).empty()) << "a zero wait takes only what is there";
    port.write(kPollFrequency);
    EXPECT_EQ(collect(300ms), Join({kPollFrequency, kFrequencyAnswer}));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(port.read(30ms).empty());
    EXPECT_GE(std::chrono::steady_clock::now() - before, 25ms) << "a read waits for the first bytes";
}

TEST_F(SerialOverPty, FarEndHangingUpMidReadMakesThePortUnusable) {
    PtyResponder radio(pty, [](const Bytes& frame) {
        // Only three bytes of the echo go out before the master closes, so the hangup comes in the
        // middle of a frame rather than between frames.
        return PtyReply{Bytes(frame.begin(), frame.begin() + 3), /*hangUpAfter=*/true};
    });
    port.write(kPollFrequency);
    EXPECT_THROW(collect(500ms), PortUnusableError);
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);
    EXPECT_THROW(port.read(10ms), PortUnusableError);
}

TEST_F(SerialOverPty, DeviceGoneBeforeTheWriteMakesItFail) {
    // An adapter pulled between two polls: the next transaction fails, whichever half notices.
    pty.closeMaster();
    EXPECT_THROW(
        {
            port.write(kPollFrequency);
            collect(200ms);
        },
        PortUnusableError);
    // Whichever of the two calls threw, the port must afterwards report itself closed.
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialOverPty, ReopenAfterCloseWorks) {
    PtyResponder radio(pty, [](const Bytes& frame) { return AnswerLikeRadio(frame); });
    // Closing and then reopening the same slave path must give a working port; in between, a write
    // on the closed port throws.
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);
    ASSERT_TRUE(port.open(pty.slavePath())) << port.openError();
    port.setRts(true);  // a pty has no modem lines; that must not spoil the port
    port.setDtr(false);
    port.write(kPollFrequency);
    EXPECT_EQ(collect(300ms), Join({kPollFrequency, kFrequencyAnswer}));
}

// --- the link's transactions over the real port ---

class Frames : public FrameListener {
public:
    // Each frame the link reports, re-encoded to bytes so it can be compared with the raw frames
    // the far end sent.
    std::vector<Bytes> heard;
    void frameHeard(const CivFrame& frame) override { heard.push_back(frame.encode()); }
};

// Link events are ignored here; these tests judge only the transaction's result and the frames
// heard.
class NoEvents : public LinkEvents {
public:
    void radioSilent() override {}
    void portUnusable(const std::string&) override {}
    void portOpenFailed(const std::string&) override {}
};

// One row of the parameterised transaction test: the command, what the far end replies and how,
// and what the link must make of it.
struct TransactionCase {
    const char* name;
    CivCommand command;
    Bytes frame;          // what the link must write
    Bytes farEnd;         // what the far end sends back
    std::size_t pauseAt;  // a silence before this byte of it
    // With pauseMs at 0 there is no pause, whatever pauseAt is; PtyResponder::run clamps pauseAt
    // to the reply's length.
    int pauseMs;
    Bytes answer;  // the answering frame; empty when nothing answers
    // The answer counts as heard and the echo of the link's own frame does not: PollWithEcho
    // expects 1, ReportBeforeAnswer expects 2.
    std::size_t framesHeard;
    // Makes gtest print only the case name in its output instead of the struct's bytes.
    friend void PrintTo(const TransactionCase& c, std::ostream* out) { *out << c.name; }
};

class LinkOverPty : public SerialOverPty, public ::testing::WithParamInterface<TransactionCase> {
protected:
    LinkState state;
    Frames frames;
    NoEvents events;
    // Declared last, so the state, listener and event sink it is given are already constructed,
    // and the base fixture's port is already open.
    Link link{port, state, frames, events};
};

// Several transactions in a row, at the real line rate: each takes exactly its own answer,
// nothing left over from the one before.
TEST_P(LinkOverPty, EachTransactionTakesItsOwnAnswer) {
    const TransactionCase& c = GetParam();
    // The handler ignores the frame it receives and replays the case's far-end bytes, one byte
    // every line::CharTime.
    PtyResponder radio(
        pty,
        [&](const Bytes&) {
            return PtyReply{c.farEnd, false, c.pauseAt, std::chrono::milliseconds(c.pauseMs)};
        },
        line::CharTime);
    // Three rounds in a row: a byte or frame left over from one round would show up as a wrong
    // answer or an extra heard frame in the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        frames.heard.clear();
        const Transaction t = link.SendTo(c.command);
        if (c.answer.empty()) {
            EXPECT_FALSE(t.answer);
        } else {
            ASSERT_TRUE(t.answer);
            EXPECT_EQ(t.answer->encode(), c.answer);
        }
        EXPECT_EQ(frames.heard.size(), c.framesHeard);
    }
    // framesReceived holds every frame the far end saw across all rounds; the last one must be the
    // case's expected frame.
    const auto written = radio.framesReceived();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), c.frame);
}

// The name lambda gives each row its own test name, such as
// RadioAnswers/LinkOverPty.EachTransactionTakesItsOwnAnswer/PollWithEcho.
INSTANTIATE_TEST_SUITE_P(
    RadioAnswers, LinkOverPty,
    ::testing::Values(
        TransactionCase{"PollWithEcho", cmd::ReadFrequency, kPollFrequency,
                        Join({kPollFrequency, kFrequencyAnswer}), 0, 0, kFrequencyAnswer, 1},
        TransactionCase{"SetWithEcho", cmd::SetFrequency(14'195'000), kSetFrequency,
                        Join({kSetFrequency, kOk}), 0, 0, kOk, 1},
        TransactionCase{"SmeterWithEcho", cmd::ReadSmeter, kReadSmeter,
                        Join({kReadSmeter, RadioFrame(0x70, {0x15, 0x02, 0x01, 0x28})}), 0, 0,
                        RadioFrame(0x70, {0x15, 0x02, 0x01, 0x28}), 1},
        TransactionCase{"PollWithoutEcho", cmd::ReadFrequency, kPollFrequency, kFrequencyAnswer, 0, 0,
                        kFrequencyAnswer, 1},
        // The echo alone must not end the transaction: the radio thinks a while.
        TransactionCase{"EchoThenThinkingRadio", cmd::ReadFrequency, kPollFrequency,
                        Join({kPollFrequency, kFrequencyAnswer}), kPollFrequency.size(), 45, kFrequencyAnswer,
                        1},
        // A transceive report between echo and answer is heard, and is not the answer.
        TransactionCase{"ReportBeforeAnswer", cmd::ReadFrequency, kPollFrequency,
                        Join({kPollFrequency, kFrequencyReport, kFrequencyAnswer}), 0, 0, kFrequencyAnswer,
                        2},
        TransactionCase{"Refused", cmd::ReadFrequency, kPollFrequency,
                        Join({kPollFrequency, RadioFrame(0x70, {0xFA})}), 0, 0, RadioFrame(0x70, {0xFA}), 1},
        TransactionCase{
            "EchoOnlyWhenTheRadioIsOff", cmd::ReadFrequency, kPollFrequency, kPollFrequency, 0, 0, {}, 0},
        TransactionCase{"SilentLine", cmd::ReadFrequency, kPollFrequency, {}, 0, 0, {}, 0},
        // A babbling line without frames is no answer, and does not hold the link for long.
        TransactionCase{"BabblingLine", cmd::ReadFrequency, kPollFrequency, Bytes(60, 0x55), 0, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A report already waiting unread on the slave before the transaction must be heard without being
// taken as the answer; the answer still comes from the responder.
TEST_F(SerialOverPty, AReportBeforeTheWriteIsHeardAndAnswersNothing) {
    LinkState state;
    Frames frames;
    NoEvents events;
    Link link{port, state, frames, events};
    PtyResponder radio(pty, [](const Bytes& frame) { return AnswerLikeRadio(frame); });
    ASSERT_TRUE(pty.writeMaster(kFrequencyReport));
    // Waiting until the bytes are queued on the slave puts the report ahead of the link's write
    // instead of racing it.
    ASSERT_TRUE(pty.waitForPendingInput(kFrequencyReport.size()));
    const Transaction t = link.SendTo(cmd::ReadFrequency);
    ASSERT_TRUE(t.answer);
    EXPECT_EQ(t.answer->encode(), kFrequencyAnswer);
    EXPECT_EQ(frames.heard, (std::vector<Bytes>{kFrequencyReport, kFrequencyAnswer}));
}

// Failed opens must leave the port closed and give an error text naming the cause, first for a
// missing path and then for an ordinary file.
TEST(SerialOpen, FailuresSayWhy) {
    testing::EnsureQtCoreApplication();
    QtSerialPort port;
    EXPECT_FALSE(port.open("/dev/ttyVELDRIN-missing"));
    EXPECT_NE(port.openError().find("No such device"), std::string::npos) << port.openError();
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);

    const std::string plainFile = ::testing::TempDir() + "veldrin-not-a-port.txt";
    std::ofstream(plainFile) << "x";
    // The checks here are EXPECT rather than ASSERT, so the removal on the last line still runs
    // when one of them fails.
    EXPECT_FALSE(port.open(plainFile));
    EXPECT_NE(port.openError().find("Not a serial device"), std::string::npos) << port.openError();
    std::remove(plainFile.c_str());
}

// The first port stays open for the whole test, so the second open of the same slave must fail
// with a busy error.
TEST(SerialOpen, SecondOpenOfAPortInUseIsBusy) {
    testing::EnsureQtCoreApplication();
    Pty pty;
    QtSerialPort first;
    QtSerialPort second;
    ASSERT_TRUE(first.open(pty.slavePath())) << first.openError();
    EXPECT_FALSE(second.open(pty.slavePath()));
    EXPECT_NE(second.openError().find("busy"), std::string::npos) << second.openError();
}

}  // namespace
}  // namespace veldrin
