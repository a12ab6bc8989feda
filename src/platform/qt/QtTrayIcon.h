#pragma once

#include <QIcon>
#include <QObject>
#include <memory>

#include "platform/TrayIcon.h"

class QSystemTrayIcon;

namespace veldrin {

// The notification-area icon through QSystemTrayIcon, showing the program's icon. Where the
// desktop has no notification area yet, Qt puts the icon there once one appears.
//
// Qt reports clicks, not button presses: a left click arrives as LeftDown then LeftUp, a right
// click (the desktop's request for a context menu) as RightDown then RightUp, a double click
// as LeftDoubleClick then LeftUp. The middle button and pointer moves are not reported.
class QtTrayIcon : public QObject, public TrayIcon {
public:
    explicit QtTrayIcon(QIcon icon);
    ~QtTrayIcon() override;

    void add(const TrayIconRecord& record) override;
    void modify(const TrayIconRecord& record) override;
    void remove(const TrayIconRecord& record) override;
    void setMouseListener(TrayMouseListener* listener) override { listener_ = listener; }

    // The icon while it is in the notification area, else null.
    QSystemTrayIcon* systemTrayIcon() const { return tray_.get(); }

private:
    void report(TrayMouseAction action);

    QIcon icon_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    TrayMouseListener* listener_ = nullptr;
    bool reportsMouse_ = false;
};

}  // namespace veldrin
