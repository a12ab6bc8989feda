#pragma once

#include "control/MainController.h"

#include <QString>

#include <memory>

namespace veldrin {
class Clock;
class QtSettingsStore;
class SerialPort;
}  // namespace veldrin

namespace veldrin::ui {

class MainWindow;
class QtPollTimer;
class QtTrayIcon;
class SmeterHistoryPending;

// What one run of the main window is built from.
struct AssemblyConfig {
    QString settingsFile;          // the INI file of the settings store
    QString appFolder;             // holds memch.txt and the folders "memory" and "audio"
    StartUpOverrides overrides;    // e.g. the simulator's port for a demonstration run
    QString captionSuffix;         // appended to the window caption (" - Demo")
    const Clock* clock = nullptr;  // the computer's clock when not given
};

// The main window with its logic and the Qt adapters behind it, wired together: the serial port,
// the settings store, the three timers (Timer1 25 ms, Timer2 100 ms, TimerSmeter 1000 ms), the
// clock, the notification icon and the S-meter history. The program and the GUI tests both
// build their window through this one place.
class MainWindowAssembly {
public:
    explicit MainWindowAssembly(AssemblyConfig config);
    ~MainWindowAssembly();
    MainWindowAssembly(const MainWindowAssembly&) = delete;
    MainWindowAssembly& operator=(const MainWindowAssembly&) = delete;

    // Starts the clock timers and runs the window's start-up; the caller shows the window.
    void load();

    MainWindow& window() { return *window_; }
    MainController& controller() { return *controller_; }
    QtSettingsStore& settings() { return *settings_; }
    QtPollTimer& timer1() { return *timer1_; }
    QtPollTimer& timer2() { return *timer2_; }
    QtPollTimer& timerSmeter() { return *timerSmeter_; }
    SmeterHistoryPending& smeterHistory() { return *smeter_; }

private:
    void stopTimers();

    AssemblyConfig config_;
    std::unique_ptr<QtSettingsStore> settings_;
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<SmeterHistoryPending> smeter_;
    std::unique_ptr<QtTrayIcon> tray_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QtPollTimer> timer1_;
    std::unique_ptr<QtPollTimer> timer2_;
    std::unique_ptr<QtPollTimer> timerSmeter_;
    std::unique_ptr<MainController> controller_;
};

}  // namespace veldrin::ui
