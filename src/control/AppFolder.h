#pragma once

#include <filesystem>

namespace veldrin {

// The files and folders the program keeps in its folder.
inline constexpr const char* MemoryFolderName = "memory";
inline constexpr const char* AudioFolderName = "audio";
inline constexpr const char* MemoryListFile = "memch.txt";
inline constexpr const char* MemoryListBackupFile = "memch_bu.txt";

// Start-up's work on the program's folder: remove the safe writer's temporary files that killed
// programs left in it and in "memory" (RemoveStaleTemporaries), create "memory" and "audio" when
// missing and copy "memch.txt" over "memch_bu.txt". Every step that fails is skipped silently (a
// read-only folder, a missing list); nothing throws. The copy goes through the safe writer
// (platform/SafeFile.h), so a full disk never leaves a half-written backup and a planted link is never
// followed.
void PrepareAppFolder(const std::filesystem::path& appFolder);

}  // namespace veldrin
