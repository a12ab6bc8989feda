#pragma once

class QWidget;

namespace veldrin {
struct MemorySelection;
}

namespace veldrin::ui {

// Stands in for the memory manager frmMemSel until its list exists: an empty modal window with
// the caption "Memory Manager" and its "Exit" entry. Like the real one it asks for a channel
// selection when it opens (ChannelSelectPending) and withdraws it in "Exit"; closing it with its
// close box leaves the request, so the panel then selects the channel in MemChannelNumber.
void showMemoryManagerStandIn(QWidget* mainWindow, MemorySelection& memory);

}  // namespace veldrin::ui
