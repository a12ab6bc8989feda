// The memory list's CSV files against CHIRP itself (Debian package chirp): CHIRP's own CSV
// driver reads what the program exports, a file CHIRP wrote imports, and a trip out and back
// leaves "memch.txt" as it was, byte for byte, for each model.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "memory/ChirpCsvFiles.h"
#include "memory/ChirpLocation.h"
#include "memory/MemoryFields.h"
#include "memory/MemoryList.h"
#include "memory/RecordCodec.h"
#include "memory/WorkingListFile.h"
#include "unit/control/ProgramFixture.h"
#include "unit/memory/ChirpSampleLists.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::Put;

// Wraps text in single quotes so a path with spaces stays one word in the shell command.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the CHIRP helper script with CHIRP's interpreter; its standard output.
std::string Chirp(const std::string& arguments, int* status = nullptr) {
    // Builds the shell command; "2>&1" merges the script's error output into the captured text, so
    // failure messages show up in the assertions that print it.
    const std::string command =
        std::string("/usr/bin/python3 ") + Quoted(VELDRIN_CHIRP_SCRIPT) + " " + arguments + " 2>&1";
    std::string out;
    // If popen fails, nothing is read, an empty string comes back and `*status` keeps the caller's
    // value, which every caller sets to -1.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        // pclose gives the wait status of the shell; only a zero status, a clean exit with code 0,
        // is treated as success by the callers.
        const int result = ::pclose(pipe);
        if (status) *status = result;
    }
    return out;
}

// CHIRP counts as present only when the helper's "check" subcommand exits with status 0; a failed
// popen leaves -1 and so counts as absent.
bool ChirpInstalled() {
    int status = -1;
    Chirp("check", &status);
    return status == 0;
}

// Skips the test instead of failing it when CHIRP is missing; meant to be the first statement of a
// test body.
#define REQUIRE_CHIRP()                                                           \
    if (!ChirpInstalled())                                                        \
    GTEST_SKIP() << "CHIRP is not installed (Debian package chirp, installed by " \
                    "scripts/install-deps.sh)"

// What the helper's "read" subcommand reported about one CSV file.
struct ChirpRead {
    bool match = false;  // CHIRP's file detection takes the file for its generic CSV
    // One JSON object per channel, in the order the script printed them.
    std::vector<QJsonObject> channels;
    // The script's own error messages, plus any output line that was not a JSON object, such as a
    // warning on the merged error stream.
    std::vector<std::string> errors;
};

// Sorts each output line of the helper into the flag, an error or a channel, testing for a "match"
// key before an "error" key; any other object counts as a channel.
ChirpRead ReadWithChirp(const fs::path& csv) {
    ChirpRead read;
    std::istringstream lines(Chirp("read " + Quoted(csv.string())));
    std::string line;
    while (std::getline(lines, line)) {
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (!json.isObject()) {
            read.errors.push_back("not JSON: " + line);
        } else if (json.object().contains("match")) {
            read.match = json.object()["match"].toBool();
        } else if (json.object().contains("error")) {
            read.errors.push_back(json.object()["error"].toString().toStdString());
        } else {
            read.channels.push_back(json.object());
        }
    }
    return read;
}

// Drops trailing spaces only, so a padded name such as "S20      " compares as "S20"; leading
// spaces stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// What CHIRP should see of a list row, worked out from the row's cells.
QJsonObject ExpectedChannel(const MemRow& row, RadioModelBit model) {
    QJsonObject c;
    // Dereferences the optional location, so every sample row must map to a CHIRP location.
    c["number"] = static_cast<double>(*ChirpLocationOf(row[ColChannel], model));
    c["name"] = QString::fromStdString(Trimmed(row[ColName]));
    // The frequency cell holds hertz as text, e.g. "145500000".
    c["freq"] = std::stod(row[ColFreqA]);
    // Character 0 of the flags is the split flag and character 1 the scan flag, as read below.
    const std::string flags = FlagsField(row[ColSplit], row[ColScan]);
    // "Dup+" gives "+", "Dup-" gives "-" and anything else simplex; the offset stays 0 for these
    // rows.
    std::string duplex = row[ColShift] == "Dup+" ? "+" : row[ColShift] == "Dup-" ? "-" : "";
    double offset = 0;
    // A split row is expected as duplex "split" with the second frequency as offset, falling back
    // to frequency A when B is empty; on the IC-756PROIII split is not expected at all.
    if (model != IC756PROIII && flags[0] == '1') {
        duplex = "split";
        offset = std::stod(row[ColFreqB].empty() ? row[ColFreqA] : row[ColFreqB]);
    }
    c["duplex"] = QString::fromStdString(duplex);
    c["offset"] = offset;
    const std::string& tone = row[ColTone];
    // "TONE" becomes CHIRP's "Tone", "TSQL" and "DTCS" pass through, and any other tone cell, such
    // as "FM", means no tone mode.
    c["tmode"] = tone == "TONE"                     ? "Tone"
                 : tone == "TSQL" || tone == "DTCS" ? QString::fromStdString(tone)
                                                    : "";
    // Empty tone cells are expected as 88.5.
    c["rtone"] = row[ColReptr].empty() ? 88.5 : std::stod(row[ColReptr]);
    c["ctone"] = row[ColTsql].empty() ? 88.5 : std::stod(row[ColTsql]);
    // A DTCS cell such as "754RN" splits into code 754 and polarity "RN"; an empty one is expected
    // as code 23 and polarity "NN".
    c["dtcs"] = row[ColDtcs].empty() ? 23.0 : std::stod(row[ColDtcs].substr(0, 3));
    c["dtcs_polarity"] = row[ColDtcs].empty() ? "NN" : QString::fromStdString(row[ColDtcs].substr(3));
    const std::string& mode = row[ColModeA];
    // The reversed modes lose their hyphen, "CW-R" to "CWR" and "RTTY-R" to "RTTYR"; other modes
    // pass unchanged.
    c["mode"] = mode == "CW-R" ? "CWR" : mode == "RTTY-R" ? "RTTYR" : QString::fromStdString(mode);
    // Every channel is expected with a 5.0 tuning step.
    c["tuning_step"] = 5.0;
    // A scan flag of '1' means no skip; anything else is expected as "S".
    c["skip"] = flags[1] == '1' ? "" : "S";
    // The comment is expected to carry the program's own channel label, e.g. "A1".
    c["comment"] = QString::fromStdString(row[ColChannel]);
    return c;
}

// The three models every looping test runs through.
constexpr RadioModelBit kModels[] = {IC7000, IC746PRO, IC756PROIII};

TEST(ChirpCsvWithChirp, ChirpsOwnParserReadsTheExportedChannels) {
    REQUIRE_CHIRP();
    for (const RadioModelBit model : kModels) {
        // Tags each failure with the model's number, since one test covers all three models.
        SCOPED_TRACE(static_cast<int>(model));
        test::TempFolder folder;
        const std::vector<std::string> records = test::SampleList(model);
        Put(folder.path() / MemchFileName, test::MemchText(records));
        const fs::path csv = folder.path() / "list.csv";
        // Exports the sample working list to CSV and checks that nothing was left out and every
        // record became a channel.
        const CsvExportResult exported = ExportWorkingListCsv(folder.path(), model, csv);
        ASSERT_TRUE(exported.file) << exported.file.error;
        ASSERT_TRUE(exported.leftOut.empty()) << exported.leftOut[0];
        ASSERT_EQ(exported.channels, static_cast<int>(records.size()));

        const ChirpRead read = ReadWithChirp(csv);
        // CHIRP's file detection must take the file for its generic CSV, not only parse it.
        EXPECT_TRUE(read.match);
        EXPECT_TRUE(read.errors.empty()) << read.errors[0];
        ASSERT_EQ(read.channels.size(), records.size());
        // CHIRP lists its channels by location; so are the samples.
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Each record is turned into a row and then into CHIRP's view of it; whole objects are
            // compared, so a missing or extra key fails as well.
            const QJsonObject expected = ExpectedChannel(RecordToRow(records[i], model), model);
            EXPECT_EQ(read.channels[i], expected)
                << records[i] << "\nCHIRP: " << QJsonDocument(read.channels[i]).toJson().toStdString()
                << "\nexpected: " << QJsonDocument(expected).toJson().toStdString();
        }
    }
}

TEST(ChirpCsvWithChirp, AListWrittenByChirpImports) {
    REQUIRE_CHIRP();
    test::TempFolder folder;
    const fs::path csv = folder.path() / "from-chirp.csv";
    // One JSON object per line, each a channel handed to the helper's "write" subcommand on
    // standard input.
    const std::string channels = R"(
{"number": 0, "name": "S20", "freq": 145500000, "mode": "FM"}
{"number": 11, "name": "RPT R5", "freq": 145725000, "duplex": "-", "offset": 600000, "tmode": "Tone", "rtone": 100.0}
{"number": 98, "name": "RU 70CM LONG", "freq": 438650000, "duplex": "-", "offset": 7600000, "tmode": "TSQL", "ctone": 67.0, "skip": "S"}
{"number": 99, "name": "DTCS", "freq": 439000000, "duplex": "+", "offset": 5000000, "tmode": "DTCS", "dtcs": 754, "dtcs_polarity": "RN", "mode": "NFM"}
{"number": 200, "name": "SPLIT", "freq": 145000000, "duplex": "split", "offset": 145600000}
{"number": 300, "name": "20M", "freq": 14195000, "mode": "USB"}
{"number": 301, "name": "CW-R", "freq": 7025000, "mode": "CWR"}
{"number": 501, "name": "CALL", "freq": 145500000}
{"number": 400, "name": "DIGI", "freq": 144800000, "mode": "DIG"}
{"number": 401, "name": "CROSS", "freq": 145500000, "tmode": "Cross"}
{"number": 402, "name": "AIR", "freq": 250000000, "mode": "AM"}
)";
    Put(folder.path() / "channels.json", channels);
    int status = -1;
    const std::string out =
        Chirp("write " + Quoted(csv.string()) + " < " + Quoted((folder.path() / "channels.json").string()),
              &status);
    ASSERT_EQ(status, 0) << out;

    // The working list starts as the IC-7000 sample so the test can check what happens to it.
    const std::string before = test::MemchText(test::Ic7000SampleList());
    Put(folder.path() / MemchFileName, before);
    const CsvImportResult imported = ImportCsvToWorkingList(csv, folder.path(), IC7000);
    ASSERT_TRUE(imported.written()) << imported.file.error << imported.unusable;
    // After the import, the file named by MemchLastFileName holds exactly the list as it was
    // before.
    EXPECT_EQ(Contents(folder.path() / MemchLastFileName), before);
    // Eleven channels go in: eight are stored and three refused.
    EXPECT_EQ(imported.channels, 8);
    ASSERT_EQ(imported.refused.size(), 3u);
    EXPECT_EQ(imported.refused[0], "line 9 (location 400): the mode \"DIG\" cannot be stored on the IC-7000");
    EXPECT_EQ(imported.refused[1],
              "line 10 (location 401): the tone mode \"Cross\" cannot be stored on the IC-7000");
    // Only the first 62 characters are pinned; the rest of the range message is not compared.
    EXPECT_EQ(imported.refused[2].substr(0, 62),
              "line 11 (location 402): the frequency 250.000000 MHz is outsid");
    ASSERT_EQ(imported.notes.size(), 1u);
    // Names keep at most 9 characters: "RU 70CM LONG" is stored as "RU 70CM L".
    EXPECT_EQ(imported.notes[0],
              "line 4 (location 98, A99): the name \"RU 70CM LONG\" is cut to 9 characters");

    // Reads the working list back into a fresh list to check the stored cells.
    MemoryList list;
    list.prepare();
    ReadMemFile(list, folder.path(), IC7000);
    // Each entry names a grid row and just the cells worth checking in it; location 0 lands on A1,
    // 99 on B1 and 501 on A106.
    const struct {
        int row;
        std::vector<std::pair<int, std::string>> cells;
    } expected[] = {
        {1,
         {{ColChannel, "A1"},
          {ColFreqA, "145500000"},
          {ColModeA, "FM"},
          {ColFilter, "1"},
          {ColShift, "Sim"},
          {ColTone, "FM"},
          {ColScan, "Y"},
          {ColName, "S20      "}}},
        {2, {{ColChannel, "A12"}, {ColShift, "Dup-"}, {ColTone, "TONE"}, {ColReptr, "100.0"}}},
        {3,
         {{ColChannel, "A99"}, {ColTone, "TSQL"}, {ColTsql, "67.0"}, {ColScan, ""}, {ColName, "RU 70CM L"}}},
        {4,
         {{ColChannel, "B1"}, {ColShift, "Dup+"}, {ColTone, "DTCS"}, {ColDtcs, "754RN"}, {ColFilter, "2"}}},
        {5, {{ColChannel, "C3"}, {ColSplit, "Y"}, {ColFreqB, "145600000"}, {ColModeB, "FM"}}},
        {6, {{ColChannel, "D4"}, {ColFreqA, "14195000"}, {ColModeA, "USB"}, {ColModeB, "USB"}}},
        {7, {{ColChannel, "D5"}, {ColModeA, "CW-R"}}},
        {8, {{ColChannel, "A106"}, {ColName, "CALL     "}}},
    };
    ASSERT_EQ(list.grid().rowCount(), 10);  // header, eight channels, the blank row
    for (const auto& e : expected) {
        for (const auto& [column, text] : e.cells)
            EXPECT_EQ(list.grid().cell(e.row, column), text) << "row " << e.row << " column " << column;
    }
}

// Needs no CHIRP: it checks only the program's own export and import.
TEST(ChirpCsvWithChirp, ExportThenImportLeavesMemchByteForByteForEachModel) {
    for (const RadioModelBit model : kModels) {
        SCOPED_TRACE(static_cast<int>(model));
        // As read from the radio, and as the list writes it back.
        std::vector<std::string> lists = {test::MemchText(test::SampleList(model))};
        {
            test::TempFolder folder;
            Put(folder.path() / MemchFileName, lists[0]);
            MemoryList list;
            list.prepare();
            ReadMemFile(list, folder.path(), model);
            ASSERT_TRUE(WriteMemFile(list, folder.path(), model).file);
            lists.push_back(Contents(folder.path() / MemchFileName));
        }
        // Both texts, the sample as given and the list's own rewrite of it, must come back
        // unchanged through export and import.
        for (const std::string& memch : lists) {
            test::TempFolder folder;
            Put(folder.path() / MemchFileName, memch);
            const fs::path csv = folder.path() / "list.csv";
            ASSERT_TRUE(ExportWorkingListCsv(folder.path(), model, csv).file);
            const CsvImportResult imported = ImportCsvToWorkingList(csv, folder.path(), model);
            ASSERT_TRUE(imported.written());
            EXPECT_TRUE(imported.refused.empty()) << imported.refused[0];
            EXPECT_EQ(Contents(folder.path() / MemchFileName), memch);
            // After the import, the file named by MemchLastFileName matches the original text too.
            EXPECT_EQ(Contents(folder.path() / MemchLastFileName), memch);
        }
    }
}

TEST(ChirpCsvWithChirp, AnExportSavedAgainByChirpImportsWithWhatChirpKnows) {
    REQUIRE_CHIRP();
    for (const RadioModelBit model : kModels) {
        SCOPED_TRACE(static_cast<int>(model));
        test::TempFolder folder;
        const std::vector<std::string> records = test::SampleList(model);
        Put(folder.path() / MemchFileName, test::MemchText(records));
        const fs::path csv = folder.path() / "list.csv";
        const fs::path resaved = folder.path() / "resaved.csv";
        ASSERT_TRUE(ExportWorkingListCsv(folder.path(), model, csv).file);
        int status = -1;
        // CHIRP opens the exported CSV and saves it again under a new name.
        const std::string out =
            Chirp("resave " + Quoted(csv.string()) + " " + Quoted(resaved.string()), &status);
        ASSERT_EQ(status, 0) << out;
        // The resaved file must not contain the text "VeldrinRecord", so the import below has to
        // work from what remains.
        ASSERT_EQ(Contents(resaved).find("VeldrinRecord"), std::string::npos);

        const CsvImportResult imported = ImportCsvToWorkingList(resaved, folder.path(), model);
        ASSERT_TRUE(imported.written());
        EXPECT_TRUE(imported.refused.empty()) << imported.refused[0];
        MemoryList list;
        list.prepare();
        ReadMemFile(list, folder.path(), model);
        // Two more rows than records: the header and the blank row at the end.
        ASSERT_EQ(list.grid().rowCount(), static_cast<int>(records.size()) + 2);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const MemRow before = RecordToRow(records[i], model);
            // Grid row i+1 holds record i, since row 0 is the header.
            const MemRow& after = list.grid().row(static_cast<int>(i) + 1);
            for (const int column : {ColChannel, ColFreqA, ColModeA, ColTone, ColReptr, ColTsql, ColDtcs})
                EXPECT_EQ(after[column], before[column]) << records[i] << " column " << column;
            // Names are compared after cutting the original to 9 characters and dropping trailing
            // spaces on both sides.
            EXPECT_EQ(Trimmed(after[ColName]), Trimmed(before[ColName].substr(0, 9)));
            // Split and scan are compared through the combined flags rather than cell by cell.
            EXPECT_EQ(FlagsField(after[ColSplit], after[ColScan]),
                      FlagsField(before[ColSplit], before[ColScan]))
                << records[i];
        }
    }
}

}  // namespace
}  // namespace veldrin
