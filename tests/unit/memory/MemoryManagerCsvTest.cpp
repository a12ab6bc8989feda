// The memory manager's CHIRP CSV commands against a recording view and real files: what they ask,
// which list they export, and that a failed or cancelled import changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ChirpSampleLists.h"
#include "RecordingMemoryView.h"
#include "memory/MemoryManager.h"
#include "memory/RecordCodec.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::Put;

class MemManagerCsv : public ::testing::Test {
protected:
    test::RadioLikePort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    MemorySelection selection;
    test::TempFolder folder;
    test::RecordingMemoryView view;
    std::unique_ptr<MemoryManager> manager;

    fs::path file(const char* name) const { return folder.path() / name; }
    MemoryManager& open(const std::vector<std::string>& records) {
        Put(file(MemchFileName), test::MemchText(records));
        options.RadioModel = "IC-7000";
        manager = std::make_unique<MemoryManager>(
            MemoryManager::Parts{session, options, selection, folder.path().string()});
        manager->attachView(&view);
        manager->onLoad("A01");
        return *manager;
    }
};

TEST_F(MemManagerCsv, ExportWritesTheListAsShownCarryingOnlyRecordsTheRowsStillShow) {
    // A channel whose side B has its own frequency: only its record knows that.
    const std::vector<std::string> records = {
        test::Ic7000Record("010001", "00", test::SampleSide(test::Hz(14200000), "0102"),
                           test::SampleSide(test::Hz(14250000), "0302"), "DX"),
        test::Ic7000Sample("010002", "00", test::SampleSide(test::Hz(7074000), "0102"), "FT8"),
    };
    MemoryManager& m = open(records);
    m.list().grid().setCell(2, ColName, "EDITED");  // a change not yet in memch.txt
    view.chosenFiles = {(folder.path() / "out").string()};
    m.onExportCsv();
    EXPECT_EQ(view.dialogs,
              (std::vector<std::string>{"save Export CSV (CHIRP)|" + (folder.path() / "memory").string()}));
    const std::string csv = Contents(folder.path() / "out.csv");
    EXPECT_NE(csv.find(records[0].substr(7)), std::string::npos);  // the unchanged row's record
    EXPECT_NE(csv.find(",EDITED,"), std::string::npos);
    EXPECT_EQ(csv.find(records[1].substr(7)), std::string::npos);  // the edited row has none
    EXPECT_TRUE(view.messages.empty());

    // Imported again, the unchanged channel is its record, the edited one is built from its row.
    Put(file(MemchFileName), "");
    view.chosenFiles = {(folder.path() / "out.csv").string()};
    m.onImportCsv();
    ASSERT_EQ(m.list().grid().rowCount(), 4);
    const std::string memch = Contents(file(MemchFileName));
    EXPECT_EQ(memch.substr(0, records[0].size() + 2), records[0] + "\r\n");
    EXPECT_EQ(m.list().grid().cell(2, ColName), "EDITED   ");
    EXPECT_EQ(m.list().grid().cell(1, ColFreqB), "14250000");
}

TEST_F(MemManagerCsv, ImportOffersToSaveAChangedListAndACancelChangesNothing) {
    const std::vector<std::string> records = test::Ic7000SampleList();
    MemoryManager& m = open(records);
    const std::string before = Contents(file(MemchFileName));

    m.onImportCsv();  // unchanged list: no question, and the dialog is cancelled
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.dialogs.size(), 1u);

    m.list().setMemoryListUnchanged(false);
    m.onImportCsv();
    EXPECT_EQ(view.questions,
              (std::vector<std::string>{std::string(ListChangedTitle) + "|" + SaveListFirstQuestion}));
    EXPECT_EQ(Contents(file(MemchFileName)), before);
    EXPECT_FALSE(fs::exists(file(MemchLastFileName)));

    // A file that cannot be read, and one without a single row the IC-7000 can store.
    Put(folder.path() / "dv.csv", "Location,Frequency,Mode\r\n1,145.5,DV\r\n");
    view.chosenFiles = {(folder.path() / "missing.csv").string(), (folder.path() / "dv.csv").string()};
    m.onImportCsv();
    m.onImportCsv();
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_NE(view.messages[0].find("missing.csv cannot be read"), std::string::npos) << view.messages[0];
    EXPECT_EQ(view.messages[1],
              (folder.path() / "dv.csv").string() +
                  " is not imported: none of its rows can be stored. memch.txt and the list are "
                  "kept as they were.\nline 2 (location 1): the mode \"DV\" cannot be stored on "
                  "the IC-7000");
    EXPECT_EQ(Contents(file(MemchFileName)), before);
    EXPECT_EQ(m.list().grid().rowCount(), static_cast<int>(records.size()) + 2);
}

}  // namespace
}  // namespace veldrin
