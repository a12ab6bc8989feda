#pragma once

#include <string>

#include "panel/ChannelCaptionView.h"

namespace veldrin {

// The VFO/memory label lblVfoMem and the channel label lblMemCh as the panel last set them (the
// radio does not report them). Start-up and the selection controls write through it; the
// selection controls read the captions back from it.
class ChannelCaptions : public ChannelCaptionView {
public:
    explicit ChannelCaptions(ChannelCaptionView& view) : view_(view) {}

    void setVfoMemCaption(const std::string& text) override;
    void setScanLabelVisible(bool visible) override { view_.setScanLabelVisible(visible); }
    void setMemChannelCaption(const std::string& text) override;

    const std::string& vfoMemCaption() const { return vfoMem_; }
    const std::string& memChannelCaption() const { return memChannel_; }

private:
    ChannelCaptionView& view_;
    // The design captions of the labels.
    std::string vfoMem_ = "VFOA";
    std::string memChannel_ = "A01";
};

}  // namespace veldrin
