#include "panel/VfoSelection.h"

#include "link/CommandCatalogue.h"
#include "link/RadioModels.h"
#include "panel/ChannelCaptions.h"
#include "panel/SelectionView.h"
#include "panel/VfoMemCaption.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

void VfoSelection::send(const CivCommand& command) { session_.Send(command); }

void VfoSelection::showCaption(const std::string& caption) {
    ShowVfoMemCaption(captions_, caption);
    if (const auto mode = VfoMemModeOfCaption(caption)) session_.noteVfoMem(*mode);
}

void VfoSelection::onVfoMemMouseDown(MouseButton button) {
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
        send(cmd::VfoMain);
    } else if (entry == "SUB") {
        showCaption("SUB");
        send(cmd::VfoSub);
    } else if (entry == "MEM") {
        showCaption("MEM");
        send(cmd::MemoryMode);
    } else if (entry == "MAIN<>SUB") {
        send(cmd::VfoExchange);
    } else if (entry == "MAIN=SUB") {
        send(cmd::VfoMainEqualsSub);
    } else if (entry == "VFO") {
        send(cmd::VfoMode);
        showCaption("MAIN");
        send(cmd::VfoMain);
    } else if (entry == "MEM>VFO") {
        send(cmd::MemoryToVfo);
    }
}

void VfoSelection::onVfoListClosed(const std::string& entry) {
    // The command goes first, then the caption changes.
    if (entry == "VFOA") {
        send(cmd::VfoA);
        showCaption("VFOA");
    } else if (entry == "VFOB") {
        send(cmd::VfoB);
        showCaption("VFOB");
    } else if (entry == "MEM") {
        send(cmd::MemoryMode);
        showCaption("MEM");
    } else if (entry == "A>B") {
        send(cmd::VfoAToB);
    } else if (entry == "A<>B") {
        send(cmd::VfoExchange);
    } else if (entry == "M>A/B") {
        send(cmd::MemoryToVfo);
    }
}

void VfoSelection::onVfoMemDoubleClick() {
    const std::string current = captions_.vfoMemCaption();
    // The caption changes before the command goes.
    if (RadioModelFor(options_.RadioModel).mainSub) {
        if (current == "MEM") {
            showCaption("MAIN");
            send(cmd::VfoMain);
            send(cmd::VfoMode);
        } else if (current == "MAIN") {
            showCaption("SUB");
            send(cmd::VfoSub);
        } else if (current == "SUB") {
            showCaption("MAIN");
            send(cmd::VfoMain);
        }
        return;
    }
    if (current == "VFOA") {
        showCaption("VFOB");
        send(cmd::VfoB);
    } else if (current == "VFOB") {
        showCaption("MEM");
        send(cmd::MemoryMode);
    } else if (current == "MEM") {
        showCaption("VFOA");
        send(cmd::VfoA);
    }
}

}  // namespace veldrin
