#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace veldrin {

// The outcome of a file operation: success, or the reason for the failure in words.
struct FileResult {
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult success() { return {true, {}}; }
    static FileResult failure(std::string why) { return {false, std::move(why)}; }
};

// The program's one way to rewrite a file, so that a crash, a full disk or a failing write never
// leaves half a file: the new contents go into a temporary file with an unpredictable name in the
// target's folder, created exclusively and never through a symbolic link; commit() flushes it to
// the disk and renames it over the target in one step. Until then the old target is untouched;
// a writer that is abandoned or destroyed without commit() removes its temporary file.
//
// A symbolic link at the target's own name is replaced by the new file, not written through: the
// rename swaps the directory entry, so whatever the link pointed at never changes.
//
// The new file gets the permission bits of the file it replaces, or 0644 for a new one.
//
// The temporary file is named "." + the target's name + ".tmp-" + 16 characters of a-z and 0-9,
// and its writer holds an exclusive flock on it until it is renamed or removed; a program killed
// in between leaves it behind unlocked, and RemoveStaleTemporaries clears such files away.
class SafeFileWriter {
public:
    // Names the temporary file (a bare file name, no folder). The default draws a hidden name
    // from the system's random source; tests pass their own to plant links in its way.
    using TempNameSource = std::function<std::string()>;

    explicit SafeFileWriter(std::filesystem::path target, TempNameSource tempNames = {});
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    FileResult open();
    FileResult write(std::string_view bytes);
    FileResult commit();
    void abandon();

    // The temporary file while it exists; empty before open() and after commit() or abandon().
    std::filesystem::path temporaryPath() const;

private:
    void closeAll();

    std::filesystem::path target_;
    TempNameSource tempNames_;
    int folderFd_ = -1;
    int fileFd_ = -1;
    std::string tempName_;
    unsigned mode_ = 0644;
    bool failed_ = false;
    FileResult failure_;
};

// Removes from `folder` the temporary files that writers of killed programs left behind: regular
// files whose names follow the writer's own pattern and that no live writer holds locked. Nothing
// else is touched: other names, folders, devices, and symbolic links, which are neither followed
// nor removed (the writer only ever creates regular files, so a link of that name is not its own).
// Returns how many files were removed; a folder that cannot be read removes nothing.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Rewrites `target` with `contents` through a SafeFileWriter.
FileResult WriteFileSafely(const std::filesystem::path& target, std::string_view contents);

// Copies `source` over `target` through a SafeFileWriter. A missing or unreadable source, or one
// that is no regular file, changes nothing.
FileResult CopyFileSafely(const std::filesystem::path& source, const std::filesystem::path& target);

// Reads a whole regular file. Devices, pipes and folders are refused (a pipe would block the
// program), and so is a file larger than `limit`: list files are small, and a wrong choice in a
// file dialog must not fill the memory.
inline constexpr std::size_t SmallFileLimit = 16u * 1024u * 1024u;
FileResult ReadSmallFile(const std::filesystem::path& path, std::string& contents,
                         std::size_t limit = SmallFileLimit);

}  // namespace veldrin
