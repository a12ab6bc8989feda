// The memory list as CHIRP's generic CSV: the CSV text itself, where channels sit in CHIRP, the
// columns written, the rows a model refuses and why, and records that survive the trip unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChirpSampleLists.h"
#include "memory/ChirpCsv.h"
#include "memory/ChirpLocation.h"
#include "memory/CsvText.h"
#include "memory/RecordCodec.h"

namespace veldrin {
namespace {

// CHIRP's generic CSV header has 18 columns. Export writes a VeldrinRecord column after them, and
// import needs at least the Location column.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,"
    "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Builds export input by pairing each record's list row with the record itself, so the export can
// carry the record beside CHIRP's columns.
std::vector<ChirpCsvChannel> Channels(const std::vector<std::string>& records, RadioModelBit model) {
    std::vector<ChirpCsvChannel> channels;
    for (const std::string& record : records) channels.push_back({RecordToRow(record, model), record});
    return channels;
}

// Returns what follows the first semicolon, the record's data without its address. With no
// semicolon, npos + 1 wraps to 0 and the whole text comes back.
std::string Data(const std::string& record) { return record.substr(record.find(';') + 1); }

// --- the CSV text ---

TEST(CsvText, QuotedFieldsCarryCommasQuotesAndLineBreaks) {
    const std::string text =
        "\xEF\xBB\xBF"
        "a,b,c\r\n"
        "\r\n"
        "1,\"x, \"\"y\"\"\",\r\n"
        "2,\"two\nlines\",z\n"
        ",\n"
        "3,last";
    // Five records come back, because the empty line gives none.
    const std::vector<CsvRecord> records = ParseCsv(text);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b", "c"}));  // the byte order mark is gone
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"1", "x, \"y\"", ""}));
    EXPECT_EQ(records[1].line, 3);  // the empty line is no record, but counts
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"2", "two\nlines", "z"}));
    EXPECT_EQ(records[3].line, 6);
    EXPECT_EQ(records[3].fields, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(records[4].fields, (std::vector<std::string>{"3", "last"}));

    // Fields with a comma, a quote or a line break are quoted, with quotes doubled, while an empty
    // field stays bare. The line ends with CRLF, and parsing it gives the fields back.
    const std::vector<std::string> fields{"plain", "with,comma", "with \"quote\"", "", "two\r\nlines"};
    const std::string line = CsvLine(fields);
    EXPECT_EQ(line, "plain,\"with,comma\",\"with \"\"quote\"\"\",,\"two\r\nlines\"\r\n");
    ASSERT_EQ(ParseCsv(line).size(), 1u);
    EXPECT_EQ(ParseCsv(line)[0].fields, fields);
}

// --- locations ---

TEST(ChirpLocation, BanksFollowOneAnotherAndTheExtraChannelsComeAfterThem) {
    // IC-7000 banks A to E take 99 locations each, then each bank's channels 100 to 107 follow. So
    // C12 is 2 × 99 + 11 = 209, A100 is 5 × 99 = 495, B100 is 495 + 8 = 503 and E107 is 495 + 4 ×
    // 8 + 7 = 534. The other models' labels equal their locations.
    const struct {
        RadioModelBit model;
        const char* label;
        long long location;
    } cases[] = {
        {IC7000, "A1", 0},      {IC7000, "A99", 98},   {IC7000, "B1", 99},        {IC7000, "C12", 209},
        {IC7000, "E99", 494},   {IC7000, "A100", 495}, {IC7000, "A106", 501},     {IC7000, "A107", 502},
        {IC7000, "B100", 503},  {IC7000, "E107", 534}, {IC746PRO, "1", 1},        {IC746PRO, "99", 99},
        {IC746PRO, "102", 102}, {IC756PROIII, "1", 1}, {IC756PROIII, "101", 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ChirpLocationOf(c.label, c.model), c.location);
        EXPECT_EQ(LabelOfChirpLocation(c.location, c.model), c.label);
    }
    // A leading zero is accepted, so A05 is A5, location 4.
    EXPECT_EQ(ChirpLocationOf("A05", IC7000), 4);  // a label typed with a leading zero
    // An IC-7000 label needs a capital bank A to E and a number from 1 to 107, so a bare number
    // has no bank.
    for (const char* label : {"", "F1", "a1", "A0", "A108", "A", "A1X", "1"})
        EXPECT_EQ(ChirpLocationOf(label, IC7000), std::nullopt) << label;
    // The IC-746PRO takes 1 to 102 only, and a bank letter makes no label for it; the IC-756PROIII
    // stops at 101.
    for (const char* label : {"0", "103", "A1", "-1"})
        EXPECT_EQ(ChirpLocationOf(label, IC746PRO), std::nullopt) << label;
    EXPECT_EQ(ChirpLocationOf("102", IC756PROIII), std::nullopt);
    // Locations outside 0 to 534 on the IC-7000, 0 on the IC-746PRO and 102 on the IC-756PROIII
    // give an empty label.
    for (long long location : {-1LL, 535LL})
        EXPECT_EQ(LabelOfChirpLocation(location, IC7000), "") << location;
    EXPECT_EQ(LabelOfChirpLocation(0, IC746PRO), "");
    EXPECT_EQ(LabelOfChirpLocation(102, IC756PROIII), "");
    // Every location of the IC-7000 names one channel, and back.
    for (long long location = 0; location <= 534; ++location)
        EXPECT_EQ(ChirpLocationOf(LabelOfChirpLocation(location, IC7000), IC7000), location);
}

// --- export ---

TEST(ChirpCsvExport, WritesCHIRPsColumnsWithItsValueConventions) {
    // Six IC-7000 channels: one with a tone and minus duplex, one in bank B, a split whose name
    // holds a comma and quotes, a DTCS channel, a wide FM channel and the extra channel A106.
    const std::vector<std::string> records = {
        test::Ic7000Sample("010012", "01",
                           test::SampleSide(test::Hz(145725000), "0501", "11", "001000", "001000"), "RPT R5"),
        test::Ic7000Sample("020003", "00", test::SampleSide(test::Hz(7074000), "0102"), "FT8 40M"),
        test::Ic7000Record("010021", "10", test::SampleSide(test::Hz(145000000), "0501"),
                           test::SampleSide(test::Hz(145600000), "0501"), "SPL, \"IT\""),
        test::Ic7000Sample("010014", "00",
                           test::SampleSide(test::Hz(439000000), "0501", "23", "000885", "000885", "100023"),
                           "DTCS"),
        test::Ic7000Sample("010015", "00", test::SampleSide(test::Hz(99500000), "0601"), "BC FM"),
        test::Ic7000Sample("010106", "00", test::SampleSide(test::Hz(145500000), "0701"), "CALL"),
    };
    const ChirpCsvExport out = ExportChirpCsv(Channels(records, IC7000), IC7000);
    EXPECT_TRUE(out.leftOut.empty());
    EXPECT_EQ(out.channels, 6);
    // Each line puts the location first and the label in Comment. Frequencies are in MHz with six
    // decimals and TStep is 5.00, and the record's data follows the four empty columns after
    // Comment. B3 is location 99 + 2 = 101, A106 is 501, and the split writes its transmit
    // frequency in Offset.
    const std::string expected =
        kHeader + ",VeldrinRecord\r\n" +  //
        "11,RPT R5,145.725000,-,0.000000,Tone,100.0,100.0,023,NN,FM,5.00,,A12,,,,," + Data(records[0]) +
        "\r\n" + "101,FT8 40M,7.074000,,0.000000,,88.5,88.5,023,NN,USB,5.00,S,B3,,,,," + Data(records[1]) +
        "\r\n" + "20,\"SPL, \"\"IT\"\"\",145.000000,split,145.600000,,88.5,88.5,023,NN,FM,5.00,S,A21,,,,," +
        Data(records[2]) + "\r\n" + "13,DTCS,439.000000,+,0.000000,DTCS,88.5,88.5,023,RN,FM,5.00,S,A14,,,,," +
        Data(records[3]) + "\r\n" + "14,BC FM,99.500000,,0.000000,,88.5,88.5,023,NN,WFM,5.00,S,A15,,,,," +
        Data(records[4]) + "\r\n" + "501,CALL,145.500000,,0.000000,,88.5,88.5,023,NN,CWR,5.00,S,A106,,,,," +
        Data(records[5]) + "\r\n";
    EXPECT_EQ(out.text, expected);
}

TEST(ChirpCsvExport, RowsCHIRPCouldNotReadAreNamedNotDropped) {
    MemRow blank;  // the list's trailing blank row is no channel
    // A row is built from a valid record and then given bank F, which the IC-7000 lacks. The next
    // copy gets the label A2 and an empty Mode A.
    MemRow badBank = RecordToRow(
        test::Ic7000Sample("010001", "00", test::SampleSide(test::Hz(7000000), "0101"), "X"), IC7000);
    badBank[ColChannel] = "F1";
    MemRow noMode = badBank;
    noMode[ColChannel] = "A2";
    noMode[ColModeA] = "";
    // This record's repeater tone reads 0.0 in the list, which is no CTCSS tone.
    MemRow badTone =
        RecordToRow(test::Ic7000Sample("010003", "00",
                                       test::SampleSide(test::Hz(145500000), "0501", "01", "000000"), "T"),
                    IC7000);
    // Each row goes with an empty record, so export must judge the rows alone.
    const ChirpCsvExport out =
        ExportChirpCsv({{blank, ""}, {badBank, ""}, {noMode, ""}, {badTone, ""}}, IC7000);
    // The blank row is skipped silently. The three others are named by label with a reason, and
    // only the header is written.
    EXPECT_EQ(out.channels, 0);
    ASSERT_EQ(out.leftOut.size(), 3u);
    EXPECT_EQ(out.leftOut[0], "F1: names no channel of the IC-7000");
    EXPECT_EQ(out.leftOut[1], "A2: the Mode A cell \"\" is no mode");
    EXPECT_EQ(out.leftOut[2], "A3: the Reptr cell \"0.0\" is no CTCSS tone");
    EXPECT_EQ(out.text, kHeader + ",VeldrinRecord\r\n");
}

// --- import ---

ChirpCsvImport Import(const std::string& rows, RadioModelBit model, const std::string& header = kHeader) {
    return ImportChirpCsv(header + "\r\n" + rows, model);
}

// Each row fails on one thing the model cannot store or CHIRP's columns do not allow. The row
// gives no record, and the reason carries its line and location.
TEST(ChirpCsvImport, RowsAModelCannotStoreAreRefusedWithTheirReason) {
    const struct {
        RadioModelBit model;
        std::string row;
        std::string reason;
    } cases[] = {
        {IC7000, "1,X,145.5,,0,,88.5,88.5,023,NN,DV,5.00,,,,,,",
         "the mode \"DV\" cannot be stored on the IC-7000"},
        {IC746PRO, "1,X,99.5,,0,,88.5,88.5,023,NN,WFM,5.00,,,,,,",
         "the frequency 99.500000 MHz is outside the IC-746PRO's bands (30 kHz to 60 MHz and 108 MHz to 174 "
         "MHz)"},
        {IC746PRO, "1,X,145.5,,0,,88.5,88.5,023,NN,WFM,5.00,,,,,,",
         "the mode \"WFM\" cannot be stored on the IC-746PRO"},
        {IC7000, "1,X,250.0,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the frequency 250.000000 MHz is outside the IC-7000's bands (30 kHz to 199.999999 MHz and 400 MHz "
         "to 470 "
         "MHz)"},
        {IC756PROIII, "1,X,29.6,,0,DTCS,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the tone mode DTCS cannot be stored on the IC-756PROIII"},
        {IC756PROIII, "1,X,29.6,-,0.1,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the IC-756PROIII stores no duplex (Duplex \"-\")"},
        {IC756PROIII, "1,X,29.6,split,29.5,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the IC-756PROIII stores no split (Duplex \"split\")"},
        {IC7000, "1,X,145.5,off,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the duplex \"off\" (no transmitting) cannot be stored on the IC-7000"},
        {IC7000, "1,X,145.5,split,300.0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the transmit frequency 300.000000 MHz is outside the IC-7000's bands (30 kHz to 199.999999 MHz and "
         "400 MHz "
         "to 470 MHz)"},
        {IC7000, "1,X,145.5,,0,Cross,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the tone mode \"Cross\" cannot be stored on the IC-7000"},
        {IC7000, "1,X,145.5,,0,Tone,62.5,88.5,023,NN,FM,5.00,,,,,,",
         "the rToneFreq \"62.5\" is none of the 50 CTCSS tones"},
        {IC7000, "1,X,145.5,,0,TSQL,88.5,88.55,023,NN,FM,5.00,,,,,,",
         "the cToneFreq \"88.55\" is none of the 50 CTCSS tones"},
        {IC746PRO, "1,X,145.5,,0,DTCS,88.5,88.5,024,NN,FM,5.00,,,,,,",
         "the DtcsCode \"024\" is none of the 104 DTCS codes"},
        {IC7000, "1,X,145.5,,0,DTCS,88.5,88.5,023,XN,FM,5.00,,,,,,",
         "the DtcsPolarity \"XN\" is none of NN, NR, RN and RR"},
        {IC7000, "535,X,145.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "no channel of the IC-7000 (its locations are 0 to 534)"},
        {IC746PRO, "0,X,145.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "no channel of the IC-746PRO (its locations are 1 to 102)"},
        {IC756PROIII, "-3,X,14.0,,0,,88.5,88.5,023,NN,USB,5.00,,,,,,",
         "no channel of the IC-756PROIII (its locations are 1 to 101)"},
        {IC7000, "x1,X,145.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,", "the Location \"x1\" is no number"},
        {IC7000, "1,X,145.5.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the Frequency \"145.5.5\" cannot be read"},
        {IC7000, "1,X,145.5,,0,,88.5,88.5,023,NN,FM,5.00,Q,,,,,", "the Skip \"Q\" is none of CHIRP's"},
        {IC7000, "1,Gr\xC3\xBC\xC3\x9F,145.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,",
         "the name \"Gr\xC3\xBC\xC3\x9F\" holds characters the IC-7000 cannot store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const ChirpCsvImport in = Import(c.row + "\r\n", c.model);
        EXPECT_TRUE(in.records.empty());
        ASSERT_EQ(in.refused.size(), 1u);
        // The location in the message is the row's first field as written, even when it is no
        // number.
        const std::string location = c.row.substr(0, c.row.find(','));
        EXPECT_EQ(in.refused[0], "line 2 (location " + location + "): " + c.reason);
    }
}

TEST(ChirpCsvImport, ShortRowsDuplicatesAndTheListsSizeAreReported) {
    const std::string row = ",X,145.5,,0,,88.5,88.5,023,NN,FM,5.00,,,,,,";
    // The rows are 1, a two-field row and 1 again. The short row is refused for its field count
    // against the header's 18, and the repeat is refused naming the line of the first.
    const ChirpCsvImport in = Import("1" + row + "\r\n2,short\r\n1" + row + "\r\n", IC746PRO);
    EXPECT_EQ(in.records.size(), 1u);
    ASSERT_EQ(in.refused.size(), 2u);
    EXPECT_EQ(in.refused[0], "line 3: it has 2 fields, the header 18");
    EXPECT_EQ(in.refused[1], "line 4 (location 1, 1): the channel is already in line 2");

    // A file whose first line has no Location column, an empty file included, is unusable as a
    // whole; a header with no rows holds no channels.
    EXPECT_EQ(ImportChirpCsv("Name,Frequency\r\nX,145.5\r\n", IC7000).unusable,
              "it is no CHIRP CSV file: its first line names no Location column");
    EXPECT_EQ(ImportChirpCsv("", IC7000).unusable,
              "it is no CHIRP CSV file: its first line names no Location column");
    EXPECT_EQ(ImportChirpCsv(kHeader + "\r\n", IC7000).unusable, "it holds no channels");
}

TEST(ChirpCsvImport, MissingColumnsTakeCHIRPsDefaultsAndOneToneColumnServesBoth) {
    // Columns in another order, most of them missing: FM, no tone, no duplex, not skipped.
    ChirpCsvImport in = ImportChirpCsv("Frequency,Location,rToneFreq,Tone\r\n145.5,3,100.0,TSQL\r\n", IC7000);
    ASSERT_TRUE(in.refused.empty()) << in.refused[0];
    ASSERT_EQ(in.records.size(), 1u);
    MemRow row = RecordToRow(in.records[0], IC7000);
    EXPECT_EQ(row[ColChannel], "A4");
    EXPECT_EQ(row[ColFreqA], "145500000");
    EXPECT_EQ(row[ColModeA], "FM");
    EXPECT_EQ(row[ColModeB], "FM");
    EXPECT_EQ(row[ColFilter], "1");
    EXPECT_EQ(row[ColTone], "TSQL");
    EXPECT_EQ(row[ColTsql], "100.0");  // the only tone column serves the tone squelch too
    EXPECT_EQ(row[ColReptr], "100.0");
    EXPECT_EQ(row[ColScan], "Y");
    EXPECT_EQ(row[ColShift], "Sim");
    EXPECT_EQ(row[ColName], "         ");

    // Frequencies as CHIRP reads them, narrow modes as filter 2, and a name cut to nine characters.
    in = Import(
        "5,A LONG NAME,7050 kHz,,,,88.5,88.5,023,NN,NCW,5.00,S,,,,,\r\n"
        "6,,.5,,,,88.5,88.5,023,NN,NAM,5.00,P,,,,,\r\n",
        IC756PROIII);
    // "7050 kHz" is read as 7050000 Hz and ".5" as 0.5 MHz, 500000 Hz. NCW becomes CW with filter
    // 2, Skip S clears Scan, and Skip P is accepted.
    ASSERT_EQ(in.records.size(), 2u);
    row = RecordToRow(in.records[0], IC756PROIII);
    EXPECT_EQ(row[ColFreqA], "7050000");
    EXPECT_EQ(row[ColModeA], "CW");
    EXPECT_EQ(row[ColFilter], "2");
    EXPECT_EQ(row[ColName], "A LONG NA");
    EXPECT_EQ(row[ColScan], "");
    EXPECT_EQ(RecordToRow(in.records[1], IC756PROIII)[ColFreqA], "500000");
    // The cut name is a note, not a refusal, so the record is kept.
    ASSERT_EQ(in.notes.size(), 1u);
    EXPECT_EQ(in.notes[0], "line 2 (location 5, 5): the name \"A LONG NAME\" is cut to 9 characters");
}

TEST(ChirpCsvImport, SplitDuplexAndTonesBecomeTheListsCells) {
    // The IC-7000 rows are a split with Tone, a plus-duplex DTCS channel in NFM, and a
    // minus-duplex channel with TSQL.
    const ChirpCsvImport in = Import(
        "20,SPLIT,145.000000,split,145.600000,Tone,100.0,88.5,023,NN,FM,5.00,,,,,,\r\n"
        "13,DTCS,439.000000,+,5.000000,DTCS,88.5,88.5,754,RN,NFM,5.00,S,,,,,\r\n"
        "11,RPT,145.650000,-,0.600000,TSQL,88.5,67.0,023,NN,FM,5.00,S,,,,,\r\n",
        IC7000);
    ASSERT_TRUE(in.refused.empty()) << in.refused[0];
    ASSERT_EQ(in.records.size(), 3u);
    const MemRow split = RecordToRow(in.records[0], IC7000);
    // Location 20 is A21. The split's Offset 145.600000 becomes Freq B, and an empty Skip means
    // scanned.
    EXPECT_EQ(split[ColChannel], "A21");
    EXPECT_EQ(split[ColSplit], "Y");
    EXPECT_EQ(split[ColScan], "Y");
    EXPECT_EQ(split[ColFreqB], "145600000");
    EXPECT_EQ(split[ColModeB], "FM");
    EXPECT_EQ(split[ColTone], "TONE");
    EXPECT_EQ(split[ColReptr], "100.0");
    const MemRow dtcs = RecordToRow(in.records[1], IC7000);
    EXPECT_EQ(dtcs[ColShift], "Dup+");
    EXPECT_EQ(dtcs[ColTone], "DTCS");
    // Code 754 and polarity RN join into one DTCS cell, and NFM gives filter 2.
    EXPECT_EQ(dtcs[ColDtcs], "754RN");
    EXPECT_EQ(dtcs[ColFilter], "2");
    EXPECT_EQ(dtcs[ColScan], "");
    const MemRow rpt = RecordToRow(in.records[2], IC7000);
    EXPECT_EQ(rpt[ColShift], "Dup-");
    EXPECT_EQ(rpt[ColTone], "TSQL");
    // TSQL takes its tone from cToneFreq, 67.0, not from rToneFreq.
    EXPECT_EQ(rpt[ColTsql], "67.0");
}

// --- the trip through the file ---

TEST(ChirpCsvRoundTrip, EveryRecordOfEachModelComesBackUnchanged) {
    // Each model's sample list must export with nothing left out and import back record for
    // record, with no refusals or notes.
    for (const RadioModelBit model : {IC7000, IC746PRO, IC756PROIII}) {
        // The model's number labels the failures of each round.
        SCOPED_TRACE(static_cast<int>(model));
        const std::vector<std::string> records = test::SampleList(model);
        const ChirpCsvExport out = ExportChirpCsv(Channels(records, model), model);
        ASSERT_TRUE(out.leftOut.empty()) << out.leftOut[0];
        const ChirpCsvImport in = ImportChirpCsv(out.text, model);
        EXPECT_TRUE(in.refused.empty()) << in.refused[0];
        EXPECT_TRUE(in.notes.empty());
        EXPECT_EQ(in.records, records);
    }
}

TEST(ChirpCsvRoundTrip, AnEditedRowIsRebuiltKeepingWhatCHIRPCannotSay) {
    // An IC-7000 USB channel on filter 2 whose side B holds its own frequency and mode.
    const std::string record =
        test::Ic7000Record("010009", "00", test::SampleSide(test::Hz(14200000), "0102"),
                           test::SampleSide(test::Hz(14250000), "0302"), "DX");
    const ChirpCsvExport out = ExportChirpCsv(Channels({record}, IC7000), IC7000);
    std::string edited = out.text;
    const std::size_t at = edited.find("14.200000");
    ASSERT_NE(at, std::string::npos);
    // 14.200000 and 14.210000 are both nine characters, so only Freq A changes. Filter, side B
    // frequency, side B mode and the padded name come from the record in the VeldrinRecord column.
    edited.replace(at, 9, "14.210000");
    const ChirpCsvImport in = ImportChirpCsv(edited, IC7000);
    ASSERT_EQ(in.records.size(), 1u);
    const MemRow row = RecordToRow(in.records[0], IC7000);
    EXPECT_EQ(row[ColFreqA], "14210000");
    EXPECT_EQ(row[ColFilter], "2");        // from the record
    EXPECT_EQ(row[ColFreqB], "14250000");  // from the record
    EXPECT_EQ(row[ColModeB], "CW");        // side B had its own mode
    EXPECT_EQ(row[ColName], "DX       ");

    // A record of another model's layout is no help: the row is built from CHIRP's columns.
    const std::string foreign = ExportChirpCsv(Channels(test::Ic746ProSampleList(), IC746PRO), IC746PRO).text;
    const ChirpCsvImport asIc7000 = ImportChirpCsv(foreign, IC7000);
    EXPECT_TRUE(asIc7000.refused.empty()) << asIc7000.refused[0];
    ASSERT_FALSE(asIc7000.records.empty());
    EXPECT_EQ(asIc7000.records[0].size(), 95u);
    EXPECT_EQ(RecordToRow(asIc7000.records[0], IC7000)[ColChannel], "A2");  // location 1
}

TEST(ChirpCsvRoundTrip, ARecordWithCIVFrameBytesIsNeverTakenAsItStands) {
    // Side B's tones hide bytes FD FE: sent as they stand, they would end the write command's
    // frame and start another one.
    test::RecordSide a = test::SampleSide(test::Hz(145500000), "0501");
    test::RecordSide b = a;
    b.reptr = "FDFEFE";
    const std::string crafted = test::Ic7000Record("010001", "00", a, b, "S20");
    const ChirpCsvExport out = ExportChirpCsv(Channels({crafted}, IC7000), IC7000);
    // The crafted tone bytes must reach the CSV text, so the import has to face them.
    ASSERT_NE(out.text.find("FDFEFE"), std::string::npos);
    const ChirpCsvImport in = ImportChirpCsv(out.text, IC7000);
    ASSERT_EQ(in.records.size(), 1u);
    // The imported record differs from the crafted one, and its data holds no FD or FE byte.
    EXPECT_NE(in.records[0], crafted);
    const std::string data = Data(in.records[0]);
    // Stepping by two reads the data as hex byte pairs from the start, so an F and D split across
    // two bytes is not counted.
    for (std::size_t at = 0; at < data.size(); at += 2) {
        EXPECT_NE(data.substr(at, 2), "FD") << data;
        EXPECT_NE(data.substr(at, 2), "FE") << data;
    }
    EXPECT_EQ(RecordToRow(in.records[0], IC7000), RecordToRow(crafted, IC7000));  // what the list shows stays
}

TEST(ChirpCsvRoundTrip, ARecordHoldingWhatTheModelCannotStoreIsRefusedWithTheReason) {
    // Side B's filter 07 is none of the IC-7000's; the CHIRP columns cannot show it.
    test::RecordSide a = test::SampleSide(test::Hz(145500000), "0501");
    test::RecordSide b = a;
    b.modeFilter = "0507";
    const std::string crafted = test::Ic7000Record("010001", "00", a, b, "S20");
    const ChirpCsvExport out = ExportChirpCsv(Channels({crafted}, IC7000), IC7000);
    // The import refuses the whole row rather than dropping the odd filter, and its reason says
    // which side holds it.
    const ChirpCsvImport in = ImportChirpCsv(out.text, IC7000);
    EXPECT_TRUE(in.records.empty());
    ASSERT_EQ(in.refused.size(), 1u);
    EXPECT_NE(in.refused[0].find("the filter of side B \"07\" is none of 01, 02 and 03"), std::string::npos)
        << in.refused[0];
}

}  // namespace
}  // namespace veldrin
