/*
 * Turns the operator's VFO/memory choices into radio commands and keeps the caption lblVfoMem in
 * line with them. A right click opens the list that matches the model, either VFO A/B or MAIN/SUB.
 * A double-click steps through the captions in a fixed cycle. Every caption change also records
 * the mode in the session, and entries that swap or copy send only their command.
 */
#include "panel/VfoSelection.h"

#include "link/RadioModels.h"
#include "panel/ChannelCaptions.h"
#include "panel/SelectionView.h"
#include "panel/VfoMemCaption.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

void VfoSelection::send(VfoChoice choice) { session_.selectVfo(choice); }

void VfoSelection::showCaption(const std::string& caption) {
    ShowVfoMemCaption(captions_, caption);
    // Every caption used in this class names a mode, so the session's record follows each caption
    // change.
    if (const auto mode = VfoMemModeOfCaption(caption)) session_.noteVfoMem(*mode);
}

void VfoSelection::onVfoMemMouseDown(MouseButton button) {
    // Only the right button opens the list; a list closed without a choice sends nothing.
    if (button != MouseButton::Right) return;
    const bool mainSub = RadioModelFor(options_.RadioModel).mainSub;
    const auto entry = view_.pickVfo(VfoMemLabelPlace, mainSub);
    if (!entry) return;
    if (mainSub)
        onMemVfoListClosed(*entry);
    else
        onVfoListClosed(*entry);
}

void VfoSelection::onMemVfoListClosed(const std::string& entry) {
    // The caption changes before the command goes.
    if (entry == "MAIN") {
        showCaption("MAIN");
        send(VfoChoice::Main);
    } else if (entry == "SUB") {
        showCaption("SUB");
        send(VfoChoice::Sub);
    } else if (entry == "MEM") {
        showCaption("MEM");
        send(VfoChoice::MemoryMode);
    } else if (entry == "MAIN<>SUB") {
        send(VfoChoice::Exchange);
    } else if (entry == "MAIN=SUB") {
        send(VfoChoice::MainEqualsSub);
    } else if (entry == "VFO") {
        // VFO mode first, then MAIN, so the radio ends on the main VFO that the caption shows.
        send(VfoChoice::VfoMode);
        showCaption("MAIN");
        send(VfoChoice::Main);
    } else if (entry == "MEM>VFO") {
        send(VfoChoice::MemoryToVfo);
    }
}

void VfoSelection::onVfoListClosed(const std::string& entry) {
    // The command goes first, then the caption changes.
    if (entry == "VFOA") {
        send(VfoChoice::VfoA);
        showCaption("VFOA");
    } else if (entry == "VFOB") {
        send(VfoChoice::VfoB);
        showCaption("VFOB");
    } else if (entry == "MEM") {
        send(VfoChoice::MemoryMode);
        showCaption("MEM");
    } else if (entry == "A>B") {
        send(VfoChoice::AToB);
    } else if (entry == "A<>B") {
        send(VfoChoice::Exchange);
    } else if (entry == "M>A/B") {
        send(VfoChoice::MemoryToVfo);
    }
}

void VfoSelection::onVfoMemDoubleClick() {
    const std::string current = captions_.vfoMemCaption();
    // The caption changes before the command goes.
    if (RadioModelFor(options_.RadioModel).mainSub) {
        if (current == "MEM") {
            showCaption("MAIN");
            send(VfoChoice::Main);
            send(VfoChoice::VfoMode);
        } else if (current == "MAIN") {
            showCaption("SUB");
            send(VfoChoice::Sub);
        } else if (current == "SUB") {
            showCaption("MAIN");
            send(VfoChoice::Main);
        }
        return;
    }
    // Cycles VFOA, VFOB, MEM and back to VFOA; a caption outside this cycle does nothing.
    if (current == "VFOA") {
        showCaption("VFOB");
        send(VfoChoice::VfoB);
    } else if (current == "VFOB") {
        showCaption("MEM");
        send(VfoChoice::MemoryMode);
    } else if (current == "MEM") {
        showCaption("VFOA");
        send(VfoChoice::VfoA);
    }
}

}  // namespace veldrin
