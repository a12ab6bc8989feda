// The radio's CI-V speed: it understands a controller only at that speed, as a real radio does;
// at another speed the bytes are garbage to it, while the bus echo still comes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "CivFrame.h"
#include "LineSpeed.h"
#include "SimTestSupport.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {
namespace {

using namespace std::chrono_literals;
using test::FromRadio;
using test::ToRadio;

const Bytes kReadFrequency = ToRadio(0x70, {0x03});
const Bytes kFrequencyAnswer = FromRadio(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});

speed_t SpeedConstant(unsigned baud) {
    switch (baud) {
        case 300:
            return B300;
        case 1200:
            return B1200;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        default:
            return B19200;
    }
}

// Sets the line speed of a serial device as a controller does (any descriptor of it will do).
void SetLineSpeed(const std::string& path, unsigned baud) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios tio{};
    tcgetattr(fd, &tio);
    cfsetispeed(&tio, SpeedConstant(baud));
    cfsetospeed(&tio, SpeedConstant(baud));
    tcsetattr(fd, TCSANOW, &tio);
    ::close(fd);
}

bool HasFrameFor(const Bytes& bytes, std::uint8_t address) {
    FrameParser parser;
    for (std::uint8_t b : bytes)
        if (auto frame = parser.feed(b); frame && frame->to == address) return true;
    return false;
}

TEST(LineSpeed, AUartAtAnotherSpeedSamplesGarbage) {
    const Bytes bytes = ToRadio(0x70, {0x03});
    EXPECT_EQ(heardAcrossSpeeds(bytes, 4800, 4800), bytes);
    EXPECT_EQ(heardAcrossSpeeds(bytes, 0, 4800), bytes);
    EXPECT_EQ(heardAcrossSpeeds(bytes, 4800, 0), bytes);
    // A zero byte four times too fast: a low line for 2.25 of the slow bit times, then idle. The
    // slow receiver reads a start bit, one low data bit and seven high ones.
    EXPECT_EQ(heardAcrossSpeeds({0x00}, 19200, 4800), (Bytes{0xFE}));
    // 55 at half the speed: the fast receiver's first byte (66) ends in a low stop bit and is
    // dropped; the next falling edge starts one that runs into the idle line: E6.
    EXPECT_EQ(heardAcrossSpeeds({0x55}, 4800, 9600), (Bytes{0xE6}));
    // No pair of speeds a radio offers turns a question into one it would take.
    const unsigned speeds[] = {300, 1200, 4800, 9600, 19200};
    for (unsigned sent : speeds) {
        for (unsigned heard : speeds) {
            if (sent == heard) continue;
            EXPECT_FALSE(HasFrameFor(heardAcrossSpeeds(bytes, sent, heard), 0x70)) << sent << " -> " << heard;
        }
    }
}

TEST(LineSpeed, ReadsTheSpeedTheControllerSetOnThePseudoTerminal) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    for (unsigned baud : {9600u, 300u, 19200u}) {
        SetLineSpeed(name, baud);
        EXPECT_EQ(controllerLineBaud(master), baud);
        EXPECT_EQ(controllerLineBaud(slave), baud);
    }
    ::close(slave);
    ::close(master);
    EXPECT_EQ(controllerLineBaud(-1), 0u);
}

TEST(LineSpeed, ARadioAt19200AnswersOnlyAControllerAt19200AndEchoesEither) {
    SimConfig config;
    config.baud = 19200;
    SimulatedRadio radio(config);
    const std::string path = radio.start();
    test::PortClient port(path);  // a fresh pseudo-terminal runs at 4800
    port.write(kReadFrequency);
    EXPECT_EQ(toSpacedHex(port.readCount(kReadFrequency.size() + 1, 300ms)), toSpacedHex(kReadFrequency))
        << "the echo, and nothing after it";
    EXPECT_TRUE(radio.receivedCommands().empty());

    SetLineSpeed(path, 19200);
    EXPECT_EQ(toSpacedHex(port.transact(kReadFrequency)),
              toSpacedHex(test::Join(kReadFrequency, kFrequencyAnswer)));
    EXPECT_EQ(radio.receivedCommands().size(), 1u);
}

TEST(LineSpeed, WhatTheRadioSaysByItselfIsGarbageAtAnotherSpeed) {
    SimConfig config;
    config.baud = 9600;
    config.transceive = true;
    SimulatedRadio radio(config);
    const std::string path = radio.start();
    test::PortClient port(path);
    SetLineSpeed(path, 4800);
    radio.setFrequency(7'074'000);
    std::this_thread::sleep_for(200ms);
    const Bytes heard = port.drain();
    EXPECT_FALSE(HasFrameFor(heard, 0x00)) << toSpacedHex(heard);
    SetLineSpeed(path, 9600);
    radio.setFrequency(7'075'000);
    EXPECT_EQ(toSpacedHex(port.readAnswer(2s)), toSpacedHex(radio.frequencyReport(7'075'000)));
}

TEST(LineSpeed, ARadioWithoutASpeedUnderstandsAnyAndTheLogNamesTheGarbage) {
    // Baud 0: whatever the controller set, as every test before the radio knew speeds.
    {
        SimulatedRadio radio;
        const std::string path = radio.start();
        test::PortClient port(path);
        SetLineSpeed(path, 1200);
        EXPECT_EQ(toSpacedHex(port.transact(kReadFrequency)),
                  toSpacedHex(test::Join(kReadFrequency, kFrequencyAnswer)));
    }
    const std::string log = ::testing::TempDir() + "line_speed_log.txt";
    SimConfig config;
    config.baud = 4800;
    config.logPath = log;
    SimulatedRadio radio(config);
    const std::string path = radio.start();
    test::PortClient port(path);
    SetLineSpeed(path, 9600);
    port.write(kReadFrequency);
    port.readCount(kReadFrequency.size(), 2s);
    radio.stop();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("# line at 9600 baud, radio at 4800: heard as garbage: FE FE 70 00 03 FD"),
              std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find(" RX "), std::string::npos) << "no frame taken";
}

}  // namespace
}  // namespace veldrin::sim
