// A "memch.txt" the memory manager cannot read, on real files: too large, or not ours to read. The
// window says why it shows no list, and nothing replaces the file until the operator agrees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "memory/MemoryList.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "unit/control/ProgramFixture.h"
#include "unit/memory/RecordBuilders.h"
#include "unit/memory/RecordingMemoryView.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::Put;

// While it lives, the process acts as a user without root's power to read every file (the tests
// may run as root, which no file mode keeps out); as any other user nothing changes.
class WithoutRootPowers {
public:
    WithoutRootPowers() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_ && ::seteuid(65534) != 0) ADD_FAILURE() << "cannot act as user 65534";
    }
    ~WithoutRootPowers() {
        if (wasRoot_ && ::seteuid(0) != 0) ADD_FAILURE() << "cannot act as root again";
    }

private:
    bool wasRoot_;
};

std::string Channel(const std::string& address, const std::string& name) {
    const test::RecordSide side;
    return test::Ic7000Record(address, "00", side, test::FixedBSide(side, true), name);
}

class UnreadableList : public ::testing::Test {
protected:
    test::RadioLikePort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    MemorySelection selection;
    test::TempFolder folder;
    test::RecordingMemoryView view;
    std::unique_ptr<MemoryManager> manager;

    fs::path memch() const { return folder.path() / MemchFileName; }

    void open() {
        options.RadioModel = "IC-7000";
        options.MaxChannelsPerBank = "3";
        selection.MemChannelNumber = "101";
        view = test::RecordingMemoryView{};
        manager = std::make_unique<MemoryManager>(
            MemoryManager::Parts{session, options, selection, folder.path().string()});
        manager->attachView(&view);
        manager->onLoad("A01");
    }

    // Every command that could write "memch.txt", each answered No when asked about the file.
    void tryEveryWrite() {
        manager->list().setMemoryListUnchanged(false);  // as after an edit
        manager->onSortList();
        manager->onUndoAllChanges();
        view.answers = {true, false};  // "Clear All Memories ?" Yes, then No to replacing the file
        manager->onClearRigMemory();
        view.answers = {};
        manager->onReadAllRigMemories();
        manager->onExit();
    }

    std::vector<std::string> unreadableQuestions() const {
        std::vector<std::string> asked;
        for (const std::string& question : view.questions)
            if (question.rfind(std::string(UnreadableListTitle) + "|", 0) == 0) asked.push_back(question);
        return asked;
    }
};

TEST_F(UnreadableList, AnOversizedListIsToldAndNoWriteReplacesItUntilTheOperatorAgrees) {
    // Valid lines, far more than a list can be.
    std::string huge;
    while (huge.size() <= 2 * WorkingListFileLimit) huge += Channel("010001", "BIG") + "\r\n";
    Put(memch(), huge);
    Put(folder.path() / MemchBackupFileName, Channel("010002", "BACKUP") + "\r\n");
    open();

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("memch.txt cannot be shown: ", 0), 0u) << view.messages[0];
    EXPECT_NE(view.messages[0].find("is too large for a list file (2.0 MB, more than 1 MB)"),
              std::string::npos)
        << view.messages[0];
    EXPECT_EQ(manager->list().grid().rowCount(), 2);  // the header and the blank row

    tryEveryWrite();
    EXPECT_EQ(Contents(memch()), huge) << "the file was replaced";
    ASSERT_EQ(unreadableQuestions().size(), 5u);  // sort, undo, clear, read, exit
    EXPECT_NE(unreadableQuestions()[0].find("Replace memch.txt? No keeps it as it is."), std::string::npos);
    EXPECT_TRUE(port.commands.empty()) << "the radio was cleared or read: " << port.commands.front();
    EXPECT_FALSE(fs::exists(folder.path() / MemchLastFileName));

    // The file layer keeps it too, whoever writes (an upload whose window has closed).
    EXPECT_FALSE(WriteMemFile(manager->list(), folder.path(), IC7000).file);
    EXPECT_EQ(Contents(memch()), huge);

    // Yes: the operator agrees, and the list shown replaces it.
    open();
    manager->list().grid().insertRow("A7\t145500000\t\tFM\tFM\t\tSim\tNEW\t3", 1);
    view.answers = {true};
    manager->onSortList();
    EXPECT_EQ(unreadableQuestions().size(), 1u);
    const std::string written = Contents(memch());
    EXPECT_EQ(written.substr(0, 7), "010007;");
    EXPECT_EQ(written.size(), 97u);
    view.questions.clear();
    manager->onSortList();
    EXPECT_TRUE(unreadableQuestions().empty()) << "asked once the file was read";
}

TEST_F(UnreadableList, AListThatMayNotBeReadIsToldAndKeptByTheNextWrite) {
    const std::string list = Channel("010001", "MINE") + "\r\n" + Channel("010002", "ALSO") + "\r\n";
    Put(memch(), list);
    ASSERT_EQ(::chmod(memch().c_str(), 0), 0);
    {
        WithoutRootPowers notRoot;
        open();
    }
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("memch.txt cannot be shown: cannot open"), std::string::npos)
        << view.messages[0];
    EXPECT_NE(view.messages[0].find("Permission denied"), std::string::npos) << view.messages[0];
    EXPECT_NE(view.messages[0].find("the file is kept as it is"), std::string::npos);
    EXPECT_EQ(manager->list().grid().rowCount(), 2);

    tryEveryWrite();
    ASSERT_EQ(::chmod(memch().c_str(), 0600), 0);
    EXPECT_EQ(Contents(memch()), list);
    EXPECT_EQ(unreadableQuestions().size(), 5u);
    EXPECT_TRUE(port.commands.empty());
}

TEST_F(UnreadableList, AMissingListIsTheFirstRunAndAReadableOneLiftsTheMark) {
    open();
    EXPECT_TRUE(view.messages.empty()) << view.messages.front();
    manager->list().grid().insertRow("A1\t145500000\t\tFM\tFM\t\tSim\tFIRST\t3", 1);
    manager->onSortList();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(Contents(memch()).substr(0, 7), "010001;");

    // A file that could not be read, then one that can: the second load lifts the mark.
    const std::string readable = Contents(memch());
    fs::rename(memch(), folder.path() / "aside.txt");
    fs::create_directory(memch());  // no regular file
    open();
    ASSERT_FALSE(manager->list().workingFileUnreadable().empty());
    EXPECT_NE(view.messages.at(0).find("is not a regular file"), std::string::npos);
    fs::remove(memch());
    fs::rename(folder.path() / "aside.txt", memch());
    manager->SetUpMemoryWindow();
    EXPECT_TRUE(manager->list().workingFileUnreadable().empty());
    EXPECT_EQ(manager->list().grid().cell(1, ColName), "FIRST    ");
}

}  // namespace
}  // namespace veldrin
