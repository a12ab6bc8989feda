#pragma once

#include <string>

#include "panel/ChannelCaptionView.h"

namespace veldrin {

// Shows the VFO/memory caption; the selected-memory scan label belongs to memory mode only.
inline void ShowVfoMemCaption(ChannelCaptionView& view, const std::string& caption) {
    view.setVfoMemCaption(caption);
    view.setScanLabelVisible(caption == "MEM");
}

}  // namespace veldrin
