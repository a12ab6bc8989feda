#include "control/AppFolder.h"

#include <system_error>

namespace veldrin {

namespace fs = std::filesystem;

namespace {
void createFolderIfMissing(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) fs::create_directory(folder, error);
}

void backUpMemoryList(const fs::path& appFolder) {
    std::error_code error;
    const fs::path list = appFolder / MemoryListFile;
    if (!fs::is_regular_file(list, error)) return;
    const fs::path backup = appFolder / MemoryListBackupFile;
    const fs::path partial = appFolder / (std::string(MemoryListBackupFile) + ".partial");
    if (!fs::copy_file(list, partial, fs::copy_options::overwrite_existing, error)) {
        fs::remove(partial, error);
        return;
    }
    fs::rename(partial, backup, error);
    if (error) fs::remove(partial, error);
}
}  // namespace

void PrepareAppFolder(const fs::path& appFolder) {
    createFolderIfMissing(appFolder / MemoryFolderName);
    createFolderIfMissing(appFolder / AudioFolderName);
    backUpMemoryList(appFolder);
}

}  // namespace veldrin
