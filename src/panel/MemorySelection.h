#pragma once

#include <string>

namespace veldrin {

// The memory channel chosen on the panel, shared with the memory manager.
struct MemorySelection {
    // "101" (bank A, channel 01) for the IC-7000; "01" for the other models.
    std::string MemChannelNumber;
    std::string MemSelectCommand;
    bool ChannelSelectPending = false;
    // True while the memory manager frmMemSel is open (the notification icon then does nothing).
    bool MemoryManagerOpen = false;
};

}  // namespace veldrin
