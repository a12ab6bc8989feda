// What memory-transfer tests lean on: frames injected into a transaction, a late answer, and the
// store's text in exactly the form the memory manager's read leaves in "memch.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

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

// The memory manager's read, from its description: one "1A 00" request per channel, the hex text of
// echo and answer kept when longer than 63 characters, the kept text cut into transactions of the
// model's length, and each line cut out of a transaction by character position.
std::string ReadLikeTheMemoryManager(SimulatedRadio& sim, int maxChannelsPerBank) {
    const Model model = sim.info().model;
    const std::uint8_t address = sim.address();
    std::string collected;
    sim.withRadio([&](Radio& radio) {
        for (int bank = 1; bank <= (model == Model::IC7000 ? 5 : 1); ++bank) {
            for (int channel = 1; channel <= maxChannelsPerBank; ++channel) {
                char request[32];
                if (model == Model::IC7000) {
                    std::snprintf(request, sizeof request, "1A000%d%04d", bank, channel);
                } else {
                    std::snprintf(request, sizeof request, "1A00%04d", channel);
                }
                const Bytes body = fromHex(request).value();
                std::string replyHex = toHex(encodeFrame(address, 0x00, body));  // the bus echo
                for (const Bytes& frame : radio.handleFrame({address, 0x00, body})) replyHex += toHex(frame);
                if (replyHex.size() > 63) collected += replyHex;
            }
        }
    });
    const std::size_t length = model == Model::IC756PROIII ? 86 : 128;
    std::string lines;
    for (std::size_t at = 0; at + length <= collected.size(); at += length) {
        const std::string chunk = collected.substr(at, length);
        if (chunk.find("FAFD") != std::string::npos) continue;
        if (model == Model::IC7000) {  // characters 13-14, 15-18, ";", 39-126
            lines += chunk.substr(12, 2) + chunk.substr(14, 4) + ";" + chunk.substr(38, 88) + "\n";
        } else if (model == Model::IC746PRO) {  // 13-16, ";", 35-126
            lines += chunk.substr(12, 4) + ";" + chunk.substr(34, 92) + "\n";
        } else {  // 13-16, ";", 35-86: the data and the frame's FD
            lines += chunk.substr(12, 4) + ";" + chunk.substr(34, 52) + "\n";
        }
    }
    return lines;
}

TEST(MemoriesText, AsReadIsWhatTheMemoryManagersReadWrites) {
    for (Model model : {Model::IC7000, Model::IC746PRO, Model::IC756PROIII}) {
        SimConfig config;
        config.model = model;
        SimulatedRadio sim(config);
        // The last channel of the last bank too, and the samples' call channels stay out.
        const ChannelAddress last{modelInfo(model).banks, 99};
        ASSERT_TRUE(sim.setChannel(last, sim.channel({1, 1})));

        const std::string asRead = sim.memoriesTextAsRead(99);
        EXPECT_EQ(asRead, ReadLikeTheMemoryManager(sim, 99)) << modelInfo(model).name;
        EXPECT_GE(std::count(asRead.begin(), asRead.end(), '\n'), 7) << modelInfo(model).name;
        EXPECT_EQ(sim.memoriesTextAsRead(5), ReadLikeTheMemoryManager(sim, 5)) << modelInfo(model).name;

        const std::size_t lineLength = asRead.find('\n');
        EXPECT_EQ(lineLength, model == Model::IC7000 ? 95u : model == Model::IC746PRO ? 97u : 57u);
        // The full store text holds the same records, the IC-756PROIII's without the frame's FD.
        const std::size_t recordLength = model == Model::IC756PROIII ? 55 : lineLength;
        EXPECT_EQ(sim.memoriesText().substr(0, recordLength + 1), asRead.substr(0, recordLength) + "\n");
    }
}

class HooksOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        SimConfig config;
        config.model = Model::IC746PRO;
        radio = std::make_unique<SimulatedRadio>(config);
        port = std::make_unique<PortClient>(radio->start());
        ASSERT_TRUE(port->isOpen());
    }
    static Bytes Read(int channel) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "1A00%04d", channel);
        return fromHex(hex).value();
    }
    Bytes request(int channel) const { return ToRadio(0x66, Read(channel)); }
    Bytes answer(int channel) const {
        Bytes body = Read(channel);
        const Bytes data = radio->channel({1, channel}).value_or(Bytes{0xFF});
        body.insert(body.end(), data.begin(), data.end());
        return FromRadio(0x66, body);
    }

    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<PortClient> port;
};

TEST_F(HooksOnPty, AReportGoesOutAfterTheChosenAnswerOnly) {
    const Bytes report = FromRadio(0x66, {0x00, 0x00, 0x40, 0x07, 0x07, 0x00});  // 7.074 MHz
    radio->injectAfterAnswer(Read(2), radio->frequencyReport(7'074'000));
    EXPECT_EQ(toSpacedHex(port->transact(request(1))), toSpacedHex(Join(request(1), answer(1))));
    EXPECT_EQ(radio->pendingHooks(), 1u);

    const Bytes expected = Join(Join(request(2), answer(2)), report);
    port->write(request(2));
    EXPECT_EQ(toSpacedHex(port->readCount(expected.size())), toSpacedHex(expected));
    EXPECT_EQ(radio->pendingHooks(), 0u);
    EXPECT_EQ(toSpacedHex(port->transact(request(3))), toSpacedHex(Join(request(3), answer(3))))
        << "once only";
}

TEST_F(HooksOnPty, AReportAfterTheNthCommandCarriesTheFrequencyOnTheAir) {
    radio->injectReportAfter(2);
    const Bytes readFrequency = ToRadio(0x66, {0x03});
    EXPECT_EQ(toSpacedHex(port->transact(readFrequency)),
              toSpacedHex(Join(readFrequency, FromRadio(0x66, {0x03, 0x00, 0x00, 0x05, 0x07, 0x00}))));
    const Bytes expected =
        Join(Join(request(1), answer(1)), FromRadio(0x66, {0x00, 0x00, 0x00, 0x05, 0x07, 0x00}));
    port->write(request(1));
    EXPECT_EQ(toSpacedHex(port->readCount(expected.size())), toSpacedHex(expected));
}

TEST_F(HooksOnPty, ALateAnswerLandsInTheNextTransaction) {
    radio->delayAnswer(Read(5), 600ms);
    port->write(request(5));
    EXPECT_EQ(toSpacedHex(port->readAnswer(100ms)), toSpacedHex(request(5))) << "only the echo in time";
    EXPECT_EQ(toSpacedHex(port->transact(request(6))), toSpacedHex(Join(request(6), answer(6))));
    EXPECT_EQ(toSpacedHex(port->readAnswer()), toSpacedHex(answer(5)));
}

}  // namespace
}  // namespace veldrin::sim
