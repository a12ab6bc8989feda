#pragma once

#include <random>
#include <string>

#include "platform/TrayIcon.h"

namespace veldrin {

// What TrayArea raises to its owner. Buttons: 1 left, 2 right.
class TrayAreaEvents {
public:
    virtual ~TrayAreaEvents() = default;
    virtual void MouseMove() {}
    virtual void MouseDown(int /*button*/) {}
    virtual void MouseUp(int /*button*/) {}
    virtual void DblClick() {}
    // A property was changed ("Icon", "ToolTip", "Visible").
    virtual void PropertyChanged(const std::string& /*name*/) {}
};

// The notification-area icon control placed once on the main window: an icon with a tooltip
// in the desktop's notification area, whose mouse actions come back to the owner as events.
// It keeps the record it last handed to the notification facility, so a delete removes the
// icon that the last add created; when the control ends, the icon goes with it.
class TrayArea : public TrayMouseListener {
public:
    explicit TrayArea(TrayIcon& facility);
    ~TrayArea() override;
    TrayArea(const TrayArea&) = delete;
    TrayArea& operator=(const TrayArea&) = delete;

    void setEvents(TrayAreaEvents* events) { events_ = events; }

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    const std::string& ToolTip() const { return toolTip_; }
    void setToolTip(const std::string& text);
    // The owner hands a picture or none; the control always shows its own image, the picture
    // only decides whether an icon is shown at all.
    void setIcon(bool picture);
    bool hasIcon() const { return hasImage_; }

    const TrayIconRecord& record() const { return record_; }

    // --- TrayMouseListener ---
    void trayMouse(TrayMouseAction action) override;

private:
    void fillTip();
    void changed(const char* name);

    TrayIcon& facility_;
    TrayAreaEvents* events_ = nullptr;
    bool visible_ = false;
    std::string toolTip_;
    bool hasImage_ = false;
    TrayIconRecord record_;
    std::mt19937 random_;
};

// The tooltip as the notification record carries it: cut to TrayTipLimit bytes, never inside
// a UTF-8 character.
std::string TrayTipField(const std::string& toolTip);

}  // namespace veldrin
