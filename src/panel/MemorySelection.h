#pragma once

#include <optional>
#include <string>

#include "session/PanelChoices.h"

namespace veldrin {

// The memory channel chosen on the panel, shared with the memory manager.
struct MemorySelection {
    // "101" (bank A, channel 01) for the IC-7000; "01" for the other models.
    std::string MemChannelNumber;
    std::optional<CallChannel> MemSelectCommand;  // a call channel chosen in the memory manager
    bool ChannelSelectPending = false;
    // True exactly while the memory manager is open; the notification icon ignores clicks then.
    bool MemoryManagerOpen = false;
};

}  // namespace veldrin
