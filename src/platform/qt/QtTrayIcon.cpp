/*
 * Shows the program's icon in the notification area through a QSystemTrayIcon and forwards its
 * clicks to the mouse listener. add creates the Qt icon, remove destroys it, and modify acts only
 * while it exists.
 */
#include "platform/qt/QtTrayIcon.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace veldrin {

QtTrayIcon::QtTrayIcon(QIcon icon) : icon_(std::move(icon)) {}

QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::add(const TrayIconRecord& record) {
    // On X11 Qt puts the icon in place once a notification area appears; elsewhere there must
    // be one now.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && QGuiApplication::platformName() != "xcb") return;
    tray_ = std::make_unique<QSystemTrayIcon>();
    // Clicks reach the listener only if the adding record asked for mouse callbacks; a later
    // modify can switch this on but never off.
    reportsMouse_ = record.callbackValid;
    connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Qt reports whole clicks, so each one is sent on as a press followed by a release; any
        // other activation reason is ignored.
        switch (reason) {
            case QSystemTrayIcon::Trigger:
                report(TrayMouseAction::LeftDown);
                report(TrayMouseAction::LeftUp);
                break;
            case QSystemTrayIcon::Context:
                report(TrayMouseAction::RightDown);
                report(TrayMouseAction::RightUp);
                break;
            case QSystemTrayIcon::DoubleClick:
                report(TrayMouseAction::LeftDoubleClick);
                report(TrayMouseAction::LeftUp);
                break;
            default:
                break;
        }
    });
    if (record.tipValid) tray_->setToolTip(QString::fromStdString(record.tip));
    // A record without a valid icon creates the Qt icon but leaves it hidden until a later modify
    // sets the icon.
    if (record.iconValid) {
        tray_->setIcon(icon_);
        tray_->show();
    }
}

void QtTrayIcon::modify(const TrayIconRecord& record) {
    if (!tray_) return;
    if (record.tipValid) tray_->setToolTip(QString::fromStdString(record.tip));
    if (record.iconValid) {
        tray_->setIcon(icon_);
        tray_->show();
    }
    if (record.callbackValid) reportsMouse_ = true;
}

void QtTrayIcon::remove(const TrayIconRecord&) {
    if (!tray_) return;
    tray_->hide();
    tray_.reset();
}

void QtTrayIcon::report(TrayMouseAction action) {
    if (reportsMouse_ && listener_) listener_->trayMouse(action);
}

}  // namespace veldrin
