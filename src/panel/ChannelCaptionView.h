#pragma once

#include <string>

namespace veldrin {

// The VFO/memory and memory-channel labels of the panel.
class ChannelCaptionView {
public:
    virtual ~ChannelCaptionView() = default;
    virtual void setVfoMemCaption(const std::string& text) = 0;      // lblVfoMem
    virtual void setScanLabelVisible(bool visible) = 0;              // lblSelMemScan
    virtual void setMemChannelCaption(const std::string& text) = 0;  // lblMemCh
};

}  // namespace veldrin
