/*
 * Keeps a growing run of raw PCM in an unnamed temporary file. `open` creates and unlinks the
 * file, `append` writes at the running size with pwrite, and `saveAs` reads the data back in 64
 * KiB chunks behind a wave header into a SafeFileWriter. That writer commits only at the end.
 * `size_` serves as both the next write offset and the data length put into the header.
 */
#include "audio/RecordingTake.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "audio/WaveFile.h"

namespace veldrin {

namespace {

// An unlinked file in `folder`, or -1.
int AnonymousFile(const std::filesystem::path& folder) {
    // mkostemp rewrites the XXXXXX in place, so the path is copied into a writable, NUL-terminated
    // buffer.
    std::string name = (folder / ".veldrin-recording-XXXXXX").string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    // Unlinking at once leaves the descriptor as the only reference, so the space is freed when it
    // is closed.
    if (fd >= 0) ::unlink(buffer.data());
    return fd;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

RecordingTake::~RecordingTake() { close(); }

FileResult RecordingTake::open(const std::filesystem::path& folder, const PcmFormat& format) {
    close();
    fd_ = AnonymousFile(folder);
    if (fd_ < 0) {
        std::error_code ignored;
        // This is the fallback folder; if it cannot be found either, the failure below reports it.
        fd_ = AnonymousFile(std::filesystem::temp_directory_path(ignored));
    }
    if (fd_ < 0) return FileResult::failure(Errno("cannot create the recording file"));
    size_ = 0;
    format_ = format;
    return FileResult::success();
}

void RecordingTake::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

FileResult RecordingTake::append(std::string_view pcm) {
    if (fd_ < 0) return FileResult::failure("no recording is open");
    // This is the room left before the wave limit. Input larger than that is cut to whole frames:
    // 1001 bytes of room with 2-byte frames keeps 1000.
    const std::uint64_t room = MaxWaveDataBytes - size_;
    const bool full = pcm.size() > room;
    if (full) {
        const std::uint64_t frame = static_cast<std::uint64_t>(format_.bytesPerFrame());
        pcm = pcm.substr(0, static_cast<std::size_t>(room - room % frame));
    }
    while (!pcm.empty()) {
        const ssize_t written = ::pwrite(fd_, pcm.data(), pcm.size(), static_cast<off_t>(size_));
        // Interrupted writes are retried. A short write advances size_, and the loop writes the
        // rest at the new offset.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return FileResult::failure(Errno("cannot store the recording"));
        size_ += static_cast<std::uint64_t>(written);
        pcm.remove_prefix(static_cast<std::size_t>(written));
    }
    // The part that fit has been stored; the failure tells the caller that the rest was dropped.
    if (full) return FileResult::failure("the recording has reached the largest size a wave file can hold");
    return FileResult::success();
}

FileResult RecordingTake::saveAs(const std::filesystem::path& target) const {
    if (fd_ < 0) return FileResult::failure("no recording is open");
    SafeFileWriter writer(target);
    if (FileResult opened = writer.open(); !opened) return opened;
    if (FileResult head = writer.write(WaveHeader(format_, static_cast<std::uint32_t>(size_))); !head)
        return head;
    // Reading back in 64 KiB chunks keeps memory use flat however long the take is.
    std::vector<char> chunk(1 << 16);
    std::uint64_t at = 0;
    while (at < size_) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size_ - at));
        const ssize_t got = ::pread(fd_, chunk.data(), want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            writer.abandon();
            return FileResult::failure(Errno("cannot read the recording back"));
        }
        if (FileResult part = writer.write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
            !part)
            return part;
        at += static_cast<std::uint64_t>(got);
    }
    return writer.commit();
}

}  // namespace veldrin
