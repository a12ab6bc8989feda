// The radio over time: S-meter, squelch, select-memory scan and transceive reports.
#include <gtest/gtest.h>

#include <set>

#include "Bytes.h"
#include "MemoryRecord.h"
#include "Radio.h"

namespace veldrin::sim {
namespace {

using namespace std::chrono_literals;

// Reads "15 02" every 100 ms on a seeded IC7000 and turns the two BCD bytes after the echoed
// command into a number. For example, the reply 15 02 01 20 gives 1*100 + 2*10 + 0 = 120.
std::vector<unsigned> SmeterReadings(std::uint32_t seed, std::uint64_t frequency, int steps) {
    Radio radio(Model::IC7000, 0x70, seed);
    radio.setFrequency(frequency);
    std::vector<unsigned> readings;
    for (int i = 0; i < steps; ++i) {
        radio.advance(100ms);
        auto reply = radio.execute({0x15, 0x02});
        readings.push_back((*reply)[2] * 100u + ((*reply)[3] >> 4) * 10u + ((*reply)[3] & 0x0F));
    }
    return readings;
}

// The same seed and frequency must repeat the whole sequence. More than three distinct readings
// shows the level changes over time, and 241 is the ceiling every reading must respect.
TEST(RadioBehaviour, SmeterMovesWithinRangeAndRepeatsWithTheSameSeed) {
    const auto first = SmeterReadings(7, 14'195'000, 100);
    EXPECT_EQ(first, SmeterReadings(7, 14'195'000, 100));
    EXPECT_GT(std::set<unsigned>(first.begin(), first.end()).size(), 3u) << "the reading fades";
    for (unsigned r : first) EXPECT_LE(r, 241u);

    // Across the band some frequencies carry a strong signal and some only noise.
    SMeterModel model(7);
    std::set<bool> strong;
    // Fifty frequencies, 1 kHz apart, are sorted by whether signalAt exceeds 96. A set of size 2
    // means both strong and weak frequencies occur.
    for (std::uint64_t f = 14'000'000; f < 14'050'000; f += 1000) strong.insert(model.signalAt(f) > 96);
    EXPECT_EQ(strong.size(), 2u);
}

TEST(RadioBehaviour, SquelchClosesOnWeakSignalsAndTransmitSilencesTheMeter) {
    Radio radio(Model::IC7000, 0x70, 3);
    // 14 03 takes a BCD level, here 0255. With squelch there, status 15 01 reads 00 (closed); at
    // 0000 it reads 01 (open).
    radio.execute({0x14, 0x03, 0x02, 0x55});  // squelch fully closed
    radio.advance(1s);
    EXPECT_EQ(*radio.execute({0x15, 0x01}), (Bytes{0x15, 0x01, 0x00}));
    radio.execute({0x14, 0x03, 0x00, 0x00});
    EXPECT_EQ(*radio.execute({0x15, 0x01}), (Bytes{0x15, 0x01, 0x01}));
    // While transmitting ("1C 00 01"), the S-meter reads 0000 and the squelch status reads closed.
    radio.execute({0x1C, 0x00, 0x01});
    radio.advance(200ms);
    EXPECT_EQ(*radio.execute({0x15, 0x02}), (Bytes{0x15, 0x02, 0x00, 0x00}));
    EXPECT_EQ(*radio.execute({0x15, 0x01}), (Bytes{0x15, 0x01, 0x00}));
}

TEST(RadioBehaviour, SelectMemoryScanVisitsOnlyMarkedChannels) {
    Radio radio(Model::IC746PRO, 0x66);
    // Scanning needs memory mode, so it is refused until "08" switches to it.
    EXPECT_EQ(*radio.execute({0x0E, 0x23}), Bytes{0xFA}) << "a memory scan needs memory mode";
    radio.execute({0x08});
    ASSERT_EQ(*radio.execute({0x0E, 0x23}), Bytes{0xFB});
    std::set<int> visited;
    // Samples the current channel every 100 ms for ten seconds. At least three channels must be
    // visited, and each must carry the select mark.
    for (int i = 0; i < 100; ++i) {
        radio.advance(100ms);
        visited.insert(radio.state().channel.channel);
    }
    EXPECT_GE(visited.size(), 3u);
    for (int channel : visited) {
        auto content = decodeChannel(Model::IC746PRO, *radio.memories().read({1, channel}));
        ASSERT_TRUE(content) << channel;
        EXPECT_TRUE(content->selected) << "channel " << channel << " has no select mark";
    }
    // After "0E 00" stops the scan, the channel must stay put for two further seconds.
    radio.execute({0x0E, 0x00});
    const int stoppedAt = radio.state().channel.channel;
    radio.advance(2s);
    EXPECT_EQ(radio.state().channel.channel, stoppedAt);

    // With every channel cleared, no channel is marked, so a scan start is refused.
    radio.memories().clearAll();
    EXPECT_EQ(*radio.execute({0x0E, 0x23}), Bytes{0xFA}) << "nothing to scan";
}

TEST(RadioBehaviour, TransceiveReportsChangesUntilTheMemoryReadSwitchesThemOff) {
    Radio radio(Model::IC7000, 0x70);
    radio.setTransceive(true);
    // Drains any reports already queued, so only the changes below are counted.
    radio.takeReports();

    radio.setFrequency(7'050'000);
    radio.setMode(0x00, 0x02);
    auto reports = radio.takeReports();
    ASSERT_EQ(reports.size(), 2u);
    // Reports go to address 00 from 70: a frequency report (command 00, BCD 7.05 MHz) and a mode
    // report (command 01, mode 00, filter 02).
    EXPECT_EQ(toSpacedHex(reports[0]), "FE FE 00 70 00 00 00 05 07 00 FD");
    EXPECT_EQ(toSpacedHex(reports[1]), "FE FE 00 70 01 00 02 FD");
    EXPECT_TRUE(radio.takeReports().empty()) << "each change once";

    // The memory manager switches the item off before reading the channels.
    EXPECT_EQ(*radio.execute(fromHex("1A05009200").value()), Bytes{0xFB});
    radio.setFrequency(7'060'000);
    EXPECT_TRUE(radio.takeReports().empty());
    EXPECT_EQ(*radio.execute(fromHex("1A05009201").value()), Bytes{0xFB});
    radio.setFrequency(7'070'000);
    EXPECT_EQ(radio.takeReports().size(), 1u);
}

}  // namespace
}  // namespace veldrin::sim
