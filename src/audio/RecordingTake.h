#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/PcmFormat.h"
#include "platform/SafeFile.h"

namespace veldrin {

// The samples of the recording in progress, kept in a file without a name: it is created in
// the given folder and unlinked at once, so it takes no memory however long the recording runs
// and leaves nothing behind when the program ends or crashes. Saving writes a wave file through
// the safe writer; the take stays open, so recording may go on and be saved again.
class RecordingTake {
public:
    RecordingTake() = default;
    ~RecordingTake();
    RecordingTake(const RecordingTake&) = delete;
    RecordingTake& operator=(const RecordingTake&) = delete;

    // A new, empty take in `folder` (the system's temporary folder when that fails).
    FileResult open(const std::filesystem::path& folder, const PcmFormat& format);
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Adds samples. Past the size a wave file can hold, the rest is refused with a failure.
    FileResult append(std::string_view pcm);
    std::uint64_t size() const { return size_; }
    const PcmFormat& format() const { return format_; }

    // Writes the take as a wave file at `target`, replacing any file there only when the whole
    // file has been written.
    FileResult saveAs(const std::filesystem::path& target) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    PcmFormat format_;
};

}  // namespace veldrin
