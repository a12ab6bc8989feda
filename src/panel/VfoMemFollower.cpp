#include "panel/VfoMemFollower.h"

#include "panel/ChannelCaptions.h"
#include "panel/VfoMemCaption.h"

namespace veldrin {

namespace {
const char* CaptionOf(VfoMemMode mode) {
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
}  // namespace

void VfoMemFollower::statusChanged(const RadioStatus& status, const StatusChange& change) {
    if (change.field != StatusField::VfoMem || !status.vfoMem) return;
    const std::string caption = CaptionOf(*status.vfoMem);
    // The panel's own choices have shown it already.
    if (captions_.vfoMemCaption() == caption) return;
    ShowVfoMemCaption(captions_, caption);
}

}  // namespace veldrin
