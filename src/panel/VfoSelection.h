#pragma once

#include <string>

#include "panel/DigitEntry.h"
#include "panel/PopupPlace.h"
#include "session/PanelChoices.h"

namespace veldrin {

struct Options;
class ChannelCaptions;
class RadioSession;
class SelectionView;

// The VFO/memory label lblVfoMem: a double-click steps VFOA -> VFOB -> MEM -> VFOA (MAIN -> SUB
// -> MAIN, MEM -> MAIN on the IC-756PROIII); a right click opens frmVfo (frmMemVfo on the
// IC-756PROIII) with the VFO and memory operations.
class VfoSelection {
public:
    VfoSelection(RadioSession& session, const Options& options, ChannelCaptions& captions,
                 SelectionView& view)
        : session_(session), options_(options), captions_(captions), view_(view) {}

    void onVfoMemMouseDown(MouseButton button);
    void onVfoMemDoubleClick();

private:
    void send(VfoChoice choice);
    // The label's caption (the scan label follows it), recorded in the status too.
    void showCaption(const std::string& caption);
    void onVfoListClosed(const std::string& entry);
    void onMemVfoListClosed(const std::string& entry);

    RadioSession& session_;
    const Options& options_;
    ChannelCaptions& captions_;
    SelectionView& view_;
};

// lblVfoMem's corner in the main window: the VFO lists open there.
inline constexpr PopupPlace VfoMemLabelPlace{1920, 6045};

}  // namespace veldrin
