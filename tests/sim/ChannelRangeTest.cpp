// Which memory channels each radio has: the first and last of every range answer, one past either
// end is refused with FA. Addresses as the memory manager sends them after "1A 00": the IC-7000
// "0" + bank digit + four channel digits, the others four channel digits.
#include <gtest/gtest.h>

#include <algorithm>

#include "Bytes.h"
#include "Radio.h"
#include "sim/SampleChannelRecords.h"

namespace veldrin::sim {
namespace {

constexpr std::uint8_t OK = 0xFB, NG = 0xFA;

struct ChannelRange {
    Model model;
    std::vector<std::string> inside;         // "1A 00" addresses the radio has
    std::vector<std::string> outside;        // one past each end, and a bank it lacks
    std::vector<std::string> selectable;     // "08 ..." commands the radio carries out
    std::vector<std::string> notSelectable;  // ... and those it refuses
    friend void PrintTo(const ChannelRange& r, std::ostream* out) { *out << modelInfo(r.model).name; }
};

// IC-7000: banks A..E of channels 1..99, scan edges 100..105, call channels C1 106 and C2 107.
// IC-746PRO: 1..99, scan edges 100 and 101, call channel 102. IC-756PROIII: 1..99, edges 100, 101.
const ChannelRange kRanges[] = {
    {Model::IC7000,
     {"010001", "010099", "050001", "050099", "010100", "010105", "010106", "010107", "050107"},
     {"010000", "010108", "050108", "000001", "060001", "060099"},
     {"0801", "0899", "080001", "080099", "080106", "080107", "08A001", "08A005"},
     {"0800", "080000", "080108", "08A000", "08A006"}},
    {Model::IC746PRO,
     {"0001", "0099", "0100", "0101", "0102"},
     {"0000", "0103"},
     {"0801", "0899", "080001", "080099", "080102"},
     {"0800", "080000", "080103", "080106", "08A001"}},
    {Model::IC756PROIII,
     {"0001", "0099", "0100", "0101"},
     {"0000", "0102"},
     {"0801", "0899", "080001", "080099"},
     {"0800", "080000", "080102", "080106", "08A001"}},
};

class ChannelRangeByModel : public ::testing::TestWithParam<ChannelRange> {
protected:
    ChannelRangeByModel() : radio(GetParam().model, modelInfo(GetParam().model).defaultAddress) {}
    Bytes run(const std::string& hex) { return radio.execute(fromHex(hex).value()).value(); }
    Radio radio;
};

TEST_P(ChannelRangeByModel, ReadWriteAndClearOnlyChannelsTheRadioHas) {
    const std::string record = SampleRecordOf(GetParam().model);
    for (const std::string& address : GetParam().inside) {
        EXPECT_EQ(toHex(run("1A00" + address)).substr(0, 4 + address.size()), "1A00" + address)
            << "read of " << address;
        EXPECT_EQ(run("1A00" + address + record), Bytes{OK}) << "write of " << address;
        EXPECT_EQ(toHex(run("1A00" + address)), "1A00" + address + record) << "read back of " << address;
        EXPECT_EQ(run("1A00" + address + "FF"), Bytes{OK}) << "clear of " << address;
        EXPECT_EQ(toHex(run("1A00" + address)), "1A00" + address + "FF") << "blank again: " << address;
    }
    for (const std::string& address : GetParam().outside) {
        EXPECT_EQ(run("1A00" + address), Bytes{NG}) << "read of " << address;
        EXPECT_EQ(run("1A00" + address + record), Bytes{NG}) << "write of " << address;
        EXPECT_EQ(run("1A00" + address + "FF"), Bytes{NG}) << "clear of " << address;
    }
}

TEST_P(ChannelRangeByModel, SelectsOnlyRegularAndCallChannelsItHas) {
    for (const std::string& command : GetParam().selectable) EXPECT_EQ(run(command), Bytes{OK}) << command;
    for (const std::string& command : GetParam().notSelectable) EXPECT_EQ(run(command), Bytes{NG}) << command;
}

INSTANTIATE_TEST_SUITE_P(AllModels, ChannelRangeByModel, ::testing::ValuesIn(kRanges), [](const auto& info) {
    std::string name = modelInfo(info.param.model).name;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

}  // namespace
}  // namespace veldrin::sim
