#include "panel/VfoMemFollower.h"

#include "panel/ChannelCaptions.h"
#include "panel/VfoMemCaption.h"

namespace veldrin {

void VfoMemFollower::statusChanged(const RadioStatus& status, const StatusChange& change) {
    if (change.field != StatusField::VfoMem || !status.vfoMem) return;
    const std::string caption = VfoMemCaptionOf(*status.vfoMem);
    // The panel's own choices have shown it already.
    if (captions_.vfoMemCaption() == caption) return;
    ShowVfoMemCaption(captions_, caption);
}

}  // namespace veldrin
