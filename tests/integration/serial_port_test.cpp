// QtSerialPort against a far end played on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/qt/QtSerialPort.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

using testing::AnswerLikeRadio;
using testing::Bytes;
using testing::Pty;
using testing::PtyReply;
using testing::PtyResponder;
using testing::RadioFrame;

constexpr std::size_t kReadLimit = 70;
const Bytes kPollFrequency{0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD};
const Bytes kSetFrequency{0xFE, 0xFE, 0x70, 0x00, 0x05, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD};
const Bytes kReadSmeter{0xFE, 0xFE, 0x70, 0x00, 0x15, 0x02, 0xFD};
const Bytes kFrequencyAnswer = RadioFrame(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});
const Bytes kOk = RadioFrame(0x70, {0xFB});
// What a radio in transceive mode sends on its own when the dial turns.
const Bytes kFrequencyReport = RadioFrame(0x70, {0x00, 0x00, 0x60, 0x19, 0x14, 0x00});

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class SerialOverPty : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        ASSERT_TRUE(port.open(pty.slavePath())) << port.openError();
    }

    std::string transact(const Bytes& frame) {
        port.write(frame);
        return port.read(kReadLimit);
    }

    Pty pty;
    QtSerialPort port;
};

struct TransactionCase {
    const char* name;
    bool echo;
    Bytes frame;
    Bytes expected;
    friend void PrintTo(const TransactionCase& c, std::ostream* out) { *out << c.name; }
};

class SerialTransaction : public SerialOverPty, public ::testing::WithParamInterface<TransactionCase> {};

// Several transactions in a row: each read holds exactly this frame's echo (if any) and its
// answer, nothing left over from the one before.
TEST_P(SerialTransaction, ReadHoldsEchoAndAnswerOfEachFrame) {
    const TransactionCase& c = GetParam();
    PtyResponder radio(pty, [&](const Bytes& frame) { return AnswerLikeRadio(frame, c.echo); });
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(transact(c.frame), Text(c.expected)) << "round " << round;
    }
    const auto frames = radio.framesReceived();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.back(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    RadioAnswers, SerialTransaction,
    ::testing::Values(TransactionCase{"PollWithEcho", true, kPollFrequency,
                                      Join({kPollFrequency, kFrequencyAnswer})},
                      TransactionCase{"SetWithEcho", true, kSetFrequency, Join({kSetFrequency, kOk})},
                      TransactionCase{"SmeterWithEcho", true, kReadSmeter,
                                      Join({kReadSmeter, RadioFrame(0x70, {0x15, 0x02, 0x01, 0x28})})},
                      TransactionCase{"PollWithoutEcho", false, kPollFrequency, kFrequencyAnswer},
                      TransactionCase{"SetWithoutEcho", false, kSetFrequency, kOk}),
    [](const auto& info) { return std::string(info.param.name); });

// The reads a transaction must not cut short, at the real line rate of 4800 baud.
struct SlowAnswerCase {
    const char* name;
    Bytes sent;  // what the far end sends back
    std::size_t pauseAt;
    int pauseMs;
    friend void PrintTo(const SlowAnswerCase& c, std::ostream* out) { *out << c.name; }
};

class SerialSlowAnswer : public SerialOverPty, public ::testing::WithParamInterface<SlowAnswerCase> {};

TEST_P(SerialSlowAnswer, ReadWaitsForTheAnswerToTheFrame) {
    const SlowAnswerCase& c = GetParam();
    PtyResponder radio(
        pty,
        [&](const Bytes&) {
            return PtyReply{c.sent, false, c.pauseAt, std::chrono::milliseconds(c.pauseMs)};
        },
        QtSerialPort::kCharTime);
    EXPECT_EQ(transact(kPollFrequency), Text(c.sent));
}

INSTANTIATE_TEST_SUITE_P(
    Paced, SerialSlowAnswer,
    ::testing::Values(
        // The echo alone must not end the read: the radio thinks a while (longer than the
        // silence that ends an answer, well within the time a radio gets to begin one).
        SlowAnswerCase{"EchoThenThinkingRadio", Join({kPollFrequency, kFrequencyAnswer}),
                       kPollFrequency.size(), 45},
        // A transceive report between echo and answer is not the answer.
        SlowAnswerCase{"ReportBeforeAnswer", Join({kPollFrequency, kFrequencyReport, kFrequencyAnswer}), 0,
                       0},
        // Without echo the radio only starts once the whole frame has crossed the line.
        SlowAnswerCase{"NoEchoLateAnswer", kFrequencyAnswer, 0, 30},
        // A refusal is an answer too.
        SlowAnswerCase{"Refused", Join({kPollFrequency, RadioFrame(0x70, {0xFA})}), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialOverPty, UnsolicitedReportBeforeTheWriteIsDiscarded) {
    PtyResponder radio(pty, [](const Bytes& frame) { return AnswerLikeRadio(frame); });
    ASSERT_TRUE(pty.writeMaster(kFrequencyReport));
    ASSERT_TRUE(pty.waitForPendingInput(kFrequencyReport.size()));
    EXPECT_EQ(transact(kPollFrequency), Text(Join({kPollFrequency, kFrequencyAnswer})));
}

TEST_F(SerialOverPty, ReportArrivingWithTheAnswerStaysInTheRead) {
    // Echo, answer and a report in one burst: the read hands over all it received.
    PtyResponder radio(pty, [](const Bytes& frame) {
        return PtyReply{Join({frame, kFrequencyAnswer, kFrequencyReport})};
    });
    const std::string got = transact(kPollFrequency);
    EXPECT_EQ(got.substr(0, 17), Text(Join({kPollFrequency, kFrequencyAnswer})));
    // The report may straddle the read's end; what is not in this read must not show up in the next.
    const std::string next = transact(kPollFrequency);
    EXPECT_EQ(next.substr(0, 17), Text(Join({kPollFrequency, kFrequencyAnswer})));
}

TEST_F(SerialOverPty, SilentRadioGivesEmptyReads) {
    PtyResponder radio(pty, [](const Bytes&) { return PtyReply{}; });
    EXPECT_EQ(transact(kPollFrequency), "");
    EXPECT_EQ(transact(kSetFrequency), "");
    EXPECT_TRUE(port.isOpen());
}

TEST_F(SerialOverPty, EchoOnlyWhenTheRadioIsOff) {
    PtyResponder interface(pty, [](const Bytes& frame) { return PtyReply{frame}; });
    EXPECT_EQ(transact(kPollFrequency), Text(kPollFrequency));
}

TEST_F(SerialOverPty, ReadStopsAtTheLimit) {
    // A babbling line without frame ends: the read takes the limit and no more.
    PtyResponder noise(pty, [](const Bytes&) { return PtyReply{Bytes(200, 0x55)}; });
    EXPECT_EQ(transact(kPollFrequency), std::string(kReadLimit, '\x55'));
}

TEST_F(SerialOverPty, FarEndHangingUpMidReadMakesThePortUnusable) {
    PtyResponder radio(pty, [](const Bytes& frame) {
        return PtyReply{Bytes(frame.begin(), frame.begin() + 3), /*hangUpAfter=*/true};
    });
    port.write(kPollFrequency);
    EXPECT_THROW(port.read(kReadLimit), PortUnusableError);
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);
    EXPECT_THROW(port.read(kReadLimit), PortUnusableError);
}

TEST_F(SerialOverPty, DeviceGoneBeforeTheTransactionMakesItFail) {
    // An adapter pulled between two polls: the next transaction fails, whichever half notices.
    pty.closeMaster();
    EXPECT_THROW(transact(kPollFrequency), PortUnusableError);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialOverPty, ReopenAfterCloseWorks) {
    PtyResponder radio(pty, [](const Bytes& frame) { return AnswerLikeRadio(frame); });
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);
    ASSERT_TRUE(port.open(pty.slavePath())) << port.openError();
    port.setRts(true);  // a pty has no modem lines; that must not spoil the port
    port.setDtr(false);
    EXPECT_EQ(transact(kPollFrequency), Text(Join({kPollFrequency, kFrequencyAnswer})));
}

TEST(SerialOpen, FailuresSayWhy) {
    testing::EnsureQtCoreApplication();
    QtSerialPort port;
    EXPECT_FALSE(port.open("/dev/ttyVELDRIN-missing"));
    EXPECT_NE(port.openError().find("No such device"), std::string::npos) << port.openError();
    EXPECT_FALSE(port.isOpen());
    EXPECT_THROW(port.write(kPollFrequency), PortUnusableError);

    const std::string plainFile = ::testing::TempDir() + "veldrin-not-a-port.txt";
    std::ofstream(plainFile) << "x";
    EXPECT_FALSE(port.open(plainFile));
    EXPECT_NE(port.openError().find("Not a serial device"), std::string::npos) << port.openError();
    std::remove(plainFile.c_str());
}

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
