/*
 * Provides the helpers the GUI tests share: a lazily created QApplication, an event-loop wait with
 * a deadline, and GuiRun, which owns one test's temporary folder, simulator and program assembly.
 * The order of use is startRadio, then store or storeConfiguredRadio to write settings, then
 * startWindow. startWindow builds the assembly from the stored choices, swaps its dialogs for
 * recorders, loads, shows and settles. The destructor drops the assembly before it stops the
 * simulator the window talks to.
 */
#include "GuiTestSupport.h"

#include <QApplication>
#include <QTest>
#include <chrono>

#include "platform/PortName.h"
#include "settings/SettingsKeys.h"

namespace veldrin::guitest {

void ensureApplication() {
    // Only the first call creates the application; later calls and later tests reuse the same
    // instance.
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // Checks once more after the deadline, so a condition that became true during the last
        // wait still counts.
        if (std::chrono::steady_clock::now() > deadline) return done();
        // qWait runs the event loop, so queued signals and socket data are handled between checks.
        QTest::qWait(5);
    }
    return true;
}

std::vector<std::string> receivedHex(const sim::SimulatedRadio& radio) {
    std::vector<std::string> out;
    for (const sim::Bytes& body : radio.receivedCommands()) out.push_back(sim::toHex(body));
    return out;
}

GuiRun::GuiRun() { ensureApplication(); }

GuiRun::~GuiRun() {
    // The assembly goes first so it is done with the port before the simulator closes it.
    assembly_.reset();
    if (radio_) radio_->stop();
}

std::string GuiRun::startRadio(sim::SimConfig config) {
    radio_ = std::make_unique<sim::SimulatedRadio>(config);
    return radio_->start();
}

void GuiRun::store(const std::string& key, const std::string& value) {
    QtSettingsStore settings(settingsPath());
    settings.save(std::string(kAppTitle), std::string(kSection), key, value);
}

void GuiRun::storeConfiguredRadio() {
    store("CommPort", radio_->path());
    store("Radio", "IC-7000");
    store("TxAdr", "70");
}

void GuiRun::startWindow(const Clock* clock, const QString& settingsFile, const QString& appFolder) {
    app::AssemblyConfig config;
    config.settingsFile = settingsFile.isEmpty() ? settingsPath() : settingsFile;
    config.appFolder = appFolder.isEmpty() ? dir_.path() : appFolder;
    config.clock = clock;
    config.rigctld = rigctld_;
    config.flrig = flrig_;
    if (routeFirstPort_ && radio_) {
        // The simulator's path is captured by value; any port name other than "1" goes through the
        // usual ResolvePortName.
        config.portNameResolver = [path = radio_->path()](const std::string& port) {
            return port == "1" ? path : ResolvePortName(port);
        };
    }
    if (findRadioPorts_) config.findRadioPorts = [ports = *findRadioPorts_] { return ports; };
    // A second startWindow ends the previous run first, so the old window is gone before the new
    // assembly reads the settings.
    assembly_.reset();
    assembly_ = std::make_unique<app::ProgramAssembly>(config);
    // Message boxes are recorded in messages_ instead of shown, and file dialogs answer as if
    // cancelled, so no dialog blocks the test.
    window().dialogHooks().messageBox = [this](const QString& text) { messages_.push_back(text); };
    window().dialogHooks().openFile = [](const QString&, const QString&) {
        return std::optional<std::string>{};
    };
    assembly_->load();
    window().show();
    settleSession();
}

void GuiRun::settleSession() {
    // A round trip through the session's queue: the work before it is done and its news are in.
    // A few of them, for work that the answers to earlier work queued in turn (start-up).
    for (int trip = 0; trip < 3; ++trip) {
        bool back = false;
        logic().session().afterQueuedWork([&back] { back = true; });
        // The result is not checked; after 10 seconds the loop simply moves on to the next trip.
        waitUntil([&] { return back; }, 10000);
    }
}

QString GuiRun::shownDigits() {
    QString text;
    for (int i = 0; i < 9; ++i) {
        ui::PictureBox* box = digit(i);
        // Index 7 of an image name like "cijfer(7)" is its digit; a hidden box reads as a blank,
        // and a missing or short name reads as '?'.
        const QString name = box->image() ? box->image()->name : QString();
        // "cijfer(7)" -> '7'
        text += box->isHidden() ? QChar(' ') : (name.size() > 7 ? name.at(7) : QChar('?'));
    }
    return text;
}

}  // namespace veldrin::guitest
