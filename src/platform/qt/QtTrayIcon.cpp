#include "platform/qt/QtTrayIcon.h"

#include <QSystemTrayIcon>

namespace veldrin {

QtTrayIcon::QtTrayIcon(QIcon icon) : icon_(std::move(icon)) {}

QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::show(const std::string& tooltip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!tray_) tray_ = std::make_unique<QSystemTrayIcon>(icon_);
    tray_->setToolTip(QString::fromStdString(tooltip));
    tray_->show();
}

}  // namespace veldrin
