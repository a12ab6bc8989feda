#pragma once

#include <string>

#include "control/MainWindowView.h"

namespace veldrin {

// Shows the VFO/memory caption; the selected-memory scan label belongs to memory mode only.
inline void ShowVfoMemCaption(MainWindowView& view, const std::string& caption) {
    view.setVfoMemCaption(caption);
    view.setScanLabelVisible(caption == "MEM");
}

}  // namespace veldrin
