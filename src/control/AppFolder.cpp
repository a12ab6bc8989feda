#include "control/AppFolder.h"

#include <system_error>

#include "platform/SafeFile.h"

namespace veldrin {

namespace fs = std::filesystem;

namespace {
void createFolderIfMissing(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) fs::create_directory(folder, error);
}

void backUpMemoryList(const fs::path& appFolder) {
    // Through the one safe writer: a new file of unpredictable name, renamed over the backup, so
    // no link planted in the folder can make the copy land anywhere else.
    CopyFileSafely(appFolder / MemoryListFile, appFolder / MemoryListBackupFile);
}
}  // namespace

void PrepareAppFolder(const fs::path& appFolder) {
    // A program killed while it rewrote a list leaves the writer's hidden temporary file behind.
    for (const fs::path& folder : {appFolder, appFolder / MemoryFolderName}) RemoveStaleTemporaries(folder);
    createFolderIfMissing(appFolder / MemoryFolderName);
    createFolderIfMissing(appFolder / AudioFolderName);
    backUpMemoryList(appFolder);
}

}  // namespace veldrin
