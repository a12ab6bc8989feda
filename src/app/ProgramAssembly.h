#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/StartUp.h"
#include "flrig/FlrigSetup.h"
#include "link/Link.h"
#include "rigctl/RigctlSetup.h"

namespace veldrin {
class Clock;
struct FindRadioServices;
class ProgramLogic;
class QtPollTimer;
class QtProcessLauncher;
class QtSettingsStore;
class QtSoundInput;
class QtSoundOutput;
class QtTcpListener;
class QtTimerFactory;
class QtTrayIcon;
class QtUiPoster;
class QtWorkerThread;
class QtXmlRpcReader;
class RadioSession;
class SerialPort;
}  // namespace veldrin

namespace veldrin::ui {
class MainWindow;
}  // namespace veldrin::ui

namespace veldrin::app {

// What one run of the program is built from.
struct AssemblyConfig {
    QString settingsFile;          // the INI file of the settings store
    QString appFolder;             // holds memch.txt and the folders "memory" and "audio"
    StartUp::Overrides overrides;  // e.g. the simulator's port for a demonstration run
    QString captionSuffix;         // appended to the window caption ("  - Demo")
    const Clock* clock = nullptr;  // the computer's clock when not given
    // How a stored port becomes a device path; the system's rule when not given.
    Link::PortNameResolver portNameResolver;
    // The rigctld server as the command line asks for it (the stored setting applies besides).
    RigctlRunChoice rigctld;
    // The flrig server likewise.
    FlrigRunChoice flrig;
    // The ports "Find radio" searches besides the one the panel names; the system's serial
    // devices when not given.
    std::function<std::vector<std::string>()> findRadioPorts;
};

// The one place that knows every part: the radio session on its own thread, the Qt adapters
// behind the platform interfaces (serial port, settings store, the timers Timer2 100 ms and
// TimerSmeter 1000 ms,
// clock, notification icon, sound inputs and outputs, the starter of the default player), the main
// window, and the program's logic, wired together. The program and the GUI tests both build their run through
// it.
class ProgramAssembly {
public:
    explicit ProgramAssembly(AssemblyConfig config);
    ~ProgramAssembly();
    ProgramAssembly(const ProgramAssembly&) = delete;
    ProgramAssembly& operator=(const ProgramAssembly&) = delete;

    // Starts the clock timers and runs start-up; the caller shows the window.
    void load();

    ui::MainWindow& window() { return *window_; }
    ProgramLogic& logic() { return *logic_; }
    QtSettingsStore& settings() { return *settings_; }
    QtPollTimer& timer2() { return *timer2_; }
    QtPollTimer& timerSmeter() { return *timerSmeter_; }
    QtTrayIcon& trayIcon() { return *tray_; }

private:
    void stopTimers();

    AssemblyConfig config_;
    std::unique_ptr<QtSettingsStore> settings_;
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<QtUiPoster> poster_;
    std::unique_ptr<QtWorkerThread> sessionThread_;
    std::unique_ptr<RadioSession> session_;  // after the port, before the logic
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<QtTrayIcon> tray_;
    std::unique_ptr<QtSoundInput> soundInput_;
    std::unique_ptr<QtSoundOutput> soundOutput_;
    std::unique_ptr<QtProcessLauncher> launcher_;
    std::unique_ptr<QtTcpListener> rigctlListener_;
    std::unique_ptr<QtTcpListener> flrigListener_;
    std::unique_ptr<QtXmlRpcReader> xmlRpcReader_;
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<QtPollTimer> timer2_;
    std::unique_ptr<QtPollTimer> timerSmeter_;
    std::unique_ptr<QtTimerFactory> timers_;
    std::unique_ptr<FindRadioServices> findRadio_;
    std::unique_ptr<ProgramLogic> logic_;
};

}  // namespace veldrin::app
