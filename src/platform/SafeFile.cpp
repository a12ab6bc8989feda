#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace veldrin {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string randomTempName(const std::string& targetName) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
    std::string name = "." + targetName + ".tmp-";
    for (int i = 0; i < 16; ++i) name += kLetters[pick(random)];
    return name;
}

int retryOnInterrupt(auto call) {
    int result;
    do result = call();
    while (result < 0 && errno == EINTR);
    return result;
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
    } else {
        const int fd = fileFd_;
        fileFd_ = -1;
        if (::close(fd) != 0) {
            result = FileResult::failure("cannot save " + quoted(target_) + ": " + reason(errno));
        } else if (::renameat(folderFd_, tempName_.c_str(), folderFd_, target_.filename().c_str()) != 0) {
            result = FileResult::failure("cannot replace " + quoted(target_) + ": " + reason(errno));
        } else {
            tempName_.clear();   // it is the target now
            ::fsync(folderFd_);  // makes the rename itself durable; the file is in place either way
        }
    }
    abandon();
    return result;
}

void SafeFileWriter::abandon() {
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = -1;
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
        if (contents.size() + static_cast<std::size_t>(got) > limit) {
            result = FileResult::failure(quoted(path) + " is too large for a list file");
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!result) contents.clear();
    return result;
}

}  // namespace veldrin
