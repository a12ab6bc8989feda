// The in-process radio on a real pseudo-terminal: echo, answers, faults, reopening, bad input.
#include <gtest/gtest.h>

#include <random>

#include "Bytes.h"
#include "SimTestSupport.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {
namespace {

using namespace std::chrono_literals;
using test::FromRadio;
using test::Join;
using test::PortClient;
using test::ToRadio;

// The default radio answers at 0x70 with 14,195,000 Hz, packed two decimal digits per byte with
// the lowest digits first: 00 50 19 14 00.
const Bytes kReadFrequency = ToRadio(0x70, {0x03});
const Bytes kFrequencyAnswer = FromRadio(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});

class RadioOnPty : public ::testing::Test {
protected:
    // Lets a test start the radio with its own config; `start()` returns the path that the client
    // opens.
    void startWith(SimConfig config) {
        radio = std::make_unique<SimulatedRadio>(config);
        port = std::make_unique<PortClient>(radio->start());
        ASSERT_TRUE(port->isOpen()) << radio->path();
    }
    void SetUp() override { startWith({}); }

    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<PortClient> port;
};

TEST_F(RadioOnPty, EchoesTheFrameThenAnswersAndLogsTheCommand) {
    EXPECT_EQ(toSpacedHex(port->transact(kReadFrequency)),
              toSpacedHex(Join(kReadFrequency, kFrequencyAnswer)));

    // The same digit packing sets the frequency to 14,074,000 Hz: 00 40 07 14 00.
    const Bytes setFrequency = ToRadio(0x70, {0x05, 0x00, 0x40, 0x07, 0x14, 0x00});
    EXPECT_EQ(toSpacedHex(port->transact(setFrequency)),
              toSpacedHex(Join(setFrequency, FromRadio(0x70, {0xFB}))));
    EXPECT_EQ(radio->frequency(), 14'074'000u);

    // Only frames addressed to the radio are recorded, and they are stored as bodies without the
    // header and FD, so the read and the set give two entries.
    const auto commands = radio->receivedCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(toSpacedHex(commands[1]), "05 00 40 07 14 00");
}

TEST_F(RadioOnPty, WithoutEchoOnlyTheAnswerComes) {
    radio->setEcho(false);
    EXPECT_EQ(toSpacedHex(port->transact(kReadFrequency)), toSpacedHex(kFrequencyAnswer));
}

TEST_F(RadioOnPty, FaultsSpoilTheAnswerButNeverTheEcho) {
    radio->setFault(Fault::Refuse);
    EXPECT_EQ(
        toSpacedHex(port->transact(ToRadio(0x70, {0x05, 0x00, 0x00, 0x00, 0x07, 0x00}))),
        toSpacedHex(Join(ToRadio(0x70, {0x05, 0x00, 0x00, 0x00, 0x07, 0x00}), FromRadio(0x70, {0xFA}))));
    EXPECT_EQ(radio->frequency(), 14'195'000u) << "a refused command is not carried out";

    radio->setFault(Fault::CutFrames);
    port->write(kReadFrequency);
    // The refused set was command 1 and this read is command 2, so waiting for two ensures the
    // radio has handled it before reading.
    ASSERT_TRUE(radio->waitForCommands(2, 10s));
    // Waiting for the echo plus one more byte proves that part of the answer was sent; the extra
    // 300 ms gathers the rest without waiting for a whole answer.
    Bytes cut = port->readCount(kReadFrequency.size() + 1);
    Bytes rest =
        port->readCount(kFrequencyAnswer.size(), 300ms);  // whatever else comes, short of a whole answer
    cut.insert(cut.end(), rest.begin(), rest.end());
    ASSERT_GT(cut.size(), kReadFrequency.size());
    EXPECT_LT(cut.size(), kReadFrequency.size() + kFrequencyAnswer.size());
    EXPECT_NE(cut.back(), 0xFD);

    radio->setFault(Fault::Garbage);
    Bytes noisy = port->transact(kReadFrequency);
    ASSERT_GT(noisy.size(), kReadFrequency.size() + kFrequencyAnswer.size());
    // The echo is 6 bytes (FE FE 70 00 03 FD) and the answer 11, so the garbage must lie between
    // them or be spread around them.
    EXPECT_EQ(Bytes(noisy.begin(), noisy.begin() + 6), kReadFrequency);
    EXPECT_EQ(Bytes(noisy.end() - 11, noisy.end()), kFrequencyAnswer) << "the answer itself is intact";

    radio->setFault(Fault::Silent);
    port->write(kReadFrequency);
    // Command 4 follows the set, the cut read and the garbage read; only the echo arrives within
    // 300 ms.
    ASSERT_TRUE(radio->waitForCommands(4, 10s));
    EXPECT_EQ(toSpacedHex(port->readCount(kReadFrequency.size() + 1, 300ms)), toSpacedHex(kReadFrequency));

    radio->setFault(Fault::None);
    EXPECT_EQ(toSpacedHex(port->transact(kReadFrequency)),
              toSpacedHex(Join(kReadFrequency, kFrequencyAnswer)));
}

TEST_F(RadioOnPty, SurvivesTheControllerClosingAndReopeningThePort) {
    for (int round = 0; round < 3; ++round) {
        // Each round opens a new client on the same path and closes it at the end, so the radio
        // must keep answering across repeated opens and closes.
        port = std::make_unique<PortClient>(radio->path());
        ASSERT_TRUE(port->isOpen());
        EXPECT_EQ(toSpacedHex(port->transact(kReadFrequency)),
                  toSpacedHex(Join(kReadFrequency, kFrequencyAnswer)))
            << "round " << round;
        port->close();
    }
}

TEST_F(RadioOnPty, FramesForOthersGetOnlyTheEcho) {
    const Bytes forAnother = ToRadio(0x66, {0x03});
    // A frame addressed to 0x66 is echoed but neither answered nor counted, so one command is
    // enough for the 0x70 read, and `readAnswer` stops only at the answer addressed to 00.
    port->write(forAnother);
    port->write(kReadFrequency);
    ASSERT_TRUE(radio->waitForCommands(1, 10s));
    EXPECT_EQ(toSpacedHex(port->readAnswer()),
              toSpacedHex(Join(Join(forAnother, kReadFrequency), kFrequencyAnswer)));
}

TEST_F(RadioOnPty, TransceiveReportsReachTheLine) {
    // With transceive on, a frequency change goes out unprompted as a command-00 frame, with no
    // request needed.
    radio->setTransceive(true);
    radio->setFrequency(7'074'000);
    EXPECT_EQ(toSpacedHex(port->readAnswer()), "FE FE 00 70 00 00 40 07 07 00 FD");
}

TEST(RadioOnPtyPaced, AtTheLineRateEveryByteStillArrivesInOrder) {
    SimConfig config;
    config.model = Model::IC756PROIII;
    // At 4800 baud the bytes are paced, and `transact`'s 10 s default leaves room for them to
    // arrive.
    config.baud = 4800;
    SimulatedRadio radio(config);
    PortClient port(radio.start());
    const Bytes readMode = ToRadio(0x6E, {0x04});
    EXPECT_EQ(toSpacedHex(port.transact(readMode)),
              toSpacedHex(Join(readMode, FromRadio(0x6E, {0x04, 0x01, 0x01}))));
}

// A few hundred thousand random bytes, then a frequency read still gets its answer.
TEST(RadioOnPtyFuzz, RandomBytesNeverStopTheRadio) {
    SimulatedRadio radio;
    PortClient port(radio.start());
    // The fixed seed makes the same noise on every run: 75 chunks of 4096 bytes is 307,200 bytes.
    std::mt19937 random(12345);
    Bytes chunk(4096);
    for (int i = 0; i < 75; ++i) {  // 300 KB
        for (auto& b : chunk) b = static_cast<std::uint8_t>(random());
        // At i = 0, 10, …, 70 this plants 8 frames at offset 100, which matches the "at least 8"
        // check at the end.
        if (i % 10 == 0) {  // now and then a frame for the radio inside the noise
            Bytes frame =
                ToRadio(0x70, {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())});
            std::copy(frame.begin(), frame.end(), chunk.begin() + 100);
        }
        port.write(chunk);
        // Throws away whatever echo and answers have arrived so far, so the port's input does not
        // keep growing during the noise.
        port.drain();
    }
    // End whatever frame the noise left open, then wait until the radio has answered a
    // marker: everything before it is through, and the line is quiet again.
    port.write({0xFD});
    const Bytes marker = ToRadio(0x70, {0x19, 0x00});
    const Bytes markerAnswer = FromRadio(0x70, {0x19, 0x00, 0x70});
    Bytes tail;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // The marker is resent each round until the collected tail ends with its answer; answers to
    // earlier markers can sit in the tail before it.
    while (std::chrono::steady_clock::now() < deadline) {
        port.write(marker);
        Bytes got = port.readAnswer(2s);
        tail.insert(tail.end(), got.begin(), got.end());
        if (tail.size() >= markerAnswer.size() &&
            Bytes(tail.end() - markerAnswer.size(), tail.end()) == markerAnswer)
            break;
    }
    ASSERT_TRUE(tail.size() >= markerAnswer.size() &&
                Bytes(tail.end() - markerAnswer.size(), tail.end()) == markerAnswer);
    EXPECT_GE(radio.receivedCommands().size(), 8u) << "the frames hidden in the noise were heard";
    // The random frames may have retuned the radio, so the frequency is set back to the value
    // `kFrequencyAnswer` expects.
    radio.setFrequency(14'195'000);  // whatever the random frames may have tuned
    EXPECT_EQ(toSpacedHex(port.transact(kReadFrequency)),
              toSpacedHex(Join(kReadFrequency, kFrequencyAnswer)));
}

}  // namespace
}  // namespace veldrin::sim
