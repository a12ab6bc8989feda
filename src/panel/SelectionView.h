#pragma once

#include <optional>
#include <string>

#include "panel/PopupPlace.h"

namespace veldrin {

// The popup lists and the memory manager that the mode, VFO and channel controls open, and the
// select-memory scan label.
class SelectionView {
public:
    virtual ~SelectionView() = default;
    // frmMode, modal at `place`: the list position 0 ("LSB") .. 8 ("RTTY-R") selected when it
    // closed (double-click or close button), or nothing.
    virtual std::optional<int> pickMode(PopupPlace place) = 0;
    // frmVfo ("VFOA", "VFOB", "MEM", "A>B", "A<>B", "M>A/B") or, with `mainSub`, frmMemVfo ("MAIN",
    // "SUB", "MEM", "MAIN<>SUB", "MAIN=SUB", "VFO", "MEM>VFO"), modal at `place`: the entry
    // selected when it closed, or nothing.
    virtual std::optional<std::string> pickVfo(PopupPlace place, bool mainSub) = 0;
    // The memory manager frmMemSel, modal. It leaves MemChannelNumber, MemSelectCommand and
    // ChannelSelectPending (MemorySelection) as the operator left them.
    virtual void showMemoryManager() = 0;
    // lblSelMemScan: "Start SMS" in black or "Stop SMS" in red.
    virtual void setScanCaption(const std::string& text, bool red) = 0;
};

}  // namespace veldrin
