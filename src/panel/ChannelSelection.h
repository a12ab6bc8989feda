#pragma once

#include <string>

#include "session/PanelChoices.h"

namespace veldrin {

struct MemorySelection;
struct Options;
class ChannelCaptions;
class RadioSession;
class SelectionView;

// The memory channel: the arrows picMemMin and picMemPlus step it inside its bank (wrapping
// between 01 and 99) from the last regular channel, also after a call channel; a click on lblMemCh or the
// menu "&Memory Manager" opens the memory manager and selects the channel chosen there, and lblSelMemScan
// starts and stops the select-memory scan.
class ChannelSelection {
public:
    struct Parts {
        RadioSession& session;
        const Options& options;
        MemorySelection& memory;
        ChannelCaptions& captions;
        SelectionView& view;
    };
    explicit ChannelSelection(Parts parts) : p_(parts) {}

    // Selects the call channel in MemSelectCommand, or else the channel MemChannelNumber, in
    // memory mode, and shows it.
    void ChannelSelect();
    void onChannelUp();    // picMemPlus
    void onChannelDown();  // picMemMin
    // Click on lblMemCh, menu "&Memory Manager".
    void openMemoryManager();
    void onScanLabelClick();

private:
    void selectCallChannel(CallChannel channel);
    void selectRegularChannel();

    Parts p_;
    bool scanning_ = false;
};

// MemChannelNumber one channel up or down inside its bank. With banks ("101" is bank A, channel
// 01): 199 up gives 101, 101 down gives 199. Without: "99" up gives "01", "01" down gives "99".
std::string ChannelNumberUp(const std::string& number, bool banks);
std::string ChannelNumberDown(const std::string& number, bool banks);

}  // namespace veldrin
