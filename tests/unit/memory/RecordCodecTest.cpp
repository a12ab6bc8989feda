/*
 * Checks the conversion between a raw memory record, an "address;data" line of hex fields, and the
 * 14-cell MemRow the grid shows, for the IC-7000, IC-746PRO and IC-756PROIII. RecordToRow decodes
 * and is expected never to fail; RowToRecord encodes a row, may fill blank cells in it, and
 * returns a MemRecord whose valid, problem and line() the tests read. The single-field helpers are
 * checked both ways on their own. Records are built with the RecordBuilders functions so each
 * field is visible, and round trips show which fields survive exactly and which the list writes in
 * a fixed form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "memory/MemoryFields.h"
#include "memory/RecordCodec.h"

namespace veldrin {
namespace {

using test::FixedBSide;
using test::Ic7000Record;
using test::Ic746ProRecord;
using test::Ic756ProIIIRecord;
using test::RecordSide;

// Builds a RecordSide in field order; only frequency and mode/filter must be given, and the rest
// default to RecordSide's own values.
RecordSide Side(std::string freq, std::string modeFilter, std::string dupTone = "00",
                std::string reptr = "000885", std::string tsql = "000885", std::string dtcs = "000023") {
    return {std::move(freq),  std::move(modeFilter), std::move(dupTone),
            std::move(reptr), std::move(tsql),       std::move(dtcs)};
}

// One decoding case: a label for SCOPED_TRACE, the model, the raw record and the whole row
// expected.
struct RowCase {
    const char* what;
    RadioModelBit model;
    std::string record;
    MemRow row;
};

TEST(MemRecordToRow, EveryColumnOfEachModel) {
    // Cells run channel, Freq A, Freq B, Mode A, Mode B, Split, Shift, Name, Filter, Reptr, Tsql,
    // Dtcs, Tone, Scan. In the first case "010001" reads as A1, flags "10" as Split Y, duplex/tone
    // "23" as Dup+ with DTCS, and "0000504501" reversed by pairs as 145500000; Freq B stays blank
    // because both sides share a frequency.
    const RecordSide fmTones = Side("0000504501", "0503", "23", "000885", "001000", "100023");
    const RecordSide usb = Side("0050191400", "0102", "20");
    const std::vector<RowCase> cases = {
        {"IC-7000 FM with DTCS, equal frequencies",
         IC7000,
         Ic7000Record("010001", "10", fmTones, fmTones, "ABC"),
         {"A1", "145500000", "", "FM", "FM", "Y", "Dup+", "ABC      ", "3", "88.5", "100.0", "023RN", "DTCS",
          ""}},
        {"IC-7000 USB: no shift, no tones",
         IC7000,
         Ic7000Record("030012", "01", usb, Side("0000221400", "0302", "20"), "DX"),
         {"C12", "14195000", "14220000", "USB", "CW", "", "", "DX       ", "2", "", "", "", "", "Y"}},
        {"IC-7000 shift shows when Mode B is WFM",
         IC7000,
         Ic7000Record("050099", "11", Side("0000504501", "0101", "10"), Side("0000050700", "0601"), ""),
         {"E99", "145500000", "7050000", "USB", "WFM", "Y", "Dup-", "         ", "1", "", "", "", "", "Y"}},
        {"IC-7000 values outside the tables",
         IC7000,
         Ic7000Record("070005", "12", Side("0000504501", "0904", "90"), Side("0000504501", "0500"), "x"),
         {"075", "145500000", "", "", "", "12", "", "x        ", "4", "", "", "", "", ""}},
        {"IC-746PRO shift in any mode, blank for simplex",
         IC746PRO,
         Ic746ProRecord("0007", "00", Side("0000050700", "0003", "10"), Side("0000050700", "0003"), "40M"),
         {"7", "7050000", "", "LSB", "LSB", "", "Dup-", "40M      ", "3", "", "", "", "", ""}},
        {"IC-746PRO FM tone squelch",
         IC746PRO,
         Ic746ProRecord("0099", "10", Side("0000504501", "0502", "02", "000885", "001318", "010754"),
                        Side("0000504501", "0502"), "RPT"),
         {"99", "145500000", "", "FM", "FM", "Y", "", "RPT      ", "2", "88.5", "131.8", "754NR", "TSQL",
          ""}},
        {"IC-746PRO flags 01 show as Split",
         IC746PRO,
         Ic746ProRecord("0010", "01", Side("0000504501", "0101"), Side("0000504501", "0101"), "A"),
         {"10", "145500000", "", "USB", "USB", "01", "", "A        ", "1", "", "", "", "", ""}},
        {"IC-756PROIII as read from the radio: nine of ten name characters",
         IC756PROIII,
         Ic756ProIIIRecord("0012", "01", Side("0000602900", "0501", "01", "000885", "001000"), "10M FM REP",
                           true),
         {"12", "29600000", "", "FM", "", "", "", "10M FM RE", "1", "88.5", "100.0", "", "TONE", "Y"}},
        {"IC-756PROIII knows no DTCS and shows no tones outside FM",
         IC756PROIII,
         Ic756ProIIIRecord("0001", "00", Side("0050191400", "0102", "03"), "SSB"),
         {"1", "14195000", "", "USB", "", "", "", "SSB      ", "2", "", "", "", "", ""}},
        {"IC-756PROIII tone type 3 in FM shows the digit",
         IC756PROIII,
         Ic756ProIIIRecord("0002", "00", Side("0000602900", "0501", "03"), ""),
         {"2", "29600000", "", "FM", "", "", "", "         ", "1", "88.5", "88.5", "", "3", ""}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordToRow(c.record, c.model), c.row);
    }
}

TEST(MemRecordToRow, ShortDamagedOrEmptyRecordsNeverFail) {
    // A record cut off after Mode A still gives a full row: the missing fields read as empty, so
    // the name is blank.
    const MemRow shortRow = RecordToRow(
        "010001;100000504501"
        "0503",
        IC7000);
    EXPECT_EQ(shortRow[ColChannel], "A1");
    EXPECT_EQ(shortRow[ColFreqA], "145500000");
    EXPECT_EQ(shortRow[ColFreqB], "0");  // the missing field reads as empty: frequency 0
    EXPECT_EQ(shortRow[ColSplit], "Y");
    EXPECT_EQ(shortRow[ColScan], "");
    EXPECT_EQ(shortRow[ColModeA], "FM");
    EXPECT_EQ(shortRow[ColFilter], "3");
    EXPECT_EQ(shortRow[ColName], "");

    for (const RadioModelBit model : {IC7000, IC746PRO, IC756PROIII}) {
        const MemRow empty = RecordToRow("", model);
        EXPECT_EQ(empty[ColFreqA], "0");
        EXPECT_EQ(empty[ColModeA], "");
        EXPECT_EQ(empty[ColFilter], "0");
        const MemRow junk =
            RecordToRow(std::string("zz;\xff\x00 ;;;\r\n", 11) + std::string(300, 'Q'), model);
        EXPECT_EQ(junk[ColModeA], "");
        EXPECT_EQ(junk[ColName], "?????????");  // name bytes that are no hex numbers
    }
}

TEST(MemFieldTexts, FrequencyToneDtcsAndNameBothWays) {
    // FrequencyText reverses the five digit pairs and drops leading zeros: "0000504501" gives 01
    // 45 50 00 00, that is 145500000, and all zeros give "0".
    EXPECT_EQ(FrequencyText("0000504501"), "145500000");
    EXPECT_EQ(FrequencyText("0000050700"), "7050000");
    EXPECT_EQ(FrequencyText("0000000000"), "0");
    // FrequencyField pads to ten digits and reverses the pairs: 1240000000 is 12 40 00 00 00,
    // written 0000004012.
    EXPECT_EQ(FrequencyField("145500000"), "0000504501");
    EXPECT_EQ(FrequencyField("7050000"), "0000050700");
    EXPECT_EQ(FrequencyField("1240000000"), "0000004012");
    EXPECT_EQ(FrequencyField(""), "0000000000");

    // Tone fields are four digits with the last as tenths, so "0885" is 88.5; each pair must
    // convert both ways.
    const struct {
        const char* field;
        const char* cell;
    } tones[] = {{"0885", "88.5"}, {"1000", "100.0"}, {"0670", "67.0"}, {"2541", "254.1"}};
    for (const auto& t : tones) {
        EXPECT_EQ(ToneText(t.field), t.cell);
        EXPECT_EQ(ToneField(t.cell), t.field);
    }
    EXPECT_EQ(ToneText("0000"), "0.0");
    EXPECT_EQ(ToneField("88,5"), "0885");  // lists saved where "," is the decimal sign
    EXPECT_EQ(ToneField(""), "0885");
    EXPECT_EQ(ToneField("88"), std::nullopt);

    // A DTCS field holds two polarity digits, then "0" and the code; the text gives the code
    // first, then R for 1 or N for 0 for each polarity digit, so "100023" becomes "023RN".
    EXPECT_EQ(DtcsText("100023"), "023RN");
    EXPECT_EQ(DtcsText("000754"), "754NN");
    EXPECT_EQ(DtcsText("200023"), "023200");  // an unknown polarity shows its own digits
    EXPECT_EQ(DtcsField("023RN"), "100023");
    EXPECT_EQ(DtcsField("754NR"), "010754");
    EXPECT_EQ(DtcsField("712RR"), "110712");
    EXPECT_EQ(DtcsField(""), "000023");

    // A ten-byte name field decodes to its first nine characters; NameField pads with 20 (a blank)
    // or cuts to nine.
    EXPECT_EQ(DecodeMemName("414243202020202020"), "ABC      ");
    EXPECT_EQ(DecodeMemName("41424344454647484950"), "ABCDEFGHI");
    EXPECT_EQ(NameField("ABC"), "414243202020202020");
    EXPECT_EQ(NameField("ABCDEFGHIJ"), "414243444546474849");
    EXPECT_EQ(NameField("CAF\xE9"),
              "434146E9"
              "2020202020");  // the radio's 8-bit codes, as they are

    // A mode field is the mode byte, then the filter; mode 09 is outside the table and shows blank
    // while its filter 4 is kept, and "0500" shows no mode.
    EXPECT_EQ(DecodeMemMode("0503").mode, "FM");
    EXPECT_EQ(DecodeMemMode("0503").filter, 3);
    EXPECT_EQ(DecodeMemMode("0803").mode, "RTTY-R");
    EXPECT_EQ(DecodeMemMode("0904").mode, "");
    EXPECT_EQ(DecodeMemMode("0904").filter, 4);
    EXPECT_EQ(DecodeMemMode("0500").mode, "");
}

// A row of one model with every cell set, for changing one cell at a time.
MemRow BaseRow(RadioModelBit model) {
    // Every cell encodes validly for each model, as the field test requires; only the channel form
    // differs, because the IC-7000 uses a bank letter.
    MemRow row{"A1", "145500000", "", "FM", "FM", "", "Sim", "NAME", "3", "88.5", "88.5", "023NN", "FM", ""};
    if (model != IC7000) row[ColChannel] = "1";
    return row;
}

// One encoding case: the cell put into BaseRow and the field expected at a 1-based position of
// line().
struct FieldCase {
    RadioModelBit model;
    int column;
    std::string cell;
    std::size_t position;  // in the "address;data" line, from 1
    std::string field;
};

// IC-7000 line: address and ";" at 1-7, flags at 8, side A from 10 (mode 20, filter 22, duplex 24,
// tone type 25, Reptr 26, Tsql 32, DTCS 38), side B from 44, name from 78. The IC-746PRO has a
// four-digit address and an unused byte at 22, so its name starts at 80; the IC-756PROIII has one
// side and its name at 36.
TEST(MemRowToRecord, EachCellBecomesItsFieldPerModel) {
    // E99 becomes "050099" because bank E is 05. Split accepts "y" in lower case, a blank Freq B
    // repeats Freq A at 44, and B's filter, duplex and tone type copy A's; the IC-746PRO Shift
    // case reads "002", the unused byte and then duplex 2.
    const std::vector<FieldCase> cases = {
        {IC7000, ColChannel, "E99", 1, "050099;"},
        {IC7000, ColChannel, "A12", 1, "010012;"},
        {IC7000, ColFreqA, "7050000", 10, "0000050700"},
        {IC7000, ColFreqA, "7050000", 44, "0000050700"},  // blank Freq B: the Freq A field again
        {IC7000, ColFreqA, "", 10, "0000000000"},
        {IC7000, ColFreqB, "14220000", 44, "0000221400"},
        {IC7000, ColModeA, "RTTY-R", 20, "08"},
        {IC7000, ColModeB, "CW-R", 54, "07"},
        {IC7000, ColSplit, "y", 8, "10"},
        {IC7000, ColSplit, "N", 8, "00"},
        {IC7000, ColScan, "Y", 8, "01"},
        {IC7000, ColShift, "Dup-", 24, "1"},
        {IC7000, ColShift, "Dup+", 58, "2"},  // the B side repeats A's duplex
        {IC7000, ColShift, "", 24, "0"},
        {IC7000, ColShift, "5", 24, "5"},  // a digit the record showed as itself goes back unchanged
        {IC7000, ColName, "ABC", 78, "414243202020202020"},
        {IC7000, ColName, "ABCDEFGHIJ", 78, "414243444546474849"},
        {IC7000, ColFilter, "1", 22, "01"},
        {IC7000, ColFilter, "1", 56, "01"},  // and A's filter
        {IC7000, ColReptr, "", 26, "000885"},
        {IC7000, ColReptr, "100.0", 26, "001000"},
        {IC7000, ColReptr, "88,5", 26, "000885"},
        {IC7000, ColTsql, "254.1", 32, "002541"},
        {IC7000, ColDtcs, "023RN", 38, "100023"},
        {IC7000, ColDtcs, "754NR", 38, "010754"},
        {IC7000, ColDtcs, "", 38, "000023"},
        {IC7000, ColTone, "DTCS", 25, "3"},
        {IC7000, ColTone, "TSQL", 59, "2"},  // and A's tone type
        {IC7000, ColTone, "", 25, "0"},
        {IC746PRO, ColChannel, "7", 1, "0007;"},
        {IC746PRO, ColFreqA, "7050000", 8, "0000050700"},
        {IC746PRO, ColModeA, "AM", 18, "0203"},
        {IC746PRO, ColFilter, "2", 56, "02"},
        {IC746PRO, ColShift, "Dup+", 22, "002"},
        {IC746PRO, ColTone, "TONE", 25, "1"},
        {IC746PRO, ColReptr, "67.0", 26, "000670"},
        {IC746PRO, ColTsql, "131.8", 32, "001318"},
        {IC746PRO, ColDtcs, "712RR", 38, "110712"},
        {IC746PRO, ColScan, "Y", 6, "01"},
        {IC746PRO, ColSplit, "01", 6, "01"},  // the scan mark as this model's list shows it
        {IC746PRO, ColSplit, "11", 6, "11"},
        {IC746PRO, ColName, "ABC", 80, "414243202020202020"},
        {IC756PROIII, ColChannel, "12", 1, "0012;"},
        {IC756PROIII, ColScan, "Y", 6, "01"},
        {IC756PROIII, ColFreqA, "29600000", 8, "0000602900"},
        {IC756PROIII, ColFilter, "1", 18, "0501"},
        {IC756PROIII, ColTone, "TSQL", 22, "02"},
        {IC756PROIII, ColReptr, "100.0", 24, "001000"},
        {IC756PROIII, ColTsql, "254.1", 30, "002541"},
        {IC756PROIII, ColName, "ABCDEFGHIJ", 36, "41424344454647484920"},  // the tenth is a blank
    };
    // Each case starts from a fresh BaseRow so only one cell differs; position - 1 turns the
    // 1-based position into a substr offset.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(MemColumnHeaders[c.column]) + " \"" + c.cell + "\"");
        MemRow row = BaseRow(c.model);
        row[c.column] = c.cell;
        const MemRecord record = RowToRecord(row, c.model);
        EXPECT_TRUE(record.valid) << record.problem;
        EXPECT_EQ(record.line().substr(c.position - 1, c.field.size()), c.field);
    }
}

TEST(MemRowToRecord, FixedBSideAndLengthsPerModel) {
    MemRow row = BaseRow(IC7000);
    row[ColFreqB] = "14220000";
    row[ColShift] = "Dup-";
    row[ColTone] = "TONE";
    row[ColReptr] = "100.0";
    const std::string seven = RowToRecord(row, IC7000).line();
    // From offset 43 the B side is Freq B, Mode B 05 with A's filter 03, A's duplex 1 and tone
    // type 1, then the fixed tones 000885, 000885 and DTCS 000023, even though A's Reptr is 100.0.
    EXPECT_EQ(seven.size(), 95u);
    // B side: Freq B, Mode B, A's filter, A's duplex and tone type, then the fixed tones and DTCS.
    EXPECT_EQ(seven.substr(43, 34),
              "0000221400"
              "0503"
              "11"
              "000885000885000023");

    row[ColChannel] = "1";
    const std::string sevenFourSix = RowToRecord(row, IC746PRO).line();
    // Two characters longer, one unused byte per side, and its B side writes duplex and tone type
    // as 00 instead of copying A's.
    EXPECT_EQ(sevenFourSix.size(), 97u);
    EXPECT_EQ(sevenFourSix.substr(21, 2), "00");  // the byte the list does not use
    EXPECT_EQ(sevenFourSix.substr(43, 36),
              "0000221400"
              "0503"
              "0000000885000885000023");

    const std::string sevenFiveSix = RowToRecord(row, IC756PROIII).line();
    // 4 + 1 + 2 + 10 + 4 + 2 + 6 + 6 + 20 = 55: address, ";", flags, one side without DTCS, and a
    // ten-byte name.
    EXPECT_EQ(sevenFiveSix.size(), 55u);
    EXPECT_EQ(sevenFiveSix.substr(19, 4), "0301");  // filter, "0", tone type
}

TEST(MemRowToRecord, BlankModeAndFilterAreCompletedInTheRow) {
    for (const RadioModelBit model : {IC7000, IC746PRO, IC756PROIII}) {
        SCOPED_TRACE(model);
        MemRow row = BaseRow(model);
        row[ColModeA] = row[ColModeB] = row[ColFilter] = "";
        // RowToRecord writes the defaults it used, LSB and filter 3, back into the row it was
        // given, and decoding the line then shows the same cells.
        const MemRecord record = RowToRecord(row, model);
        ASSERT_TRUE(record.valid) << record.problem;
        EXPECT_EQ(row[ColModeA], "LSB");
        EXPECT_EQ(row[ColFilter], "3");
        // The IC-756PROIII has no B side: its hidden Mode B cell stays empty.
        EXPECT_EQ(row[ColModeB], model == IC756PROIII ? "" : "LSB");
        const MemRow shown = RecordToRow(record.line(), model);
        EXPECT_EQ(shown[ColModeA], "LSB");
        EXPECT_EQ(shown[ColFilter], "3");
    }
}

// Records in the form the list writes: they come back byte for byte.
TEST(MemRoundTrip, RecordRowRecordIsExactForEveryModel) {
    const RecordSide fmRepeater = Side("0000504501", "0501", "11", "001000", "000885", "000023");
    const RecordSide fmDtcs = Side("0000953901", "0502", "23", "000885", "002541", "110754");
    const RecordSide usbSplit = Side("0050191400", "0102");
    const RecordSide cwB = Side("0000221400", "0302");
    const RecordSide wfmPlus = Side("0000599900", "0601", "20");
    const RecordSide lsb = Side("0000050700", "0003");
    // Each B side is the one RowToRecord itself writes: IC-7000 records keep A's duplex and tone
    // type on B, while IC-746PRO ones use 00. Names include an 8-bit byte and a control byte,
    // which must come back unchanged.
    const std::vector<std::pair<RadioModelBit, std::string>> records = {
        {IC7000, Ic7000Record("010001", "00", fmRepeater, FixedBSide(fmRepeater, true), "RPT R5")},
        {IC7000, Ic7000Record("050099", "01", fmDtcs, FixedBSide(fmDtcs, true), "ABCDEFGHI")},
        {IC7000, Ic7000Record("030012", "11", usbSplit, FixedBSide(cwB, false), "DX")},
        {IC7000, Ic7000Record("020007", "00", wfmPlus, FixedBSide(wfmPlus, true), "")},
        {IC7000, Ic7000Record("010002", "00", lsb, FixedBSide(lsb, false), "CAF\xE9 \x01~")},
        {IC7000, Ic7000Record("010106", "00", fmRepeater, FixedBSide(fmRepeater, true), "CALL")},
        {IC746PRO, Ic746ProRecord("0001", "00", fmRepeater, FixedBSide(fmRepeater, false), "RPT")},
        {IC746PRO, Ic746ProRecord("0042", "10", usbSplit, FixedBSide(cwB, false), "SPLIT")},
        {IC746PRO, Ic746ProRecord("0043", "01", lsb, FixedBSide(lsb, false), "SCAN")},
        {IC746PRO, Ic746ProRecord("0044", "11", usbSplit, FixedBSide(cwB, false), "BOTH")},
        {IC746PRO,
         Ic746ProRecord("0099", "00", Side("0000050700", "0003", "10"), FixedBSide(lsb, false), "M")},
        {IC746PRO, Ic746ProRecord("0005", "00", fmDtcs, FixedBSide(fmDtcs, false), "DTCS")},
        {IC756PROIII, Ic756ProIIIRecord("0001", "01", Side("0000602900", "0501", "01", "001000"), "10M FM")},
        {IC756PROIII, Ic756ProIIIRecord("0099", "00", Side("0000050700", "0003"), "")},
        {IC756PROIII,
         Ic756ProIIIRecord("0012", "00", Side("0000602900", "0501", "02", "000885", "002541"), "TSQL")},
    };
    for (const auto& [model, record] : records) {
        SCOPED_TRACE(record);
        MemRow row = RecordToRow(record, model);
        const MemRecord back = RowToRecord(row, model);
        EXPECT_TRUE(back.valid) << back.problem;
        EXPECT_EQ(back.line(), record);
    }
}

// What the list does not keep: it writes these fields in a fixed way, whatever the radio held.
TEST(MemRoundTrip, FieldsTheListWritesFixed) {
    // A USB side carrying duplex, tones and DTCS, flags 12, and a B side with its own filter and
    // tones: after the round trip the flags are 00, A's FM-only fields fall back to defaults, and
    // B keeps only its frequency and Mode B.
    const RecordSide usbWithToneData = Side("0050191400", "0102", "21", "001000", "002541", "100754");
    RecordSide foreignB = Side("0000221400", "0301", "12", "000670", "000670", "010023");
    const std::string seven = Ic7000Record("010001", "12", usbWithToneData, foreignB, "X");
    MemRow row = RecordToRow(seven, IC7000);
    RecordSide expectedA = Side("0050191400", "0102");  // no FM: duplex, tone type, tones, DTCS not shown
    RecordSide expectedB = FixedBSide(expectedA, true);
    expectedB.freq = foreignB.freq;
    expectedB.modeFilter = "0302";  // Mode B kept, filter from the A side
    EXPECT_EQ(RowToRecord(row, IC7000).line(), Ic7000Record("010001", "00", expectedA, expectedB, "X"));

    // Neither the unused 7F bytes nor B's own fields are kept; the flags 01 pass through the Split
    // cell.
    const std::string sevenFourSix =
        Ic746ProRecord("0003", "01", Side("0000504501", "0501"), foreignB, "X", "7F", "7F");
    row = RecordToRow(sevenFourSix, IC746PRO);
    EXPECT_EQ(row[ColSplit], "01");  // the scan mark shows as Split "01" and goes back so
    expectedA = Side("0000504501", "0501");
    expectedB = FixedBSide(expectedA, false);
    expectedB.freq = foreignB.freq;
    expectedB.modeFilter = "0301";
    // The unused bytes become 00.
    EXPECT_EQ(RowToRecord(row, IC746PRO).line(), Ic746ProRecord("0003", "01", expectedA, expectedB, "X"));

    // Read from the radio with FD, flags 11, duplex digit 9 and ten name characters, it is written
    // back without FD, with flags 01, duplex digit 0, and nine name characters plus a blank.
    const std::string fromRadio =
        Ic756ProIIIRecord("0007", "11", Side("0000602900", "0501", "91"), "ABCDEFGHIJ", true);
    row = RecordToRow(fromRadio, IC756PROIII);
    EXPECT_EQ(RowToRecord(row, IC756PROIII).line(),
              Ic756ProIIIRecord("0007", "01", Side("0000602900", "0501", "01"), "ABCDEFGHI"));
}

// Each cell alone must make the row invalid, and problem must quote it: a tone without a decimal
// or with too many digits, eleven frequency digits, an unknown mode or tone, filter 12, and a
// channel in another model's form (a bank letter only for the IC-7000, no more than four digits
// otherwise).
TEST(MemRowToRecord, RowsThatBreakTheLayoutAreRefusedWithTheCell) {
    const struct {
        RadioModelBit model;
        int column;
        const char* cell;
    } cases[] = {
        {IC7000, ColReptr, "88"},
        {IC756PROIII, ColTsql, "100"},
        {IC7000, ColReptr, "1000.0"},
        {IC7000, ColFreqA, "14x"},
        {IC7000, ColFreqA, "12345678901"},
        {IC7000, ColFreqB, "1A"},
        {IC7000, ColModeA, "USB-D"},
        {IC746PRO, ColShift, "Dupx"},
        {IC7000, ColTone, "CTCSS"},
        {IC7000, ColDtcs, "023XX"},
        {IC7000, ColDtcs, "5"},
        {IC7000, ColFilter, "12"},
        {IC7000, ColChannel, ""},
        {IC7000, ColChannel, "1"},
        {IC746PRO, ColChannel, "A1"},
        {IC756PROIII, ColChannel, "12345"},
        // Bytes that would cut the write's CI-V frame and let the rest act as commands of its own.
        {IC7000, ColName, "\xFD\xFE\xFEp\xE0\x1C"},
        {IC756PROIII, ColName, "AB\xFE"},
        {IC7000, ColModeA, "FD"},
        {IC746PRO, ColModeB, "FE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MemColumnHeaders[c.column]) + " \"" + c.cell + "\"");
        MemRow row = BaseRow(c.model);
        row[c.column] = c.cell;
        const MemRecord record = RowToRecord(row, c.model);
        EXPECT_FALSE(record.valid);
        EXPECT_NE(record.problem.find(std::string("\"") + c.cell + "\""), std::string::npos)
            << record.problem;
    }
    // Shift and tone type share a byte: each digit alone passes, together they make FE.
    MemRow row = BaseRow(IC746PRO);
    row[ColShift] = "F";
    row[ColTone] = "E";
    const MemRecord record = RowToRecord(row, IC746PRO);
    EXPECT_FALSE(record.valid);
    // This problem names the Shift column instead of quoting a cell.
    EXPECT_NE(record.problem.find("Shift"), std::string::npos) << record.problem;
}

}  // namespace
}  // namespace veldrin
