// The notification-area icon of the real program on an X server with a tray host: the icon
// appears, left clicks show and hide the window, a right click opens the popup menu "Close",
// and nothing happens while the memory manager is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "Desktop.h"
#include "gui/GuiTestSupport.h"
#include "platform/qt/QtTrayIcon.h"

namespace veldrin::desktoptest {
namespace {

using guitest::GuiRun;
using guitest::waitUntil;

class TrayDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Desktop& desktop = TheDesktop();
        if (!desktop.ready) {
            if (desktop.required) FAIL() << desktop.why;
            GTEST_SKIP() << "Desktop tests skipped: " << desktop.why;
        }
        run = std::make_unique<GuiRun>();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000))
            << "the tray host did not come up";
        run->startRadio();
        run->storeConfiguredRadio();
        run->startWindow();
    }

    // The icon once it sits in the notification area, else null.
    QSystemTrayIcon* icon() {
        QSystemTrayIcon* tray = run->assembly().trayIcon().systemTrayIcon();
        return tray && tray->isVisible() && !tray->geometry().isEmpty() ? tray : nullptr;
    }
    // Waits until the icon has its place in the tray host: the tray first shows it at the
    // screen's corner, then moves it in.
    bool iconInPlace() {
        QRect last;
        return waitUntil(
            [&] {
                QSystemTrayIcon* tray = icon();
                if (!tray || tray->geometry().topLeft().isNull()) return false;
                const bool steady = tray->geometry() == last;
                last = tray->geometry();
                if (!steady) QTest::qWait(200);
                return steady;
            },
            10000);
    }
    void click(int button) {
        // Far enough from the click before, which would otherwise make a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const QPoint at = icon()->geometry().center();
        // No --sync: xdotool would wait long for a move when the pointer is already there.
        ASSERT_TRUE(XdoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.1",
                             "click", QString::number(button)}));
    }
    // Lets the click arrive and be handled.
    static void settle() { QTest::qWait(400); }

    std::unique_ptr<GuiRun> run;
};

TEST_F(TrayDesktopTest, IconAppearsAndLeftClicksShowAndHideTheWindow) {
    ASSERT_TRUE(iconInPlace()) << "no icon in the notification area";
    EXPECT_EQ(icon()->toolTip(), "VELDRIN");
    QMainWindow& window = run->window();
    ASSERT_TRUE(window.isVisible());

    click(1);  // the window is already shown: the first press only restores it
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(run->logic().windowShortcuts().ShownByTray(), 1);

    click(1);
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }, 5000));
    EXPECT_EQ(run->logic().windowShortcuts().ShownByTray(), 0);

    click(1);
    EXPECT_TRUE(waitUntil([&] { return window.isVisible(); }, 5000));
    EXPECT_EQ(run->logic().windowShortcuts().ShownByTray(), 1);
}

TEST_F(TrayDesktopTest, RightClickOpensThePopupUnlessTheMemoryManagerIsOpen) {
    ASSERT_TRUE(iconInPlace()) << "no icon in the notification area";
    auto* popup = run->window().findChild<QMenu*>("mnuPU");
    ASSERT_NE(popup, nullptr);

    run->logic().memorySelection().MemoryManagerOpen = true;
    click(3);
    click(1);
    click(1);
    settle();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(run->window().isVisible());
    EXPECT_EQ(run->logic().windowShortcuts().ShownByTray(), 0);

    run->logic().memorySelection().MemoryManagerOpen = false;
    click(3);
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }, 5000));
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().front()->text(), "Close");
    popup->hide();
}

}  // namespace
}  // namespace veldrin::desktoptest
