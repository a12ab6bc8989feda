// The exchange of the memory list with CHIRP: the memory manager's "Export CSV (CHIRP)..." and
// "Import CSV (CHIRP)..." over the real window, and `veldrin --export-csv` / `--import-csv` run as
// the real program on a temporary data folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "GuiTestSupport.h"
#include "memory/MemoryManager.h"
#include "memory/RecordCodec.h"
#include "memory/WorkingListFile.h"
#include "ui/MemoryGridModel.h"
#include "ui/MemoryManagerWindow.h"
#include "unit/memory/ChirpSampleLists.h"

namespace veldrin::guitest {
namespace {

// A file that cannot be opened reads as "<missing>", so it never compares equal to real contents.
std::string FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    // An ASSERT failing inside this void helper ends only the helper; the calling test goes on.
    // Truncate replaces any earlier contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Counts '\n' characters, so with CRLF line ends each CSV row counts once, and a last line with no
// newline is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class MemoryManagerCsvGui : public ::testing::Test {
protected:
    GuiRun run;
    std::unique_ptr<ui::MemoryManagerWindow> window;
    // Each file dialog the window asked for, stored as "save title|folder" or "open title|folder".
    std::vector<std::string> dialogs;
    std::vector<QString> questions;
    // The path every save or open dialog returns.
    QString chosen;

    void start() {
        sim::SimConfig config;
        config.model = sim::Model::IC7000;
        run.startRadio(config);
        run.store("CommPort", run.radio().path());
        run.store("Radio", "IC-7000");
        run.store("TxAdr", "70");
        run.startWindow();
        ui::DialogHooks& hooks = run.window().dialogHooks();
        hooks.saveFile = [this](const QString& title, const QString& folder) -> std::optional<std::string> {
            dialogs.push_back("save " + title.toStdString() + "|" + folder.toStdString());
            return chosen.toStdString();
        };
        hooks.openFile = [this](const QString& title, const QString& folder) -> std::optional<std::string> {
            dialogs.push_back("open " + title.toStdString() + "|" + folder.toStdString());
            return chosen.toStdString();
        };
        hooks.question = [this](const QString& text, const QString& title) {
            questions.push_back(title + "|" + text);
            // Every question is answered No.
            return false;
        };
        // The window does not read from the radio, so its list comes from the "memch.txt" written
        // before start.
        window = std::make_unique<ui::MemoryManagerWindow>(&run.window(), run.logic().memoryManager(), hooks);
        window->load("A01");
        window->show();
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    QString cell(int gridRow, int column) {
        QAbstractItemModel* model = window->grid()->model();
        return model->data(model->index(ui::MemoryGridModel::tableRow(gridRow), column)).toString();
    }
    QString memch() const { return run.folder() + "/" + MemchFileName; }
};

TEST_F(MemoryManagerCsvGui, TheFilesMenuExportsTheListAndImportsAnEditedFile) {
    const std::string before = test::MemchText(test::Ic7000SampleList());
    QTemporaryDir dir;
    WriteText(memch(), before);
    start();

    auto* files = window->findChild<QMenu*>("mnuFiles");
    ASSERT_NE(files, nullptr);
    QStringList captions;
    for (QAction* entry : files->actions()) captions << entry->text();
    EXPECT_TRUE(captions.contains("Export CSV (CHIRP)...")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Import CSV (CHIRP)..."));

    // Export: the name gets ".csv" when it has no extension.
    chosen = dir.filePath("channels");
    action("mnuExportCsv")->trigger();
    const std::string folder = (run.folder() + "/memory").toStdString();
    // Exactly one dialog was shown, and it opened in the data folder's "memory" subfolder.
    ASSERT_EQ(dialogs, (std::vector<std::string>{"save Export CSV (CHIRP)|" + folder}));
    const std::string csv = FileText(dir.filePath("channels.csv"));
    // rfind starting at position 0 matches only a header at the very start of the file.
    ASSERT_EQ(csv.rfind("Location,Name,Frequency,", 0), 0u) << csv;
    // The file holds one header line plus one line for each sample record.
    EXPECT_EQ(Lines(csv), 1 + static_cast<int>(test::Ic7000SampleList().size()));
    EXPECT_TRUE(run.messages().empty()) << run.messages().front().toStdString();

    // Imported as it was written, the list comes back byte for byte.
    chosen = dir.filePath("channels.csv");
    action("mnuImportCsv")->trigger();
    EXPECT_EQ(FileText(memch()), before);
    EXPECT_TRUE(run.messages().empty());

    // A spreadsheet renames one channel and adds one the IC-7000 cannot store.
    std::string edited = csv;
    const std::size_t name = edited.find(",S20,");
    ASSERT_NE(name, std::string::npos);
    // The five characters ",S20," are replaced, renaming the channel in place.
    edited.replace(name, 5, ",NEW NAME,");
    edited += "300,DSTAR,145.375000,,0.000000,,88.5,88.5,023,NN,DV,5.00,,,,,,,\r\n";
    chosen = dir.filePath("edited.csv");
    WriteText(chosen, edited);
    action("mnuImportCsv")->trigger();

    EXPECT_TRUE(questions.empty());  // the list had no unsaved changes
    EXPECT_EQ(dialogs.back(), "open Import CSV (CHIRP)|" + folder);
    // "memch_last.txt" keeps the list as it stood before this import.
    EXPECT_EQ(FileText(run.folder() + "/" + MemchLastFileName), before);
    const std::string after = FileText(memch());
    // The line count is unchanged: the rename replaces a line, and the DV row is dropped.
    EXPECT_EQ(Lines(after), Lines(before));
    EXPECT_NE(after, before);
    ASSERT_EQ(run.messages().size(), 1u);
    EXPECT_EQ(run.messages()[0].toStdString(),
              "1 row could not be stored for the IC-7000 and is not in the list:\n"
              "line 29 (location 300): the mode \"DV\" cannot be stored on the IC-7000");
    // The list shows the new "memch.txt": A10 renamed, everything else as it was.
    int renamed = 0;
    for (int row = 1; row < window->grid()->model()->rowCount(); ++row) {
        if (cell(row, ColChannel) == "A10") {
            // "NEW NAME" has 8 characters, so it is padded to 9 with one trailing space.
            EXPECT_EQ(cell(row, ColName), "NEW NAME ");
            ++renamed;
        }
    }
    EXPECT_EQ(renamed, 1);
    // After the import, the list matches the saved file, so there are no unsaved changes.
    EXPECT_TRUE(run.logic().memoryManager().list().memoryListUnchanged());

    // A file that is no CHIRP CSV changes nothing.
    chosen = dir.filePath("junk.csv");
    WriteText(chosen, "just,some\r\ntext\r\n");
    action("mnuImportCsv")->trigger();
    EXPECT_EQ(FileText(memch()), after);
    ASSERT_EQ(run.messages().size(), 2u);
    EXPECT_TRUE(run.messages()[1].contains("is not imported: it is no CHIRP CSV file"))
        << run.messages()[1].toStdString();
}

#ifdef VELDRIN_PROGRAM
struct ProgramResult {
    // A value of -1 is kept when the program timed out or did not exit normally.
    int exitCode = -1;
    QString out, err;
};

ProgramResult RunProgram(const QStringList& arguments) {
    QProcess program;
    program.start(VELDRIN_PROGRAM, arguments);
    ProgramResult result;
    // After 60000 ms the process is killed, and the result keeps exit code -1 with empty output.
    if (!program.waitForFinished(60000)) {
        program.kill();
        return result;
    }
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

TEST(HeadlessChirpCsv, ExportAndImportThroughTheProgramLeaveMemchAsItWas) {
    ensureApplication();
    // Each model gets its own temporary folder, so neither the settings nor the lists carry over
    // from one model to the next.
    for (const RadioModelBit model : {IC7000, IC746PRO, IC756PROIII}) {
        const char* modelName = model == IC7000     ? "IC-7000"
                                : model == IC746PRO ? "IC-746PRO"
                                                    : "IC-756PROIII";
        SCOPED_TRACE(modelName);
        QTemporaryDir dir;
        const QString settings = dir.filePath("veldrin.ini");
        const QString data = dir.filePath("data");
        QtSettingsStore(settings).save("VELDRIN", "Properties", "Radio", modelName);
        // Every run is pointed at this folder's settings file and data folder.
        const QStringList where{"--settings", settings, "--data-dir", data};

        // No list yet: nothing to export.
        ProgramResult result = RunProgram(QStringList{"--export-csv", dir.filePath("none.csv")} + where);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("There is no list to export")) << result.err.toStdString();

        const std::vector<std::string> records = test::SampleList(model);
        const std::string before = test::MemchText(records);
        WriteText(data + "/memch.txt", before);
        const QString csv = dir.filePath("list.csv");
        result = RunProgram(QStringList{"--export-csv", csv} + where);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_TRUE(result.out.startsWith(QString::number(records.size()) + " channels of the " + modelName))
            << result.out.toStdString();
        EXPECT_EQ(Lines(FileText(csv)), 1 + static_cast<int>(records.size()));

        result = RunProgram(QStringList{"--import-csv", csv} + where);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // A round trip leaves "memch.txt" byte for byte as it was, and "memch_last.txt" holds that
        // same text.
        EXPECT_EQ(FileText(data + "/memch.txt"), before);
        EXPECT_EQ(FileText(data + "/memch_last.txt"), before);

        // A row the model cannot store: reported with its reason, the rest imported, status 4.
        const QString withBad = dir.filePath("bad.csv");
        WriteText(withBad, FileText(csv) + "50,X,250.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,,,,,\r\n");
        // The option is also accepted in its "--import-csv=path" form.
        result = RunProgram(QStringList{"--import-csv=" + withBad} + where);
        EXPECT_EQ(result.exitCode, 4);
        const QString line = QString::number(records.size() + 2);
        EXPECT_TRUE(
            result.err.contains("line " + line + " (location 50): the frequency 250.000000 MHz is outside"))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("1 row of")) << result.err.toStdString();
        // The rejected row is not stored, so "memch.txt" keeps one line per record.
        EXPECT_EQ(Lines(FileText(data + "/memch.txt")), static_cast<int>(records.size()));

        // Not a CHIRP CSV: status 1, "memch.txt" kept.
        const std::string kept = FileText(data + "/memch.txt");
        WriteText(dir.filePath("junk.csv"), "hello\r\n");
        result = RunProgram(QStringList{"--import-csv", dir.filePath("junk.csv")} + where);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("is not imported")) << result.err.toStdString();
        EXPECT_EQ(FileText(data + "/memch.txt"), kept);
    }

    // A stored model the program does not know: no layout to read "memch.txt" with.
    QTemporaryDir dir;
    const QString settings = dir.filePath("veldrin.ini");
    QtSettingsStore(settings).save("VELDRIN", "Properties", "Radio", "IC-9700");
    WriteText(dir.filePath("memch.txt"), test::MemchText(test::Ic7000SampleList()));
    const ProgramResult unknown =
        RunProgram({"--export-csv", dir.filePath("x.csv"), "--settings", settings, "--data-dir", dir.path()});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("\"IC-9700\" is none of")) << unknown.err.toStdString();
    // The rejected export creates no CSV file.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));

    // The two commands do not run together.
    const ProgramResult both = RunProgram({"--export-csv", "a.csv", "--import-csv", "b.csv"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(both.err.contains("each run alone")) << both.err.toStdString();
}
#endif

}  // namespace
}  // namespace veldrin::guitest
