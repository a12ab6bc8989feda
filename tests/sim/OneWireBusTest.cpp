// The one-wire bus: what crosses the wire, and when the controller's bytes meet the radio's.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Bytes.h"
#include "OneWireBus.h"
#include "SimTestSupport.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {
namespace {

using namespace std::chrono_literals;
using Clock = OneWireBus::Clock;
using test::FromRadio;
using test::ToRadio;

constexpr auto kByte = std::chrono::nanoseconds(10'000'000'000LL / 4800);
const Bytes kSmeterQuestion = ToRadio(0x70, {0x15, 0x02});

Bytes All(OneWireBus& bus, Clock::time_point until) { return bus.takeDelivered(until); }

TEST(OneWireBus, TheRadioWaitsForAnIdleWireAndEveryByteReachesBothEnds) {
    OneWireBus bus(4800);
    const auto t0 = Clock::now();
    const Bytes question = ToRadio(0x70, {0x03});
    const Bytes answer = FromRadio(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00});
    EXPECT_FALSE(bus.controllerWrites(question, t0).collided);
    bus.radioSends(answer, t0);  // wants to answer at once, but the question is still on the wire
    EXPECT_EQ(All(bus, t0 + kByte * 5), Bytes(question.begin(), question.begin() + 5));
    EXPECT_EQ(All(bus, t0 + kByte * 17), test::Join(Bytes(question.end() - 1, question.end()), answer));
    EXPECT_FALSE(bus.nextEvent());
}

TEST(OneWireBus, AWriteIntoARadioFrameGarblesBothAndTheRadioStops) {
    OneWireBus bus(4800);
    const auto t0 = Clock::now();
    const Bytes report = FromRadio(0x70, {0x00, 0x00, 0x40, 0x07, 0x07, 0x00});
    bus.radioSends(report, t0);
    const auto into = kByte * 4 + 100us;  // the radio is four bytes into its frame
    const OneWireBus::Write write = bus.controllerWrites(ToRadio(0x70, {0x03}), t0 + into);
    EXPECT_TRUE(write.collided);
    EXPECT_TRUE(write.garbled);
    EXPECT_EQ(write.intoFrame, into);
    const Bytes wire = All(bus, t0 + 1s);
    EXPECT_EQ(wire.size(), 4u + 6u) << "the radio's frame stopped at the collision";
    EXPECT_NE(Bytes(wire.begin() + 4, wire.end()), ToRadio(0x70, {0x03}))
        << "the controller's echo is spoiled";
    EXPECT_EQ(bus.collisions().size(), 1u);
}

TEST(OneWireBus, BytesThatAgreeGarbleNothing) {
    OneWireBus bus(4800);
    const auto t0 = Clock::now();
    // Both begin with the preamble at the same moment; the addresses differ after it.
    bus.radioSends(FromRadio(0x70, {0xFB}), t0);
    const OneWireBus::Write write = bus.controllerWrites(Bytes{0xFE, 0xFE}, t0);
    EXPECT_TRUE(write.collided);
    EXPECT_FALSE(write.garbled);
}

TEST(OneWireBus, ALateFrameDoesNotHoldUpTheOnesAfterItAndAGapIsKept) {
    OneWireBus bus(4800);
    const auto t0 = Clock::now();
    const Bytes late = FromRadio(0x70, {0xFB});
    const Bytes prompt = FromRadio(0x70, {0x15, 0x02, 0x01, 0x20});
    const Bytes extra = FromRadio(0x70, {0xFA});
    bus.radioSends(late, t0 + 200ms);
    bus.radioSends(prompt, t0);
    bus.radioSends(extra, t0, 15ms);
    EXPECT_EQ(All(bus, t0 + kByte * 9), prompt);
    EXPECT_TRUE(All(bus, t0 + kByte * 9 + 14ms).empty()) << "the gap after the frame before";
    EXPECT_EQ(All(bus, t0 + 150ms), extra);
    EXPECT_EQ(All(bus, t0 + 300ms), late);
}

// The simulated radio on a one-wire line, end to end on its pseudo-terminal.
TEST(OneWireRadio, AnswersAfterTheEchoAndIgnoresAGarbledQuestion) {
    SimConfig config;
    config.baud = 4800;
    config.oneWire = true;
    SimulatedRadio radio(config);
    test::PortClient port(radio.start());
    const Bytes question = ToRadio(0x70, {0x03});
    EXPECT_EQ(toSpacedHex(port.transact(question)),
              toSpacedHex(test::Join(question, FromRadio(0x70, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00}))));

    // A memory channel's long answer (some 110 ms on the wire after 20 ms of echo); the
    // controller writes into the middle of it.
    port.write(ToRadio(0x70, {0x1A, 0x00, 0x01, 0x00, 0x01}));
    std::this_thread::sleep_for(70ms);
    port.write(kSmeterQuestion);
    std::this_thread::sleep_for(100ms);
    const Bytes heard = port.drain();
    EXPECT_FALSE(radio.collisions().empty());
    EXPECT_EQ(radio.receivedCommands().size(), 2u) << "the garbled question was not taken";
    EXPECT_EQ(std::search(heard.begin(), heard.end(), kSmeterQuestion.begin(), kSmeterQuestion.end()),
              heard.end())
        << "no clean echo of the question";
}

}  // namespace
}  // namespace veldrin::sim
