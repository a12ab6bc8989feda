/*
 * Builds the main window's parts in the order they depend on each other, then wires them together.
 * The settings store, serial port, clock (the config's own, or a QtClock it owns), S-meter history
 * and tray icon come first, and then the window with its icon and caption. Three poll timers send
 * their ticks to the controller, and the controller gets every part through one MainWindowServices
 * bundle. load() starts Timer2 and TimerSmeter and then runs the controller's start-up. The
 * window's unloaded signal and the destructor both stop all three timers, and the destructor
 * detaches the controller from the window before it is destroyed.
 */
#include "ui/MainWindowAssembly.h"

#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/QtClock.h"
#include "ui/QtPollTimer.h"
#include "ui/QtTrayIcon.h"
#include "ui/SmeterHistoryPending.h"

namespace veldrin::ui {

MainWindowAssembly::MainWindowAssembly(AssemblyConfig config) : config_(std::move(config)) {
    settings_ = std::make_unique<QtSettingsStore>(config_.settingsFile);
    port_ = std::make_unique<QtSerialPort>();
    if (!config_.clock) ownClock_ = std::make_unique<QtClock>();
    const Clock& clock = config_.clock ? *config_.clock : *ownClock_;
    smeter_ = std::make_unique<SmeterHistoryPending>();
    const QIcon icon = programIcon();
    tray_ = std::make_unique<QtTrayIcon>(icon);

    window_ = std::make_unique<MainWindow>();
    window_->setWindowIcon(icon);
    window_->setCaptionSuffix(config_.captionSuffix);

    // The timers reach the logic only once it exists; ticks before that are dropped.
    timer1_ = std::make_unique<QtPollTimer>("Timer1", 25, [this] {
        if (controller_) controller_->onTimer1Tick();
    });
    timer2_ = std::make_unique<QtPollTimer>("Timer2", 100, [this] {
        if (controller_) controller_->onTimer2Tick();
    });
    timerSmeter_ = std::make_unique<QtPollTimer>("TimerSmeter", 1000, [this] {
        if (controller_) controller_->onTimerSmeterTick();
    });

    // The window fills three places of the bundle. Only Timer1 and Timer2 go in; TimerSmeter
    // reaches the controller only through its tick lambda.
    MainWindowServices services{*port_,   *settings_, *window_, *window_, *window_, *timer1_,
                                *timer2_, clock,      *smeter_, *tray_,   config_.appFolder.toStdString()};
    // Built last, so the null checks in the tick lambdas turn true only from here on.
    controller_ = std::make_unique<MainController>(services, config_.overrides);
    window_->attach(controller_.get());
    QObject::connect(window_.get(), &MainWindow::unloaded, [this] { stopTimers(); });
}

MainWindowAssembly::~MainWindowAssembly() {
    stopTimers();
    // The window may still report a focus change while it goes; the logic must not hear it.
    window_->attach(nullptr);
    // Reset by hand so the controller goes while the window and timers still exist. Since it is
    // declared last, default destruction would also remove it first.
    controller_.reset();
}

void MainWindowAssembly::load() {
    // Timer1 is left stopped here; only the two slower timers run before the controller's
    // start-up.
    timer2_->start();
    timerSmeter_->start();
    controller_->onLoad();
}

void MainWindowAssembly::stopTimers() {
    timer1_->stop();
    timer2_->stop();
    timerSmeter_->stop();
}

}  // namespace veldrin::ui
