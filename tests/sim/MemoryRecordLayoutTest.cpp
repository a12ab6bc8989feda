// Memory records byte for byte in each model's layout, the records the memory list builds, and the
// writes a radio refuses (FA, nothing stored).
#include <gtest/gtest.h>

#include "Bytes.h"
#include "MemoryRecord.h"
#include "Radio.h"

namespace veldrin::sim {
namespace {

constexpr std::uint8_t OK = 0xFB, NG = 0xFA;

// Where the fields sit in the data text of a record (characters from 0); -1 where the model has none.
struct Fields {
    int flags, frequencyA, modeA, filterA, duplexA, toneTypeA, repeaterA, squelchA, dtcsA, frequencyB, modeB,
        name;
};

// Records are written field by field with blanks between the fields; Packed() drops the blanks.
struct ModelLayout {
    Model model;
    const char* address;  // a channel the samples leave blank
    Fields at;
    const char* outOfBand;  // a frequency field beyond the model's bands
    // The channel of RadioMadeContent() as the radio holds it.
    const char* radioMade;
    // Rows of the memory list as it writes them: fixed B side, a blank "Freq B" repeating "Freq A".
    std::vector<const char*> listMade;
    friend void PrintTo(const ModelLayout& l, std::ostream* out) { *out << modelInfo(l.model).name; }
};

const ModelLayout kLayouts[] = {
    {Model::IC7000,
     "030042",
     {0, 2, 12, 14, 16, 17, 18, 24, 30, 36, 46, 70},
     "0000000003",  // 300 MHz
     // flags, A: 145.65 MHz FM filter 2, Dup-, DTCS, tones 88.5/100.0, DTCS 754RN,
     // B: 433.5 MHz WFM filter 1, Dup+, TSQL, tones 67.0/131.8, DTCS 023NR; name
     "10 0000654501 05 02 1 3 000885 001000 100754 0000503304 06 01 2 2 000670 001318 010023 "
     "414243444546474849",
     {
         // split and scan, FM filter 1, Dup-, DTCS, Mode B blank (LSB), "RPT R2"
         "11 0000504501 05 01 1 3 00 0885 00 1000 100754 0000504501 00 01 1 3 000885000885000023 "
         "525054205232202020",
         // broadcast WFM, no tone, blank name
         "00 0000509900 06 03 0 0 00 0885 00 0885 000023 0000509900 06 03 0 0 000885000885000023 "
         "202020202020202020",
     }},
    {Model::IC746PRO,
     "0042",
     {0, 2, 12, 14, 18, 19, 20, 26, 32, 38, 48, 74},
     "0000008000",  // 80 MHz, between the HF and the 2 m band
     // as above with the unused byte after each filter; B: 7.05 MHz CW filter 3
     "10 0000654501 05 02 00 1 3 000885 001000 100754 0000050700 03 03 00 2 2 000670 001318 010023 "
     "414243444546474849",
     {
         // scan mark, 7.05 MHz CW filter 2, "ABC"
         "01 0000050700 03 02 00 0 0 00 0885 00 0885 000023 0000050700 03 02 0000000885000885000023 "
         "414243202020202020",
         // split, 145.5 MHz FM, Dup+, DTCS 023RR, Freq B 156 MHz, "S20"
         "10 0000504501 05 01 00 2 3 00 0885 00 1000 110023 0000005601 05 01 0000000885000885000023 "
         "533230202020202020",
     }},
    {Model::IC756PROIII,
     "0042",
     {0, 2, 12, 14, 16, 17, 18, 24, -1, -1, -1, 30},
     "0000504501",  // 145.5 MHz: HF and 6 m only
     // scan mark, 29.62 MHz FM filter 2, tone squelch, tones 88.5/100.0, ten name characters
     "01 0000622900 05 02 0 2 000885 001000 4142434445464748494A",
     {
         // scan mark, 14.212 MHz USB filter 1, "NAME", the tenth character a blank
         "01 0020211400 01 01 0 0 00 0885 00 0885 4E414D452020202020 20",
         // 29.6 MHz FM, tone squelch 100.0, "10 FM"
         "00 0000602900 05 01 0 2 00 0885 00 1000 313020464D20202020 20",
     }},
};

std::string Packed(const char* fields) {
    std::string out;
    for (const char* c = fields; *c; ++c) {
        if (*c != ' ') out += *c;
    }
    return out;
}

ChannelContent RadioMadeContent(Model model) {
    ChannelContent c;
    c.split = model != Model::IC756PROIII;
    c.selected = model == Model::IC756PROIII;
    c.a = {model == Model::IC756PROIII ? 29'620'000u : 145'650'000u, 0x05, 0x02, 1, 3, 885, 1000, 0x10, 754};
    if (model == Model::IC756PROIII) c.a.duplex = 0, c.a.toneType = 2;
    c.b = model == Model::IC7000 ? ChannelSide{433'500'000, 0x06, 0x01, 2, 2, 670, 1318, 0x01, 23}
                                 : ChannelSide{7'050'000, 0x03, 0x03, 2, 2, 670, 1318, 0x01, 23};
    c.name = model == Model::IC756PROIII ? "ABCDEFGHIJ" : "ABCDEFGHI";
    return c;
}

std::string Replaced(std::string record, int at, const std::string& text) {
    return record.replace(static_cast<std::size_t>(at), text.size(), text);
}

class RecordByModel : public ::testing::TestWithParam<ModelLayout> {
protected:
    RecordByModel() : radio(GetParam().model, modelInfo(GetParam().model).defaultAddress) {}
    Bytes write(const std::string& data) {
        return radio.execute(fromHex("1A00" + std::string(GetParam().address) + data).value()).value();
    }
    std::string readBack() {
        const std::string answer =
            toHex(*radio.execute(fromHex("1A00" + std::string(GetParam().address)).value()));
        return answer.substr(4 + std::string(GetParam().address).size());
    }
    Radio radio;
};

TEST_P(RecordByModel, RadioMadeRecordFollowsTheLayoutFieldByField) {
    const ModelLayout& layout = GetParam();
    const ChannelContent content = RadioMadeContent(layout.model);
    EXPECT_EQ(toHex(encodeChannel(layout.model, content)), Packed(layout.radioMade));

    auto decoded = decodeChannel(layout.model, fromHex(Packed(layout.radioMade)).value());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->a.frequency, content.a.frequency);
    EXPECT_EQ(decoded->a.squelchTone, 1000u);
    EXPECT_EQ(decoded->name, content.name);
    EXPECT_EQ(decoded->selected, content.selected);
    if (layout.model != Model::IC756PROIII) {
        EXPECT_EQ(decoded->b.frequency, content.b.frequency);
        EXPECT_EQ(decoded->b.dtcsPolarity, 0x01);
        EXPECT_EQ(decoded->a.dtcsCode, 754u);
    }
}

TEST_P(RecordByModel, RecordsTheMemoryListBuildsAreStoredByteForByte) {
    for (const char* fields : GetParam().listMade) {
        const std::string record = Packed(fields);
        ASSERT_EQ(record.size(), 2 * modelInfo(GetParam().model).memoryDataBytes) << record;
        EXPECT_EQ(write(record), Bytes{OK}) << record;
        EXPECT_EQ(readBack(), record);
    }
}

TEST_P(RecordByModel, RefusedWritesStoreNothing) {
    const ModelLayout& layout = GetParam();
    const Fields& at = layout.at;
    const std::string good = Packed(layout.listMade.front());
    ASSERT_EQ(write(good), Bytes{OK});

    struct Case {
        const char* what;
        int at;
        std::string text;
        bool refused = true;
    };
    const bool ic7000 = layout.model == Model::IC7000;
    const bool pro3 = layout.model == Model::IC756PROIII;
    const Case cases[] = {
        {"frequency A not decimal", at.frequencyA, "0A"},
        {"frequency A zero (a blank Freq A cell)", at.frequencyA, "0000000000"},
        {"frequency A below 30 kHz", at.frequencyA, "9999020000"},
        {"frequency A beyond the bands", at.frequencyA, layout.outOfBand},
        {"frequency B not decimal", at.frequencyB, "0A"},
        {"frequency B zero", at.frequencyB, "0000000000"},
        {"frequency B beyond the bands", at.frequencyB, layout.outOfBand},
        {"mode 09", at.modeA, "09"},
        {"mode FF", at.modeA, "FF"},
        {"mode B 09", at.modeB, "09"},
        {"WFM", at.modeA, "06", !ic7000},
        {"filter 00", at.filterA, "00"},
        {"filter 04", at.filterA, "04"},
        {"duplex 3", at.duplexA, "3"},
        {"tone type DTCS", at.toneTypeA, "3", pro3},
        {"tone type 4", at.toneTypeA, "4"},
        {"repeater tone not decimal", at.repeaterA, "00088A"},
        {"tone-squelch tone not decimal", at.squelchA, "0A0885"},
        {"DTCS code not decimal", at.dtcsA, "00002A"},
        {"DTCS polarity 20", at.dtcsA, "20"},
        {"flags 20", at.flags, "20"},
        {"flags 02", at.flags, "02"},
        {"name with a control character", at.name, "1F"},
        {"name with DEL", at.name, "7F"},
        {"name with an 8-bit character", at.name, "E9"},
    };
    for (const Case& c : cases) {
        if (c.at < 0) continue;  // the model has no such field
        EXPECT_EQ(write(Replaced(good, c.at, c.text)), Bytes{c.refused ? NG : OK}) << c.what;
        if (!c.refused) {
            ASSERT_EQ(write(good), Bytes{OK});
        }
    }

    std::vector<std::string> wrongLength = {good.substr(0, good.size() - 2), good + "20"};
    for (const ModelLayout& other : kLayouts) {
        if (other.model != layout.model) wrongLength.push_back(Packed(other.listMade.front()));
    }
    for (const std::string& record : wrongLength) EXPECT_EQ(write(record), Bytes{NG}) << record.size() / 2;

    EXPECT_EQ(readBack(), good) << "no refused write changed the channel";
}

INSTANTIATE_TEST_SUITE_P(AllModels, RecordByModel, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    std::string name = modelInfo(info.param.model).name;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
});

}  // namespace
}  // namespace veldrin::sim
