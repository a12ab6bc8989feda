// A process killed while it rewrites the working list file: the old "memch.txt" stays whole, and
// the next start clears away the temporary file it left.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/AppFolder.h"
#include "memory/WorkingListFile.h"
#include "platform/SafeFile.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;

// A writer of `target` in a child process, killed by SIGKILL once it has written `part` of the
// new contents and not finished.
void KillWriterHalfWay(const fs::path& target, std::string_view part) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SafeFileWriter writer(target);
        if (!writer.open() || !writer.write(part)) _exit(2);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 10000), 1) << "the writer did not get half way";
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SafeWriteKilled, AKillInTheMiddleOfTheWriteLeavesTheOldListWhole) {
    std::string pattern = (fs::temp_directory_path() / "veldrin-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path target = folder / MemchFileName;
    std::string oldList, newList;
    for (int i = 1; i <= 99; ++i) {
        oldList += "0" + std::to_string(1000 + i) + ";OLD\r\n";
        newList += "0" + std::to_string(1000 + i) + ";NEW-NEW-NEW\r\n";
    }
    ASSERT_TRUE(WriteFileSafely(target, oldList));

    KillWriterHalfWay(target, std::string_view(newList).substr(0, newList.size() / 2));

    EXPECT_EQ(Contents(target), oldList);
    // The killed writer's half file lies beside it under a hidden name; the next write goes through.
    int others = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != target) ++others;
    EXPECT_EQ(others, 1);
    ASSERT_TRUE(WriteFileSafely(target, newList));
    EXPECT_EQ(Contents(target), newList);
    fs::remove_all(folder);
}

// Every entry of a folder by name, with what it is: "file:<contents>", "link:<target>", "folder",
// "fifo".
std::map<std::string, std::string> Entries(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        std::string what;
        if (entry.is_symlink())
            what = "link:" + fs::read_symlink(path).string();
        else if (entry.is_directory())
            what = "folder";
        else if (entry.is_fifo())
            what = "fifo";
        else
            what = "file:" + testing::Contents(path);
        entries[path.filename().string()] = what;
    }
    return entries;
}

// A name the writer gives the temporary of `target`: 16 characters of a-z and 0-9 after ".tmp-".
bool IsWriterTemporary(const std::string& name, const std::string& target) {
    const std::string start = "." + target + ".tmp-";
    return name.rfind(start, 0) == 0 && name.size() == start.size() + 16 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", start.size()) == std::string::npos;
}

TEST(StaleTemporaries, AStartRemovesWhatKilledWritersLeftAndNothingElse) {
    std::string pattern = (fs::temp_directory_path() / "veldrin-stale-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path folder = root / "app";
    const fs::path saved = folder / "memory";
    const fs::path outside = root / "outside";
    fs::create_directories(saved);
    fs::create_directories(outside);
    testing::Put(folder / MemchFileName, "0001;KEPT\r\n");
    testing::Put(outside / "precious.txt", "not the program's");

    // Three killed rewrites of the working list and one of a list saved on the PC.
    for (int kill = 0; kill < 3; ++kill) KillWriterHalfWay(folder / MemchFileName, "0001;HALF");
    KillWriterHalfWay(saved / "mine.mem", "0001;HALF");
    const auto left = Entries(folder);
    ASSERT_EQ(std::count_if(left.begin(), left.end(),
                            [](const auto& entry) { return IsWriterTemporary(entry.first, MemchFileName); }),
              3);

    // What the clean-up must leave alone. A link of the writer's own pattern is not followed, and
    // it stays too: the writer never makes links, so whoever made it, it is not a leftover of ours.
    fs::create_symlink(outside / "precious.txt", folder / ".memch.txt.tmp-aaaaaaaaaaaaaaaa");
    fs::create_directory(folder / ".memch.txt.tmp-bbbbbbbbbbbbbbbb");
    testing::Put(folder / ".memch.txt.tmp-bbbbbbbbbbbbbbbb" / "inside.txt", "inside");
    ASSERT_EQ(mkfifo((folder / ".memch.txt.tmp-cccccccccccccccc").c_str(), 0600), 0);
    for (const char* nearMiss :
         {".memch.txt.tmp-ABCDEFGHIJKLMNOP", ".memch.txt.tmp-abc", "memch.txt.tmp-dddddddddddddddd",
          ".tmp-eeeeeeeeeeeeeeee", ".memch.txt.tmp-ffffffffffffffff.bak", ".memch.txt.tmp-gggggggggggggggg-"})
        testing::Put(folder / nearMiss, nearMiss);
    // A writer that is still at work: its file is locked and must survive.
    SafeFileWriter live(folder / "memch_last.txt");
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(live.write("0002;LIVE\r\n"));
    const std::string liveName = live.temporaryPath().filename().string();

    std::map<std::string, std::string> expected = Entries(folder);
    std::erase_if(expected, [](const auto& entry) {
        return IsWriterTemporary(entry.first, MemchFileName) && entry.second.rfind("file:", 0) == 0;
    });
    ASSERT_TRUE(expected.count(liveName));
    ASSERT_TRUE(expected.count(".memch.txt.tmp-aaaaaaaaaaaaaaaa"));

    PrepareAppFolder(folder);

    std::map<std::string, std::string> after = Entries(folder);
    after.erase("audio");  // made by the start
    after.erase(MemchBackupFileName);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Entries(saved), (std::map<std::string, std::string>{})) << "the saved list's leftover is gone";
    EXPECT_EQ(testing::Contents(outside / "precious.txt"), "not the program's");
    EXPECT_EQ(testing::Contents(folder / MemchFileName), "0001;KEPT\r\n");
    // The live writer finishes as if nothing had happened.
    ASSERT_TRUE(live.commit());
    EXPECT_EQ(testing::Contents(folder / "memch_last.txt"), "0002;LIVE\r\n");
    EXPECT_EQ(RemoveStaleTemporaries(folder), 0) << "nothing left of the writer's own";
    fs::remove_all(root);
}

TEST(StaleTemporaries, TheCountIsOfRemovedFilesAndAMissingFolderRemovesNothing) {
    std::string pattern = (fs::temp_directory_path() / "veldrin-stale-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    KillWriterHalfWay(folder / "a.txt", "0001;HALF");
    KillWriterHalfWay(folder / "b.txt", "0001;HALF");
    EXPECT_EQ(RemoveStaleTemporaries(folder), 2);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(RemoveStaleTemporaries(folder / "missing"), 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace veldrin
