// The command line of the CHIRP CSV exchange: the file names, and the runs they exclude.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace veldrin::guitest {
namespace {

// Puts a program name in front of the words, so the parser sees them the way a full argument
// vector arrives and the test lists only the options.
app::CommandLine Parse(QStringList words) {
    words.prepend("veldrin");
    return app::parseCommandLine(words);
}

TEST(CsvCommandLine, ExportAndImportTakeAFileAndRunAlone) {
    app::CommandLine line = Parse({"--export-csv", "out.csv", "--data-dir", "/tmp/x"});
    EXPECT_FALSE(line.exitNow);
    EXPECT_EQ(line.exportCsv, "out.csv");
    EXPECT_TRUE(line.importCsv.isEmpty());
    line = Parse({"--import-csv=in.csv"});
    EXPECT_FALSE(line.exitNow);
    EXPECT_EQ(line.importCsv, "in.csv");

    // Each of these must end the run at once with exit status 2: both exchanges together, an
    // exchange with a memory read or the demo, an empty name after "=", and the option with no
    // file after it.
    const QStringList refused[] = {
        {"--export-csv", "a.csv", "--import-csv", "b.csv"},
        {"--export-csv", "a.csv", "--read-memories"},
        {"--import-csv", "a.csv", "--demo"},
        {"--import-csv="},
        {"--export-csv"},
    };
    for (const QStringList& words : refused) {
        line = Parse(words);
        EXPECT_TRUE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, 2) << words.join(' ').toStdString();
    }

    // asksForHeadlessCsv takes argc and argv, so the words are writable char arrays. It accepts
    // both the "=file" form and the bare option, but not a longer option that only begins with
    // "--export-csv".
    char program[] = "veldrin";
    char exportCsv[] = "--export-csv=x.csv";
    char importCsv[] = "--import-csv";
    char other[] = "--export-csvx";
    char* withExport[] = {program, exportCsv};
    char* withImport[] = {program, importCsv};
    char* withOther[] = {program, other};
    EXPECT_TRUE(app::asksForHeadlessCsv(2, withExport));
    EXPECT_TRUE(app::asksForHeadlessCsv(2, withImport));
    EXPECT_FALSE(app::asksForHeadlessCsv(2, withOther));
}

}  // namespace
}  // namespace veldrin::guitest
