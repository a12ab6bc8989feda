/*
 * Keeps one notification-area icon in step with the Visible, Icon and ToolTip properties by
 * filling record_ and handing it to the TrayIcon facility's add, modify and remove, and turns the
 * facility's mouse actions into TrayAreaEvents calls. Each show rebuilds record_ with a new id,
 * which later modify and remove calls reuse. Every setter ends by raising PropertyChanged.
 */
#include "tray/TrayArea.h"

namespace veldrin {

namespace {

// Blanks around a tooltip are dropped.
std::string Trimmed(const std::string& text) {
    // Only spaces count: "  abc " gives "abc", and a text of nothing but spaces gives an empty
    // one.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string TrayTipField(const std::string& toolTip) {
    if (toolTip.size() <= TrayTipLimit) return toolTip;
    // For a two-byte character whose second byte sits at index TrayTipLimit, cut steps back once
    // and the whole character is dropped.
    std::size_t cut = TrayTipLimit;
    // Back off over continuation bytes so a character is kept whole or dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(toolTip[cut]) & 0xC0) == 0x80) --cut;
    return toolTip.substr(0, cut);
}

TrayArea::TrayArea(TrayIcon& facility) : facility_(facility), random_(std::random_device{}()) {
    facility_.setMouseListener(this);
}

TrayArea::~TrayArea() {
    // No icon may outlive the program.
    facility_.remove(record_);
    facility_.setMouseListener(nullptr);
}

void TrayArea::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (!visible) {
        facility_.remove(record_);
    } else {
        // A fresh record clears flags left by earlier modify calls; the id is random in 1..65535.
        record_ = TrayIconRecord{};
        record_.iconId = std::uniform_int_distribution<unsigned>(1, 65535)(random_);
        record_.callbackValid = true;
        record_.iconValid = hasImage_;
        if (!toolTip_.empty()) {
            record_.tipValid = true;
            record_.tip = TrayTipField(toolTip_);
        }
        facility_.add(record_);
    }
    changed("Visible");
}

void TrayArea::setIcon(bool picture) {
    // hasImage_ stays as it was; a shown icon raises "Visible" before "Icon".
    if (!picture) {
        setVisible(false);
    } else {
        hasImage_ = true;
        if (visible_) {
            // Only the icon flag is set, so the callback and tip stay as they are.
            record_.callbackValid = false;
            record_.iconValid = true;
            record_.tipValid = false;
            facility_.modify(record_);
        }
    }
    changed("Icon");
}

void TrayArea::setToolTip(const std::string& text) {
    toolTip_ = Trimmed(text);
    record_.callbackValid = false;
    record_.iconValid = false;
    record_.tipValid = true;
    record_.tip = TrayTipField(toolTip_);
    // Sent whether the icon is shown or not: before the first add it has no effect.
    facility_.modify(record_);
    changed("ToolTip");
}

void TrayArea::trayMouse(TrayMouseAction action) {
    // Both double-clicks raise DblClick, which carries no button.
    if (!events_) return;
    switch (action) {
        case TrayMouseAction::Move:
            events_->MouseMove();
            break;
        case TrayMouseAction::LeftDown:
            events_->MouseDown(1);
            break;
        case TrayMouseAction::LeftUp:
            events_->MouseUp(1);
            break;
        case TrayMouseAction::RightDown:
            events_->MouseDown(2);
            break;
        case TrayMouseAction::RightUp:
            events_->MouseUp(2);
            break;
        case TrayMouseAction::LeftDoubleClick:
        case TrayMouseAction::RightDoubleClick:
            events_->DblClick();
            break;
    }
}

void TrayArea::changed(const char* name) {
    if (events_) events_->PropertyChanged(name);
}

}  // namespace veldrin
