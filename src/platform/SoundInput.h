#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/PcmFormat.h"

namespace veldrin {

// What a running capture reports, on the user-interface thread.
class SoundInputEvents {
public:
    virtual ~SoundInputEvents() = default;
    // Samples as they arrive, in the format the capture was started with.
    virtual void captured(std::string_view pcm) = 0;
    // The device stopped delivering (unplugged, taken away); the capture has ended.
    virtual void captureFailed(const std::string& why) = 0;
};

// The computer's sound inputs (the recorder's cards) and one capture at a time.
class SoundInput {
public:
    virtual ~SoundInput() = default;
    // The input devices in the system's order, each by its description. Also fixes the list that
    // the indexes of start() refer to, so a device plugged in later cannot shift them.
    virtual std::vector<std::string> deviceNames() = 0;
    // Starts capturing from device `index` of the last list in `format`. Returns empty text on
    // success, else why it failed (no such device, format refused, device busy). Never blocks
    // waiting for the device. A capture already running is stopped first.
    virtual std::string start(int index, const PcmFormat& format, SoundInputEvents& events) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Ends the capture; no event follows. Harmless when nothing runs.
    virtual void stop() = 0;
};

}  // namespace veldrin
