// The program's serial adapter against the simulated radio of each model, over its pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Bytes.h"
#include "CivFrame.h"
#include "SimulatedRadio.h"
#include "link/Link.h"
#include "link/LinkEvents.h"
#include "link/LinkState.h"
#include "platform/qt/QtSerialPort.h"
#include "sim/SampleChannelRecords.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

using sim::Bytes;
using sim::Model;

// Per-model data for the parameterised tests; PrintTo shows the model's name in gtest output.
struct ModelCase {
    Model model;
    const char* channelAddress;  // "1A 00" address of a channel the samples leave blank
    const char* record;          // channel data in the model's layout, as the memory list writes it
    friend void PrintTo(const ModelCase& c, std::ostream* out) { *out << sim::modelInfo(c.model).name; }
};

// The Model::IC7000 channel address has three bytes and the others have two; the memory test
// builds its frames from these strings as they stand.
const ModelCase kModels[] = {
    {Model::IC7000, "040033", sim::SampleRecordOf(Model::IC7000)},
    {Model::IC746PRO, "0033", sim::SampleRecordOf(Model::IC746PRO)},
    {Model::IC756PROIII, "0033", sim::SampleRecordOf(Model::IC756PROIII)},
};

// fromHex's result is unwrapped with value(), so every text passed here must be valid hex.
Bytes Hex(const std::string& text) { return sim::fromHex(text).value(); }

class AdapterAgainstSimulator : public ::testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        sim::SimConfig config;
        config.model = GetParam().model;
        config.baud = 4800;  // the real line rate, echo on: as the radio on its CI-V bus
        radio = std::make_unique<sim::SimulatedRadio>(config);
        // The port opens the path that start() returns; the simulator's address is stored in the
        // link state as hex, so the link's frames go to that simulator.
        ASSERT_TRUE(port.open(radio->start())) << port.openError();
        address = radio->address();
        state.RadioAddress = sim::toHex({address});
    }

    // One transaction of the link, a question or a setting; the frame that answered it.
    Bytes transact(const Bytes& body, CivCommand::Kind kind) {
        // Read and Set commands are built from the same body; a missing answer comes back as empty
        // bytes, which no expected frame equals.
        const Transaction t =
            link.SendTo(kind == CivCommand::Kind::Read ? CivCommand::Read(body) : CivCommand::Set(body));
        return t.answer ? t.answer->encode() : Bytes{};
    }
    Bytes ask(const Bytes& body) { return transact(body, CivCommand::Kind::Read); }
    Bytes set(const Bytes& body) { return transact(body, CivCommand::Kind::Set); }
    // The expected reply, built with encodeFrame from 0x00 and the simulator's address, so the
    // comparisons below cover whole frames, header included.
    Bytes answer(const Bytes& body) { return sim::encodeFrame(0x00, address, body); }
    Bytes ok() { return answer({sim::kOk}); }

    // One object serves as both frame listener and event sink, and every callback does nothing.
    struct Quiet : FrameListener, LinkEvents {
        void frameHeard(const CivFrame&) override {}
        void radioSilent() override {}
        void portUnusable(const std::string&) override {}
        void portOpenFailed(const std::string&) override {}
    } quiet;
    std::unique_ptr<sim::SimulatedRadio> radio;
    QtSerialPort port;
    LinkState state;
    // Declared after the port, the state and quiet, so everything it is given exists when it is
    // built.
    Link link{port, state, quiet, quiet};
    std::uint8_t address = 0;
};

// Sets the simulator's state directly and reads it back through the link, then writes through the
// link and checks both the simulator and a read-back.
TEST_P(AdapterAgainstSimulator, FrequencyModeLevelAndFunction) {
    radio->setFrequency(14'195'000);
    radio->setMode(0x01, 0x02);
    // Compared as spaced hex, so a mismatch prints readable bytes.
    EXPECT_EQ(sim::toSpacedHex(ask({0x03})), sim::toSpacedHex(answer({0x03, 0x00, 0x50, 0x19, 0x14, 0x00})));
    EXPECT_EQ(sim::toSpacedHex(ask({0x04})), sim::toSpacedHex(answer({0x04, 0x01, 0x02})));

    EXPECT_EQ(set(Hex("050040070700")), ok());
    // The set frame's body must leave the simulator reporting 7,074,000.
    EXPECT_EQ(radio->frequency(), 7'074'000u);
    EXPECT_EQ(sim::toSpacedHex(ask({0x03})), sim::toSpacedHex(answer(Hex("030040070700"))));

    EXPECT_EQ(set(Hex("14010128")), ok());
    EXPECT_EQ(sim::toSpacedHex(ask(Hex("1401"))), sim::toSpacedHex(answer(Hex("14010128"))));
    EXPECT_EQ(set(Hex("162201")), ok());
    EXPECT_EQ(radio->state().functions.at(0x22), 0x01);
    EXPECT_EQ(sim::toSpacedHex(ask(Hex("1622"))), sim::toSpacedHex(answer(Hex("162201"))));
}

// Writes a full record to an empty channel, reads it back whole, clears it, then checks that a
// malformed write is refused with kNg.
TEST_P(AdapterAgainstSimulator, MemoryChannelWrittenReadBackByteForByteAndCleared) {
    const std::string address = GetParam().channelAddress;
    const std::string record = GetParam().record;
    // The record is hex text at two characters per byte, so its length must be twice the model's
    // memory data size.
    ASSERT_EQ(record.size(), 2 * sim::modelInfo(GetParam().model).memoryDataBytes);

    // Only Model::IC7000 and Model::IC746PRO are named here; every other model gets the last
    // string.
    EXPECT_EQ(set(Hex("1A05" + std::string(GetParam().model == Model::IC7000     ? "009200"
                                           : GetParam().model == Model::IC746PRO ? "3600"
                                                                                 : "4200"))),
              ok())
        << "the memory-read item before the transfer";
    EXPECT_EQ(set(Hex("1A00" + address + record)), ok());
    const Bytes readBack = ask(Hex("1A00" + address));
    EXPECT_EQ(sim::toSpacedHex(readBack), sim::toSpacedHex(answer(Hex("1A00" + address + record))));
    // A single FF byte clears the channel, and the read-back must then return just that byte after
    // the address.
    EXPECT_EQ(set(Hex("1A00" + address + "FF")), ok());
    EXPECT_EQ(sim::toSpacedHex(ask(Hex("1A00" + address))),
              sim::toSpacedHex(answer(Hex("1A00" + address + "FF"))));
    // A two-byte FF body is neither a record nor the one-byte clear, so the simulator answers kNg
    // instead of kOk.
    EXPECT_EQ(sim::toSpacedHex(set(Hex("1A00" + address + "FFFF"))), sim::toSpacedHex(answer({sim::kNg})))
        << "a write that is no record";
}

// Hyphens are removed from the model names because gtest accepts only letters, digits and
// underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Models, AdapterAgainstSimulator, ::testing::ValuesIn(kModels), [](const auto& info) {
    std::string name = sim::modelInfo(info.param.model).name;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

}  // namespace
}  // namespace veldrin
