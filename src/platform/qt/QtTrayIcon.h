#pragma once

#include <QIcon>
#include <memory>

#include "platform/TrayIcon.h"

class QSystemTrayIcon;

namespace veldrin {

// The notification-area icon, where the desktop offers one; nothing otherwise.
class QtTrayIcon : public TrayIcon {
public:
    explicit QtTrayIcon(QIcon icon);
    ~QtTrayIcon() override;
    void show(const std::string& tooltip) override;

private:
    QIcon icon_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace veldrin
