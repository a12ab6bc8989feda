#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PcmFormat.h"

namespace veldrin {

// What a running playback reports, on the user-interface thread.
class SoundOutputEvents {
public:
    virtual ~SoundOutputEvents() = default;
    // Every sample was played.
    virtual void playbackFinished() = 0;
    // The device or the file failed while playing; the playback has ended.
    virtual void playbackFailed(const std::string& why) = 0;
};

// Where a wave file keeps its samples.
struct PcmSource {
    std::filesystem::path file;
    std::uint64_t offset = 0;  // first byte of the samples
    std::uint64_t length = 0;  // bytes of samples
    PcmFormat format;
};

// The computer's sound outputs (the player's cards) and one playback at a time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // The output devices in the system's order, each by its description; fixes the list that
    // the indexes of play() refer to.
    virtual std::vector<std::string> deviceNames() = 0;
    // Starts playing `source` on device `index` of the last list. Returns empty text on success,
    // else why it failed. A playback already running is stopped first.
    virtual std::string play(int index, const PcmSource& source, SoundOutputEvents& events) = 0;
    // Ends the playback; no event follows. Harmless when nothing plays.
    virtual void stop() = 0;
};

}  // namespace veldrin
