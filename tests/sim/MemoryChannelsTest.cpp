// Memory channels through "1A 00" in each model's record layout, and the store's text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Bytes.h"
#include "MemoryRecord.h"
#include "MemoryStore.h"
#include "Radio.h"
#include "sim/SampleChannelRecords.h"

namespace veldrin::sim {
namespace {

// Literals in these tests are expected to parse, so value() takes the bytes straight from fromHex
// with no fallback.
Bytes Hex(const char* text) { return fromHex(text).value(); }

// One parameter per model: the address bytes that follow "1A 00" and a sample record in that
// model's layout.
struct ModelCase {
    Model model;
    const char* address;  // of a channel the samples leave blank
    const char* record;   // a valid record in the model's layout
    // Lets gtest print the model name for a failing case instead of the struct's raw bytes.
    friend void PrintTo(const ModelCase& c, std::ostream* out) { *out << modelInfo(c.model).name; }
};

// The IC7000 address has three bytes (a bank byte, then a two-byte channel); the other two models
// use two-byte channel numbers only.
const ModelCase kModels[] = {
    {Model::IC7000, "030042", SampleRecordOf(Model::IC7000)},
    {Model::IC746PRO, "0042", SampleRecordOf(Model::IC746PRO)},
    {Model::IC756PROIII, "0042", SampleRecordOf(Model::IC756PROIII)},
};

class MemoryByModel : public ::testing::TestWithParam<ModelCase> {
protected:
    // Each test gets a fresh radio at the model's default address, so writes in one test never
    // reach another.
    MemoryByModel() : radio(GetParam().model, modelInfo(GetParam().model).defaultAddress) {}
    // Builds "1A 00", the case's address, then the tail. An empty tail reads the channel, a record
    // writes it and a lone FF clears it. For example, the IC746PRO with tail {FF} gives 1A 00 00
    // 42 FF.
    Bytes command(const Bytes& tail) {
        Bytes body{0x1A, 0x00};
        Bytes address = Hex(GetParam().address);
        body.insert(body.end(), address.begin(), address.end());
        body.insert(body.end(), tail.begin(), tail.end());
        return body;
    }
    Radio radio;
};

TEST_P(MemoryByModel, WriteReadBackByteForByteClearAndReadFF) {
    const Bytes record = Hex(GetParam().record);
    // Guards the sample itself, so a size mismatch is reported here and not as a puzzling FA
    // later.
    ASSERT_EQ(record.size(), modelInfo(GetParam().model).memoryDataBytes);

    // A blank channel answers with the read command echoed and a single FF as its data. Spaced hex
    // keeps a failing comparison readable.
    EXPECT_EQ(toSpacedHex(*radio.execute(command({}))), toSpacedHex(command({0xFF}))) << "blank at first";
    EXPECT_EQ(*radio.execute(command(record)), Bytes{0xFB});
    EXPECT_EQ(toSpacedHex(*radio.execute(command({}))), toSpacedHex(command(record)));
    // Writing a lone FF is accepted (FB) and blanks the channel again, as the following read
    // shows.
    EXPECT_EQ(*radio.execute(command({0xFF})), Bytes{0xFB});
    EXPECT_EQ(toSpacedHex(*radio.execute(command({}))), toSpacedHex(command({0xFF})));
}

TEST_P(MemoryByModel, BadWritesAreRefusedAndChangeNothing) {
    const Bytes good = Hex(GetParam().record);
    ASSERT_EQ(*radio.execute(command(good)), Bytes{0xFB});

    // Each variant breaks exactly one rule of an otherwise good record: its length, the BCD
    // frequency (bytes 1 to 5), the mode (byte 6), the filter (byte 7) or the name (the last
    // byte).
    Bytes shortRecord(good.begin(), good.end() - 1);
    Bytes longRecord = good;
    longRecord.push_back(0x20);
    Bytes badBcd = good;
    badBcd[1] = 0x0A;  // a frequency digit that is no decimal digit
    Bytes badMode = good;
    badMode[6] = 0x09;
    Bytes badFilter = good;
    badFilter[7] = 0x04;
    Bytes zeroFrequency = good;
    for (int i = 1; i <= 5; ++i) zeroFrequency[i] = 0x00;
    Bytes controlInName = good;
    controlInName.back() = 0x07;
    for (const Bytes& bad :
         {shortRecord, longRecord, badBcd, badMode, badFilter, zeroFrequency, controlInName}) {
        // Every bad write must be refused with FA.
        EXPECT_EQ(*radio.execute(command(bad)), Bytes{0xFA}) << toSpacedHex(bad);
    }
    // The channel still holds the good record written first, so none of the refused writes stored
    // anything.
    EXPECT_EQ(toSpacedHex(*radio.execute(command({}))), toSpacedHex(command(good)));
}

TEST_P(MemoryByModel, AddressesOutsideTheMemoryAreRefused) {
    // Each address is bad in the shape of its model: a wrong bank or channel number, a byte too
    // few, or a digit that is not decimal.
    const bool banked = GetParam().model == Model::IC7000;
    const Bytes badAddresses[] = {
        banked ? Hex("060001") : Hex("0000"),  // bank F / channel 0
        banked ? Hex("000001") : Hex("0150"),  // bank 0 / channel 150
        banked ? Hex("0100") : Hex("00"),      // address cut short
        banked ? Hex("01000A") : Hex("000A"),  // no BCD
    };
    for (const Bytes& address : badAddresses) {
        Bytes body{0x1A, 0x00};
        body.insert(body.end(), address.begin(), address.end());
        // Only reads are sent, so the refusal must come from the address alone.
        EXPECT_EQ(*radio.execute(body), Bytes{0xFA}) << toSpacedHex(body);
    }
}

// The radio starts with at least six filled sample channels, and every one of them must decode.
// Dumping them, loading the text into an empty store and dumping again must give identical text,
// which checks both the writer and the parser.
TEST_P(MemoryByModel, SamplesAreValidAndSurviveATextRoundTrip) {
    const MemoryStore& samples = radio.memories();
    ASSERT_GE(samples.filledChannels().size(), 6u);
    for (const auto& address : samples.filledChannels()) {
        EXPECT_TRUE(decodeChannel(GetParam().model, *samples.read(address)));
    }
    std::stringstream text;
    samples.dumpText(text);
    MemoryStore copy(GetParam().model);
    std::string error;
    ASSERT_TRUE(copy.loadText(text, error)) << error;
    std::stringstream again;
    copy.dumpText(again);
    EXPECT_EQ(again.str(), text.str());
}

TEST_P(MemoryByModel, SelectingAFilledChannelPutsItOnTheAir) {
    radio.execute({0x08});
    radio.execute({0x08, 0x01});
    ChannelAddress first{1, 1};
    // ChannelAddress{1, 1} is the channel that "08 01" just selected after "08" switched to memory
    // mode.
    auto content = decodeChannel(GetParam().model, *radio.memories().read(first));
    ASSERT_TRUE(content);
    EXPECT_EQ(radio.state().onAir().frequency, content->a.frequency);
    EXPECT_EQ(radio.state().onAir().mode, content->a.mode);
}

// Strips '-' from the model name so it can serve as a gtest parameter name, e.g. "IC-7000" becomes
// "IC7000".
INSTANTIATE_TEST_SUITE_P(AllModels, MemoryByModel, ::testing::ValuesIn(kModels), [](const auto& info) {
    std::string name = modelInfo(info.param.model).name;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

// loadText skips the comment and the blank line, accepts the CRLF ending and the trailing FD, and
// replaces the whole store. After it, only channel 7 is left although the samples had filled
// several channels.
TEST(MemoryStoreText, LoadsListLinesRejectsOtherModelsAndKeepsTheOldStoreOnError) {
    MemoryStore store(Model::IC756PROIII);
    store.loadSamples();
    const auto before = store.filledChannels();
    std::string error;

    // A line as the memory manager keeps it from a read: 57 characters ending in the frame's FD.
    std::stringstream fromRadio(
        "# comment\n\n"
        "0007;000020211400010100000885000885"
        "4E414D4520202020"
        "2020"
        "FD\r\n");
    ASSERT_TRUE(store.loadText(fromRadio, error)) << error;
    ASSERT_EQ(store.filledChannels().size(), 1u);
    EXPECT_EQ(store.filledChannels()[0].channel, 7);

    // This line has a three-byte address and the IC7000's longer record, so the IC756PROIII store
    // refuses it.
    std::stringstream ic7000Line(
        "010001;1000005045010503110008850008850000230000504501050311000885000885000023524550454154455220\n");
    EXPECT_FALSE(store.loadText(ic7000Line, error));
    // The error names the failing line, and the store keeps the one channel loaded before.
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_EQ(store.filledChannels().size(), 1u) << "a failed load leaves the store as it was";
}

TEST(MemoryStoreText, Ic7000CallChannelsAreSharedByAllBanks) {
    Radio radio(Model::IC7000, 0x70);
    auto c1a = radio.execute(fromHex("1A00010106").value());
    auto c1e = radio.execute(fromHex("1A00050106").value());
    ASSERT_TRUE(c1a && c1e);
    // Bank bytes 01 and 05 address the same call channel 0106. Each reply is 1A 00 plus three
    // address bytes, so the data starts at offset 5, and the two data parts must match.
    EXPECT_EQ(Bytes(c1a->begin() + 5, c1a->end()), Bytes(c1e->begin() + 5, c1e->end()));
    // A blank channel would read as a single FF.
    EXPECT_NE(c1a->back(), 0xFF) << "the sample call channel is filled";
}

}  // namespace
}  // namespace veldrin::sim
