#pragma once

#include <optional>
#include <string>

#include "panel/ChannelCaptionView.h"
#include "session/RadioStatus.h"

namespace veldrin {

// Shows the VFO/memory caption; the selected-memory scan label belongs to memory mode only.
inline void ShowVfoMemCaption(ChannelCaptionView& view, const std::string& caption) {
    view.setVfoMemCaption(caption);
    view.setScanLabelVisible(caption == "MEM");
}

// The panel's caption for each VFO/memory mode, and back.
inline const char* VfoMemCaptionOf(VfoMemMode mode) {
    switch (mode) {
        case VfoMemMode::VfoA:
            return "VFOA";
        case VfoMemMode::VfoB:
            return "VFOB";
        case VfoMemMode::Main:
            return "MAIN";
        case VfoMemMode::Sub:
            return "SUB";
        case VfoMemMode::Memory:
            return "MEM";
    }
    return "VFOA";
}

inline std::optional<VfoMemMode> VfoMemModeOfCaption(const std::string& caption) {
    for (VfoMemMode mode :
         {VfoMemMode::VfoA, VfoMemMode::VfoB, VfoMemMode::Main, VfoMemMode::Sub, VfoMemMode::Memory})
        if (caption == VfoMemCaptionOf(mode)) return mode;
    return std::nullopt;
}

}  // namespace veldrin
