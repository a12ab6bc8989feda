#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

namespace veldrin {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

int retryOnInterrupt(auto call) {
    int result;
    do result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

// The temporary name: "." + target name + ".tmp-" + kTempSuffixLength letters of kLetters.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 16;

std::string randomTempName(const std::string& targetName) {
    std::random_device random;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    std::string name = "." + targetName + std::string(kTempMark);
    for (std::size_t i = 0; i < kTempSuffixLength; ++i) name += kLetters[pick(random)];
    return name;
}

// True for a name randomTempName can give, whatever the target.
bool isTempName(std::string_view name) {
    const std::size_t tail = kTempMark.size() + kTempSuffixLength;
    if (name.size() < 2 + tail || name.front() != '.') return false;  // "." and a target name first
    const std::string_view mark = name.substr(name.size() - tail, kTempMark.size());
    const std::string_view suffix = name.substr(name.size() - kTempSuffixLength);
    return mark == kTempMark && suffix.find_first_not_of(kLetters) == std::string_view::npos;
}

// Removes the temporary `name` in the folder `folderFd` when it is a regular file that no writer
// holds. The lock is taken on the file opened without following a link, and the name is checked
// to be that very file before it goes.
bool removeIfStale(int folderFd, const char* name) {
    const int fd = retryOnInterrupt(
        [&] { return ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) return false;  // a link (ELOOP), gone already, or not ours to read
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        retryOnInterrupt([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0 &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        removed = ::unlinkat(folderFd, name, 0) == 0;
    }
    ::close(fd);
    return removed;
}

// "17.3 MB", "1 MB", "512 kB", "300 bytes".
std::string sizeText(std::uintmax_t bytes) {
    char text[48];
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        std::snprintf(text, sizeof text, "%ju MB", bytes / (1024 * 1024));
    else if (bytes >= 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    else if (bytes >= 1024)
        std::snprintf(text, sizeof text, "%ju kB", bytes / 1024);
    else
        std::snprintf(text, sizeof text, "%ju bytes", bytes);
    return text;
}

FileResult tooLarge(const fs::path& path, std::uintmax_t size, std::uintmax_t limit) {
    return FileResult::failure(quoted(path) + " is too large for a list file (" + sizeText(size) +
                               ", more than " + sizeText(limit) + ")");
}

// Opens a file for reading without blocking on a pipe, and only when it is a regular file.
FileResult openRegularForReading(const fs::path& path, int& fd) {
    fd = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) return FileResult::failure("cannot open " + quoted(path) + ": " + reason(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return FileResult::failure(quoted(path) + " is not a regular file");
    }
    return FileResult::success();
}

}  // namespace

SafeFileWriter::SafeFileWriter(fs::path target, TempNameSource tempNames)
    : target_(std::move(target)), tempNames_(std::move(tempNames)) {
    if (!tempNames_) {
        const std::string name = target_.filename().string();
        tempNames_ = [name] { return randomTempName(name); };
    }
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

FileResult SafeFileWriter::open() {
    abandon();
    failed_ = false;
    mode_ = 0644;
    if (target_.filename().empty()) return FileResult::failure(quoted(target_) + " names no file");
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    folderFd_ = retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd_ < 0)
        return FileResult::failure("cannot open the folder " + quoted(folder) + ": " + reason(errno));

    // Keep the permissions of the file being replaced; a link or anything else gets the default.
    struct stat old {};
    const std::string targetName = target_.filename().string();
    if (::fstatat(folderFd_, targetName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        mode_ = old.st_mode & 0777;

    // O_EXCL refuses any existing name, a planted link included; another name is then drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = tempNames_();
        const int fd = retryOnInterrupt([&] {
            return ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
        });
        if (fd >= 0) {
            // Held until the file is renamed or removed: a start of the program then knows it
            // is no leftover of a killed writer (RemoveStaleTemporaries).
            retryOnInterrupt([&] { return ::flock(fd, LOCK_EX); });
            fileFd_ = fd;
            tempName_ = name;
            return FileResult::success();
        }
        if (errno != EEXIST) {
            const FileResult result = FileResult::failure("cannot create a temporary file in " +
                                                          quoted(folder) + ": " + reason(errno));
            closeAll();
            return result;
        }
    }
    closeAll();
    return FileResult::failure("cannot create a temporary file in " + quoted(folder) +
                               ": every name was taken");
}

FileResult SafeFileWriter::write(std::string_view bytes) {
    if (failed_) return failure_;
    if (fileFd_ < 0) return FileResult::failure("no file is open for " + quoted(target_));
    while (!bytes.empty()) {
        const ssize_t written = ::write(fileFd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure_ = FileResult::failure("cannot write " + quoted(target_) + ": " +
                                           reason(written < 0 ? errno : ENOSPC));
            failed_ = true;
            abandon();
            return failure_;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return FileResult::success();
}

FileResult SafeFileWriter::commit() {
    if (failed_) return failure_;
    if (fileFd_ < 0) return FileResult::failure("no file is open for " + quoted(target_));
    FileResult result = FileResult::success();
    if (::fchmod(fileFd_, mode_) != 0 || ::fsync(fileFd_) != 0) {
        result = FileResult::failure("cannot save " + quoted(target_) + ": " + reason(errno));
    } else if (::renameat(folderFd_, tempName_.c_str(), folderFd_, target_.filename().c_str()) != 0) {
        result = FileResult::failure("cannot replace " + quoted(target_) + ": " + reason(errno));
    } else {
        // Renamed while still open and locked, so no clean-up can take it for a leftover first;
        // the contents are on the disk since the fsync, whatever the close says.
        tempName_.clear();   // it is the target now
        ::fsync(folderFd_);  // makes the rename itself durable; the file is in place either way
    }
    abandon();
    return result;
}

void SafeFileWriter::abandon() {
    // Removed before it is closed, so its lock covers it to the end.
    if (!tempName_.empty() && folderFd_ >= 0) ::unlinkat(folderFd_, tempName_.c_str(), 0);
    tempName_.clear();
    closeAll();
}

void SafeFileWriter::closeAll() {
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = -1;
    if (folderFd_ >= 0) ::close(folderFd_);
    folderFd_ = -1;
}

fs::path SafeFileWriter::temporaryPath() const {
    if (tempName_.empty()) return {};
    return target_.has_parent_path() ? target_.parent_path() / tempName_ : fs::path(tempName_);
}

int RemoveStaleTemporaries(const fs::path& folder) {
    const int folderFd =
        retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folderFd < 0) return 0;
    const int listFd = ::dup(folderFd);
    DIR* entries = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!entries) {
        if (listFd >= 0) ::close(listFd);
        ::close(folderFd);
        return 0;
    }
    // The names first, then the removals: a folder must not change while it is being listed.
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(entries)) {
        if (isTempName(entry->d_name)) candidates.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    int removed = 0;
    for (const std::string& name : candidates) removed += removeIfStale(folderFd, name.c_str()) ? 1 : 0;
    ::close(folderFd);
    return removed;
}

FileResult WriteFileSafely(const fs::path& target, std::string_view contents) {
    SafeFileWriter writer(target);
    if (FileResult opened = writer.open(); !opened) return opened;
    if (FileResult written = writer.write(contents); !written) return written;
    return writer.commit();
}

FileResult CopyFileSafely(const fs::path& source, const fs::path& target) {
    int in = -1;
    if (FileResult opened = openRegularForReading(source, in); !opened) return opened;
    SafeFileWriter writer(target);
    FileResult result = writer.open();
    char buffer[65536];
    while (result) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = FileResult::failure("cannot read " + quoted(source) + ": " + reason(errno));
            break;
        }
        if (got == 0) {
            result = writer.commit();
            break;
        }
        result = writer.write(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    ::close(in);
    return result;
}

FileResult ReadSmallFile(const fs::path& path, std::string& contents, std::size_t limit) {
    contents.clear();
    int fd = -1;
    if (FileResult opened = openRegularForReading(path, fd); !opened) return opened;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return tooLarge(path, static_cast<std::uintmax_t>(info.st_size), limit);
    }
    char buffer[65536];
    FileResult result = FileResult::success();
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = FileResult::failure("cannot read " + quoted(path) + ": " + reason(errno));
            break;
        }
        if (got == 0) break;
        if (contents.size() + static_cast<std::size_t>(got) > limit) {  // it grew while being read
            result = tooLarge(path, contents.size() + static_cast<std::size_t>(got), limit);
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!result) contents.clear();
    return result;
}

}  // namespace veldrin
