// What each model's memory can store, judged on records and rows, and rows that carry the record
// they were read as: what the list does not show goes back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "memory/MemoryList.h"
#include "memory/RecordCodec.h"
#include "memory/StorableRecord.h"

namespace veldrin {
namespace {

using test::FixedBSide;
using test::Ic7000Record;
using test::Ic746ProRecord;
using test::Ic756ProIIIRecord;
using test::RecordSide;

// Builds one side of a record from hex fields in record order: frequency, mode and filter, duplex
// and tone type, repeater tone, TSQL tone, DTCS. The first digit of dupTone is the duplex and the
// second is the tone type, as the "31" and "04" cases show. The defaults are the bytes that blank
// cells produce later ("000885" for both tones, "000023" for DTCS).
RecordSide Side(std::string freq, std::string modeFilter, std::string dupTone = "00",
                std::string reptr = "000885", std::string tsql = "000885", std::string dtcs = "000023") {
    return {std::move(freq),  std::move(modeFilter), std::move(dupTone),
            std::move(reptr), std::move(tsql),       std::move(dtcs)};
}

// Frequencies are stored as digit pairs in reverse order: "0000504501" splits into 00 00 50 45 01,
// and read backwards gives 0145500000, which is 145.5 MHz.
const RecordSide kFm = Side("0000504501", "0503", "11", "001000", "000885", "000023");  // 145.5 MHz
// kHf keeps the default duplex, tones and DTCS; its "0002" is mode "00" with filter "02".
const RecordSide kHf = Side("0000050700", "0002");                                      // 7.05 MHz LSB

// Split and scan flags "00" and the name "CH" are the values that later expected records repeat
// whenever only the sides change.
std::string Seven(const std::string& address, const RecordSide& a, const RecordSide& b) {
    return Ic7000Record(address, "00", a, b, "CH");
}

// An empty problem string means the model can store the record; a non-empty string names the first
// fault found.
TEST(StorableRecord, RecordsEachModelCanStorePass) {
    // bTones gives side B its own duplex, tone type, TSQL tone and DTCS, so a check that reads
    // only side A could not pass it by accident.
    const RecordSide bTones = Side("0000504501", "0503", "12", "001000", "001318", "100754");
    const std::vector<std::pair<RadioModelBit, std::string>> good = {
        {IC7000, Seven("010001", kFm, bTones)},
        {IC7000, Seven("050099", kFm, FixedBSide(kFm, true))},
        {IC7000, Seven("010107", kFm, FixedBSide(kFm, true))},                         // call channel C2
        {IC7000, Seven("030012", Side("0000599900", "0601"), FixedBSide(kFm, true))},  // WFM
        {IC746PRO, Ic746ProRecord("0001", "11", kHf, FixedBSide(kHf, false), "~ !", "7F", "12")},
        {IC746PRO, Ic746ProRecord("0102", "00", kFm, FixedBSide(kFm, false), "CALL")},
        {IC756PROIII, Ic756ProIIIRecord("0001", "01", Side("0000602900", "0501", "02"), "10M FM")},
        {IC756PROIII, Ic756ProIIIRecord("0101", "00", kHf, "EDGE", true)},  // as read, with "FD"
    };
    for (const auto& [model, record] : good) EXPECT_EQ(RecordProblem(record, model), "") << record;
}

TEST(StorableRecord, RecordsWithValuesAModelCannotStoreAreNamed) {
    // Each case pins only a fragment of the message, found by substring. In the truncated case,
    // the 90 characters kept are the 6-character address plus its separator, which leaves 83 data
    // characters against the 88 expected. The ".replace" case puts lowercase "0a" into the data,
    // and it counts as not hex.
    const struct {
        RadioModelBit model;
        std::string record;
        const char* says;
    } cases[] = {
        {IC7000, Seven("270021", kFm, kFm), "the address 270021 names bank 27; the IC-7000 has A to E"},
        {IC7000, Seven("000021", kFm, kFm), "names bank 0"},
        {IC7000, Seven("010108", kFm, kFm), "names channel 108; the IC-7000 has 1 to 107 in each bank"},
        {IC7000, Seven("010000", kFm, kFm), "names channel 0"},
        {IC7000, Seven("0A0001", kFm, kFm), "is no bank and channel"},
        {IC746PRO, Ic746ProRecord("0103", "00", kHf, kHf, "X"),
         "names channel 103; the IC-746PRO has 1 to 102"},
        {IC746PRO, Ic746ProRecord("010001", "00", kHf, kHf, "X"), "is no channel number"},
        {IC7000, Seven("010001", Side("0000504501", "0504"), kFm), "the filter of side A \"04\" is none of"},
        {IC7000, Seven("010001", kFm, Side("0000504501", "0500")), "the filter of side B \"00\""},
        {IC7000, Seven("010001", Side("0000504501", "0903"), kFm), "the mode of side A \"09\" is no mode"},
        {IC746PRO, Ic746ProRecord("0001", "00", Side("0000504501", "0601"), kHf, "X"),
         "is WFM, which the IC-746PRO cannot store"},
        {IC7000, Seven("010001", Side("0000000000", "0503"), kFm), "(0 Hz) is outside the IC-7000's bands"},
        {IC7000, Seven("010001", kFm, Side("0000000003", "0503")), "the frequency of side B \"0000000003\""},
        {IC756PROIII, Ic756ProIIIRecord("0001", "00", kFm, "X"),
         "(145500000 Hz) is outside the IC-756PROIII's bands (30 kHz to 60 MHz)"},
        {IC7000, Seven("010001", Side("00005045A1", "0503"), kFm), "is no frequency"},
        {IC7000, Seven("010001", Side("0000504501", "0503", "31"), kFm), "the duplex of side A \"3\""},
        {IC7000, Seven("010001", kFm, Side("0000504501", "0503", "04")), "the tone type of side B \"4\""},
        {IC756PROIII, Ic756ProIIIRecord("0001", "00", Side("0000050700", "0503", "03"), "X"),
         "the tone type \"3\" is no tone type the IC-756PROIII has"},
        {IC7000, Seven("010001", kFm, Side("0000504501", "0503", "00", "000885", "000885", "200023")),
         "the DTCS of side B \"200023\""},
        {IC7000, Seven("010001", Side("0000504501", "0503", "00", "00088A"), kFm), "the repeater tone"},
        {IC7000, Ic7000Record("010001", "02", kFm, kFm, "X"), "the split and scan flags \"02\""},
        {IC7000, Ic7000Record("010001", "00", kFm, kFm, "CAF\xC9"), "the name \"434146C9"},
        {IC756PROIII, Ic756ProIIIRecord("0001", "00", kHf, std::string("ABCDEFGHI\x01")), "the name \"01\""},
        {IC7000, Seven("010001", kFm, kFm).substr(0, 90), "the data are 83 characters long, not 88"},
        {IC7000, Seven("010001", kFm, kFm) + "00", "not 88"},
        {IC7000, Seven("010001", kFm, kFm).replace(17, 2, "0a"), "not all hex digits"},
        {IC7000, Seven("010001", kFm, Side("0000504501", "0503", "00", "000885", "000885", "FD0023")),
         "the byte FD"},
        {IC7000, "010001", "no \";\""},
    };
    for (const auto& c : cases) {
        const std::string problem = RecordProblem(c.record, c.model);
        // On failure, the record and the whole message are printed, so the missing fragment can be
        // compared with the actual text.
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.record << "\n  " << problem;
    }
}

// Builds a row that the given model can store. The IC-7000 labels channels with a bank letter
// ("A1") and the others with a plain number. The IC-756PROIII gets 29.6 MHz because 145.5 MHz is
// outside its 30 kHz to 60 MHz range.
MemRow Row(RadioModelBit model) {
    MemRow row{"A1", "145500000", "", "FM", "FM", "", "Sim", "NAME", "3", "88.5", "88.5", "023NN", "FM", ""};
    if (model != IC7000) row[ColChannel] = "1";
    if (model == IC756PROIII) row[ColFreqA] = "29600000";
    return row;
}

// Each case spoils exactly one cell of an otherwise storable row, so the message must name that
// cell, quote its value and give the reason.
TEST(StorableRecord, CellsAModelCannotStoreAreRefusedWithTheCellAndTheReason) {
    const struct {
        RadioModelBit model;
        int column;
        std::string cell;
        const char* says;
    } cases[] = {
        {IC7000, ColFilter, "4", "the Filter cell \"4\" is no filter (1, 2 or 3)"},
        {IC7000, ColFilter, "0", "is no filter"},
        {IC746PRO, ColFilter, "A", "is no filter"},
        {IC756PROIII, ColFilter, "F", "is no filter"},
        {IC7000, ColChannel, "[21", "the channel label \"[21\" names no bank of the IC-7000 (A to E)"},
        {IC7000, ColChannel, "F1", "names no bank"},
        {IC7000, ColChannel, "a1", "names no bank"},
        {IC7000, ColChannel, "A108", "names no channel of the IC-7000 (1 to 107 in each bank)"},
        {IC7000, ColChannel, "A0", "names no channel"},
        {IC746PRO, ColChannel, "103", "names no channel of the IC-746PRO (1 to 102)"},
        {IC756PROIII, ColChannel, "102", "names no channel of the IC-756PROIII (1 to 101)"},
        {IC746PRO, ColChannel, "A1", "names no channel"},
        {IC7000, ColFreqA, "1", "the Freq A cell \"1\" is outside the IC-7000's bands"},
        {IC7000, ColFreqA, "", "is no frequency"},
        {IC7000, ColFreqA, "250000000", "is outside"},
        {IC746PRO, ColFreqA, "420000000", "is outside the IC-746PRO's bands"},
        {IC7000, ColFreqB, "99", "the Freq B cell \"99\" is outside"},
        {IC756PROIII, ColFreqA, "145500000", "is outside the IC-756PROIII's bands (30 kHz to 60 MHz)"},
        {IC746PRO, ColModeA, "WFM", "the Mode A cell \"WFM\" is no mode the IC-746PRO stores"},
        {IC746PRO, ColModeB, "WFM", "the Mode B cell \"WFM\""},
        {IC756PROIII, ColModeA, "WFM", "is no mode"},
        {IC7000, ColModeA, "USB-D", "is no mode"},
        {IC7000, ColShift, "5", "the Shift cell \"5\" is no shift (Sim, Dup- or Dup+)"},
        {IC756PROIII, ColTone, "DTCS", "the Tone cell \"DTCS\" is no tone type the IC-756PROIII stores"},
        {IC7000, ColTone, "CTCSS", "is no tone type"},
        {IC7000, ColReptr, "101.0", "the Reptr cell \"101.0\" is none of the 50 standard tones"},
        {IC7000, ColTsql, "88", "the TSQL cell \"88\" is none"},
        {IC756PROIII, ColTsql, "300.0", "is none"},
        {IC7000, ColDtcs, "024NN", "the DTCS cell \"024NN\" is no DTCS code"},
        {IC746PRO, ColDtcs, "023NX", "is no DTCS code"},
        {IC7000, ColName, "CAF\xC9", "the Name cell \"CAF\xC9\" holds a character the radio cannot show"},
        {IC7000, ColName, "TAB\tX", "holds a character"},
    };
    for (const auto& c : cases) {
        // A fresh row for each case keeps one case's bad cell from leaking into the next.
        MemRow row = Row(c.model);
        row[c.column] = c.cell;
        const std::string problem = RowValueProblem(row, c.model);
        EXPECT_NE(problem.find(c.says), std::string::npos)
            << MemColumnHeaders[c.column] << " \"" << c.cell << "\"\n  " << problem;
    }
    // What each model can store passes, blank cells included.
    for (const RadioModelBit model : {IC7000, IC746PRO, IC756PROIII}) {
        MemRow row = Row(model);
        EXPECT_EQ(RowValueProblem(row, model), "");
        for (int column :
             {ColModeA, ColModeB, ColFilter, ColShift, ColReptr, ColTsql, ColDtcs, ColTone, ColName})
            row[column] = "";
        EXPECT_EQ(RowValueProblem(row, model), "");
    }
    // Cells the model's record has no field for are not read: the IC-756PROIII's hidden B side.
    MemRow single = Row(IC756PROIII);
    single[ColFreqB] = "1";
    single[ColModeB] = "WFM";
    single[ColShift] = "Dupx";
    single[ColDtcs] = "999XX";
    EXPECT_EQ(RowValueProblem(single, IC756PROIII), "");
}

// The list's rowToRecord does not throw on an unstorable row; it returns a record with valid false
// and a problem that names the column.
TEST(StorableRecord, TheListRefusesToWriteOrSendARowItCannotStore) {
    MemoryList list;
    list.prepare();
    MemRow row = Row(IC7000);
    row[ColFilter] = "4";
    list.grid().setRow(1, row);
    const MemRecord filter = list.rowToRecord(1, IC7000);
    EXPECT_FALSE(filter.valid);
    EXPECT_NE(filter.problem.find("Filter"), std::string::npos);

    // A loaded record with a bank of 27 shows as a label the list cannot write back either.
    const std::string bank27 = Seven("270021", kFm, kFm);
    // The row and its record are set separately; the cells come from the bank 27 record, and the
    // label they give fails the label check when the row is written back.
    list.grid().setRow(1, RecordToRow(bank27, IC7000));
    list.grid().setRecord(1, bank27);
    EXPECT_FALSE(list.rowToRecord(1, IC7000).valid);

    // Bytes kept from the record are judged too: a B-side filter the IC-7000 has not.
    const std::string badB = Seven("010001", kFm, Side("0000504501", "0507"));
    // The bad B-side filter is in no cell: it exists only in the kept record, and the problem's
    // "its record:" prefix points there instead of at a cell.
    list.grid().setRow(1, RecordToRow(badB, IC7000));
    list.grid().setRecord(1, badB);
    const MemRecord kept = list.rowToRecord(1, IC7000);
    EXPECT_FALSE(kept.valid);
    EXPECT_NE(kept.problem.find("its record: the filter of side B \"07\""), std::string::npos)
        << kept.problem;
}

// --- rows that carry their record ---

TEST(RecordKeptByTheRow, AnUnchangedRowGivesItsRecordBackByteForByte) {
    // A B side with a non-default duplex, tone type and tones, so that losing any hidden byte
    // would change the output.
    const RecordSide bSide = Side("0000504501", "0502", "21", "001000", "001318", "110754");
    const std::vector<std::pair<RadioModelBit, std::string>> records = {
        {IC7000, Seven("010001", kFm, bSide)},
        // USB: the A side's duplex, tone type, tones and DTCS are not shown either.
        {IC7000, Seven("020005", Side("0050191400", "0102", "21", "001000", "002541", "100754"), bSide)},
        {IC746PRO, Ic746ProRecord("0003", "01", kFm, bSide, "X", "7F", "12")},
        {IC756PROIII, Ic756ProIIIRecord("0007", "01", Side("0000602900", "0501", "21"), "ABCDEFGHIJ", true)},
    };
    for (const auto& [model, record] : records) {
        SCOPED_TRACE(record);
        MemRow row = RecordToRow(record, model);
        // Passing the original record as the third argument lets bytes the row does not show come
        // back unchanged.
        const MemRecord back = RowToRecord(row, model, record);
        ASSERT_TRUE(back.valid) << back.problem;
        // The IC-756PROIII's read keeps the frame's "FD"; the write has the data alone.
        EXPECT_EQ(back.line(), model == IC756PROIII ? record.substr(0, record.size() - 2) : record);
    }
}

// Each step rebuilds the row from the same record, so only one cell differs from the record at a
// time.
TEST(RecordKeptByTheRow, OnlyTheFieldsOfChangedCellsChange) {
    const RecordSide a = Side("0000504501", "0503", "11", "001000", "000885", "000023");
    const RecordSide b = Side("0000504501", "0502", "21", "001000", "001318", "110754");
    const std::string record = Seven("010001", a, b);

    MemRow row = RecordToRow(record, IC7000);
    row[ColName] = "NEW";
    // A name change touches neither side, so the expected A side is simply a copy of a.
    RecordSide expectedA = a;
    EXPECT_EQ(RowToRecord(row, IC7000, record).line(), Ic7000Record("010001", "00", expectedA, b, "NEW"));

    // A new filter for the A side; the B side keeps its own filter, duplex, tone type and tones.
    row = RecordToRow(record, IC7000);
    row[ColFilter] = "1";
    // Filter cell "1" turns "0503" into "0501": the first byte is the mode and only the second
    // byte, the filter, changes.
    expectedA.modeFilter = "0501";
    EXPECT_EQ(RowToRecord(row, IC7000, record).line(), Ic7000Record("010001", "00", expectedA, b, "CH"));

    // A new Freq A with Freq B blank: B follows A, as the blank cell says.
    row = RecordToRow(record, IC7000);
    row[ColFreqA] = "145650000";
    expectedA = a;
    // 145650000 written as reversed digit pairs: 01 45 65 00 00 becomes 00 00 65 45 01, which is
    // "0000654501".
    expectedA.freq = "0000654501";
    RecordSide expectedB = b;
    // Both sides shared 145.5 MHz, and the row leaves Freq B blank, so side B takes A's new
    // frequency as well.
    expectedB.freq = expectedA.freq;
    EXPECT_EQ(RowToRecord(row, IC7000, record).line(),
              Ic7000Record("010001", "00", expectedA, expectedB, "CH"));

    // USB to FM: the shift and the tones now show, so their cells are taken (blank: simplex, 88.5).
    const RecordSide usb = Side("0050191400", "0102", "21", "001000", "002541", "100754");
    const std::string usbRecord = Seven("020005", usb, b);
    row = RecordToRow(usbRecord, IC7000);
    row[ColModeA] = "FM";
    // The shift showed before (Mode B is FM) and keeps its byte; the tone type and tones take the
    // blank cells.
    RecordSide fm = Side("0050191400", "0502", "20", "000885", "000885", "000023");
    EXPECT_EQ(RowToRecord(row, IC7000, usbRecord).line(), Ic7000Record("020005", "00", fm, b, "CH"));
    // USB to LSB: they stay hidden and keep the record's bytes.
    row = RecordToRow(usbRecord, IC7000);
    row[ColModeA] = "LSB";
    RecordSide lsb = usb;
    // Only the mode byte changes ("01" to "00"); filter "02" and all of usb's hidden duplex, tone
    // and DTCS bytes stay as they were.
    lsb.modeFilter = "0002";
    EXPECT_EQ(RowToRecord(row, IC7000, usbRecord).line(), Ic7000Record("020005", "00", lsb, b, "CH"));

    // The IC-746PRO's unused bytes and the IC-756PROIII's tenth name character stay as they were.
    const std::string pro = Ic746ProRecord("0003", "00", kFm, b, "X", "7F", "12");
    row = RecordToRow(pro, IC746PRO);
    row[ColName] = "Y";
    // "7F" and "12" are never shown in a cell, so they must come through from the kept record
    // unchanged.
    EXPECT_EQ(RowToRecord(row, IC746PRO, pro).line(), Ic746ProRecord("0003", "00", kFm, b, "Y", "7F", "12"));
    const std::string three = Ic756ProIIIRecord("0007", "00", kHf, "ABCDEFGHIJ", true);
    row = RecordToRow(three, IC756PROIII);
    row[ColName] = "NEW";
    EXPECT_EQ(RowToRecord(row, IC756PROIII, three).line(),
              Ic756ProIIIRecord("0007", "00", kHf, std::string("NEW      J")));
}

// Records are placed out of channel order so that the sort must really move them; the blank row
// that showMemList adds has no record.
TEST(RecordKeptByTheRow, TheRecordMovesWithItsRowAndGoesWithIt) {
    MemoryList list;
    list.prepare();
    const std::vector<std::string> records = {Seven("010003", kFm, kFm), Seven("010001", kFm, kFm),
                                              Seven("010002", kFm, kFm)};
    for (std::size_t i = 0; i < records.size(); ++i) list.setMemRecord(static_cast<int>(i + 1), records[i]);
    list.showMemList(IC7000);
    MemoryGrid& grid = list.grid();
    ASSERT_EQ(grid.record(2), records[1]);
    EXPECT_EQ(grid.record(4), "") << "the blank row has none";

    // After the sort, each row's record begins with that row's own address, so the records moved
    // with their rows.
    list.sortList(ColChannel);  // A1, A2, A3; the blank row goes
    EXPECT_EQ(grid.rowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid.record(row).substr(0, 6), "01000" + std::to_string(row)) << row;

    // An inserted row has no record and pushes the record of the row it displaces down by one.
    grid.insertRow("A9\t145500000", 2);
    EXPECT_EQ(grid.record(2), "");
    EXPECT_EQ(grid.record(3).substr(0, 6), "010002");
    // Removing row 1 shifts every later record up one row along with its row.
    grid.removeRow(1);
    EXPECT_EQ(grid.record(2).substr(0, 6), "010002");
    // Replacing all rows drops every kept record; reading a row beyond the list gives an empty
    // string, and setting one returns false.
    grid.replaceRows({MemRow{}});
    EXPECT_EQ(grid.record(1), "");
    EXPECT_EQ(grid.record(99), "");
    EXPECT_FALSE(grid.setRecord(99, "x"));
}

}  // namespace
}  // namespace veldrin
