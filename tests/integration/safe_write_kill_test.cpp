// A process killed while it rewrites the working list file: the old "memch.txt" stays whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "memory/WorkingListFile.h"
#include "platform/SafeFile.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;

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

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Half the new list written, then held there until the kill.
        close(ready[0]);
        SafeFileWriter writer(target);
        if (!writer.open() || !writer.write(std::string_view(newList).substr(0, newList.size() / 2)))
            _exit(2);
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

}  // namespace
}  // namespace veldrin
