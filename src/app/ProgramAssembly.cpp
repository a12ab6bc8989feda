/*
 * Builds one run of the program. It creates the Qt adapters, the main window, the radio session on
 * its own worker thread, two poll timers and the find-radio services, then ProgramLogic with all
 * of them passed in as references. Construction only wires the parts together; load starts the
 * timers, start-up and both servers. The window's unloaded signal and the destructor stop polling
 * and the timers.
 */
#include "app/ProgramAssembly.h"

#include "platform/qt/QtClock.h"
#include "platform/qt/QtPollTimer.h"
#include "platform/qt/QtProcessLauncher.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtSoundInput.h"
#include "platform/qt/QtSoundOutput.h"
#include "platform/qt/QtTcpListener.h"
#include "platform/qt/QtTimerFactory.h"
#include "platform/qt/QtTrayIcon.h"
#include "platform/qt/QtUiPoster.h"
#include "platform/qt/QtWorkerThread.h"
#include "program/ProgramLogic.h"
#include "session/RadioSession.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "version/Version.h"
#include "xmlrpc/QtXmlRpcReader.h"

namespace veldrin::app {

ProgramAssembly::ProgramAssembly(AssemblyConfig config) : config_(std::move(config)) {
    settings_ = std::make_unique<QtSettingsStore>(config_.settingsFile);
    port_ = std::make_unique<QtSerialPort>();
    // The assembly makes its own clock only when none is given; `clock` refers to whichever one is
    // used.
    if (!config_.clock) ownClock_ = std::make_unique<QtClock>();
    const Clock& clock = config_.clock ? *config_.clock : *ownClock_;
    const QIcon icon = ui::programIcon();
    tray_ = std::make_unique<QtTrayIcon>(icon);
    soundInput_ = std::make_unique<QtSoundInput>();
    soundOutput_ = std::make_unique<QtSoundOutput>();
    launcher_ = std::make_unique<QtProcessLauncher>();
    rigctlListener_ = std::make_unique<QtTcpListener>();
    flrigListener_ = std::make_unique<QtTcpListener>();
    xmlRpcReader_ = std::make_unique<QtXmlRpcReader>();

    window_ = std::make_unique<ui::MainWindow>();
    window_->setWindowIcon(icon);
    window_->setCaptionSuffix(config_.captionSuffix);

    // The radio session on a thread of its own: the window never waits for the radio.
    poster_ = std::make_unique<QtUiPoster>();
    sessionThread_ = std::make_unique<QtWorkerThread>();
    session_ = std::make_unique<RadioSession>(*port_, *sessionThread_, *poster_);
    // The session keeps its default port naming unless a resolver is given.
    if (config_.portNameResolver) session_->setPortNameResolver(config_.portNameResolver);

    // The timers reach the logic only once it exists; ticks before that are dropped.
    timer2_ = std::make_unique<QtPollTimer>("Timer2", 100, [this] {
        if (logic_) logic_->clockDisplay().onTimer2Tick();
    });
    timerSmeter_ = std::make_unique<QtPollTimer>("TimerSmeter", 1000, [this] {
        if (logic_) logic_->smeterFeed().onTimerSmeterTick();
    });

    timers_ = std::make_unique<QtTimerFactory>();
    // "Find radio" searches on a thread of its own with ports of its own.
    findRadio_ = std::make_unique<FindRadioServices>(FindRadioServices{
        [] { return std::unique_ptr<SerialPort>(std::make_unique<QtSerialPort>()); },
        [] { return std::unique_ptr<WorkerThread>(std::make_unique<QtWorkerThread>("FindRadio")); }, *poster_,
        config_.findRadioPorts ? config_.findRadioPorts
                               : std::function<std::vector<std::string>()>(
                                     [port = port_.get()] { return port->availablePorts(); })});
    // Every service is passed by reference, so these members must outlive logic_; the destructor
    // resets it first.
    ProgramServices services{*port_,          *session_,
                             *settings_,      *timer2_,
                             *timers_,        clock,
                             *tray_,          config_.appFolder.toStdString(),
                             *soundInput_,    *soundOutput_,
                             *launcher_,      *rigctlListener_,
                             config_.rigctld, std::string("VELDRIN ") + VersionText,
                             *flrigListener_, *xmlRpcReader_,
                             config_.flrig,   *findRadio_};
    logic_ = std::make_unique<ProgramLogic>(services, window_->views(), config_.overrides);
    // The window is attached only once the logic exists.
    window_->attach(logic_.get());
    // Closing the window stops polling and ticks, so nothing reaches the logic while the window
    // goes away.
    QObject::connect(window_.get(), &ui::MainWindow::unloaded, [this] { stopTimers(); });
}

ProgramAssembly::~ProgramAssembly() {
    // Stops them again in case the window never sent unloaded.
    stopTimers();
    // The window may still report a focus change while it goes; the logic must not hear it.
    window_->attach(nullptr);
    // The logic goes before the services it holds references to.
    logic_.reset();
}

void ProgramAssembly::load() {
    timer2_->start();
    timerSmeter_->start();
    // The timers start first, then start-up runs, then both servers start.
    logic_->startUp().run();
    logic_->rigctlSetup().start();
    logic_->flrigSetup().start();
}

void ProgramAssembly::stopTimers() {
    // Polling stops before the timers.
    session_->stopPolling();
    timer2_->stop();
    timerSmeter_->stop();
}

}  // namespace veldrin::app
