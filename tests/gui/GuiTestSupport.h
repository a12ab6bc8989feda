#pragma once

// Shared fixture of the GUI tests: the real main window, built by the program's own assembly,
// against the in-process simulator on a real pseudo-terminal, with a temporary settings file
// and data folder.

#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimulatedRadio.h"
#include "app/ProgramAssembly.h"
#include "platform/Clock.h"
#include "platform/qt/QtPollTimer.h"
#include "platform/qt/QtSettingsStore.h"
#include "program/ProgramLogic.h"
#include "ui/MainWindow.h"
#include "ui/PictureBox.h"

namespace veldrin::guitest {

// Creates the one QApplication of the test program (offscreen unless a platform is set).
void ensureApplication();

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns `done()`.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000);

// Command bodies the simulator received, as upper-case hex ("04", "1502", "050050201400").
std::vector<std::string> receivedHex(const sim::SimulatedRadio& radio);

// A clock that stays where the test puts it.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime t) : t_(t) {}
    LocalDateTime now() const override { return t_; }

private:
    LocalDateTime t_;
};

class GuiRun {
public:
    GuiRun();
    ~GuiRun();

    // Starts the simulator (no pacing) with these settings.
    std::string startRadio(sim::SimConfig config = {});
    // Writes settings before the window starts.
    void store(const std::string& key, const std::string& value);
    // The usual settings of a configured IC-7000 on the simulator's port.
    void storeConfiguredRadio();
    // The rigctld server as a command line would ask for it.
    void setRigctld(RigctlRunChoice choice) { rigctld_ = std::move(choice); }
    // The flrig server likewise.
    void setFlrig(FlrigRunChoice choice) { flrig_ = std::move(choice); }
    // Port "1", the one a first start stores, opens the simulator's pseudo-terminal.
    void routeFirstPortToRadio() { routeFirstPort_ = true; }
    // The ports "Find radio" searches besides the panel's own (instead of the system's devices).
    void setFindRadioPorts(std::vector<std::string> ports) { findRadioPorts_ = std::move(ports); }
    // Ends this run of the window, as closing the program does; startWindow() starts the next.
    void endWindow() { assembly_.reset(); }
    // Waits until the session has done what was asked of it so far and its news have arrived.
    void settleSession();
    // Builds the window through the program's assembly, runs start-up and shows it; returns once
    // the session has done what start-up asked of it.
    void startWindow(const Clock* clock = nullptr, const QString& settingsFile = {},
                     const QString& appFolder = {});

    ui::MainWindow& window() { return assembly_->window(); }
    ProgramLogic& logic() { return assembly_->logic(); }
    app::ProgramAssembly& assembly() { return *assembly_; }
    sim::SimulatedRadio& radio() { return *radio_; }
    const std::vector<QString>& messages() const { return messages_; }
    QString folder() const { return dir_.path(); }
    QString settingsPath() const { return dir_.filePath("veldrin.ini"); }

    template <class W>
    W* find(const QString& name) {
        return window().findChild<W*>(name);
    }
    ui::PictureBox* digit(int i) { return find<ui::PictureBox>(QStringLiteral("Fdis(%1)").arg(i)); }
    // The frequency the digits show, blank positions as ' ' ("  7074000").
    QString shownDigits();
    QString labelText(const QString& name) { return find<QLabel>(name)->text(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<sim::SimulatedRadio> radio_;
    std::unique_ptr<app::ProgramAssembly> assembly_;
    std::vector<QString> messages_;
    bool routeFirstPort_ = false;
    std::optional<std::vector<std::string>> findRadioPorts_;
    RigctlRunChoice rigctld_;
    FlrigRunChoice flrig_;
};

}  // namespace veldrin::guitest
