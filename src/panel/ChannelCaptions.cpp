/*
 * Remembers each caption before passing it to the view, so the getters return what was last shown.
 */
#include "panel/ChannelCaptions.h"

namespace veldrin {

void ChannelCaptions::setVfoMemCaption(const std::string& text) {
    vfoMem_ = text;
    view_.setVfoMemCaption(text);
}

void ChannelCaptions::setMemChannelCaption(const std::string& text) {
    memChannel_ = text;
    view_.setMemChannelCaption(text);
}

}  // namespace veldrin
