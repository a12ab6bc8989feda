/*
 * Builds the whole program logic on recording and fake services for the control tests, in a
 * temporary folder of its own. Each make() starts a new run: it drops the old logic, gives the
 * fake port and Timer1 a fresh RadioSession and wires every fake and view into a new ProgramLogic.
 * Helpers then store an operator's radio settings, start the program as usual and clear what
 * start-up sent, and step Timer1 to collect the commands sent on each tick.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program/ProgramLogic.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeTimerFactory.h"
#include "unit/support/FinderFakes.h"
#include "unit/support/PanelControlFakes.h"
#include "unit/support/RecordingViews.h"
#include "unit/support/RigctlFakes.h"
#include "unit/support/SessionAccess.h"
#include "unit/support/SoundFakes.h"
#include "unit/support/WindowFakes.h"

namespace veldrin::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    // The process id and a shared counter keep each folder's name apart from other processes and
    // from other fixtures in the same process.
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("veldrin-h4-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Owner rights are added first so that a folder whose permissions a test took away can
        // still be removed; filesystem errors land in the error code instead of being thrown.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The program's logic with every service faked and a temporary program folder.
class ProgramFixture : public ::testing::Test {
protected:
    RadioLikePort port;
    MemorySettings settings;
    // One recording main window stands in for several of the program's view slots.
    RecordingMainWindow view;
    RecordingFrequencyView frequencyView;
    RecordingStatusView statusView;
    RecordingSelectionView selectionView;
    RecordingAdjustPopupView adjustView;
    FakeTimer timer1, timer2;
    // Owned here, not by the logic, and rebuilt on each make() around the shared port and Timer1.
    std::unique_ptr<RadioSession> radioSession;
    FakeTimerFactory timers;
    FixedClock clock;
    RecordingTrayIcon tray;
    RecordingWindow mainWindow;
    RecordingShortcutsView shortcutsView;
    RecordingSmeterView smeterView;
    RecordingRecorderView recorderView;
    RecordingPlayerView playerView;
    FakeSoundInput soundInput;
    FakeSoundOutput soundOutput;
    FakeLauncher launcher;
    FakeTcpListener rigctlListener;
    RecordingRigctlSetupView rigctlView;
    FakeTcpListener flrigListener;
    RecordingFlrigSetupView flrigView;
    NoXmlRpcReader xmlRpcReader;
    Bench finderBench;
    QueuedPoster finderPoster;
    RecordingFindRadioView findView;
    // Declared after the bench and poster it refers to; by default the search thread runs at once
    // and no ports are offered.
    FindRadioServices findServices{
        finderBench.maker(),
        [] { return std::unique_ptr<WorkerThread>(std::make_unique<ManualThread>(true)); }, finderPoster,
        [] { return std::vector<std::string>{}; }};
    TempFolder folder;
    // Declared last so it is destroyed first, before the session and fakes it refers to.
    std::unique_ptr<ProgramLogic> logic;

    ProgramLogic& make(StartUp::Overrides overrides = {}, std::filesystem::path appFolder = {}) {
        if (appFolder.empty()) appFolder = folder.path();
        // A new run: a session of its own, as the program has.
        logic.reset();
        // The old logic is dropped first, as it refers to the session being replaced here.
        radioSession = std::make_unique<RadioSession>(port, timer1);
        logic = std::make_unique<ProgramLogic>(
            ProgramServices{port,
                            *radioSession,
                            settings,
                            timer2,
                            timers,
                            clock,
                            tray,
                            appFolder.string(),
                            soundInput,
                            soundOutput,
                            launcher,
                            rigctlListener,
                            {},
                            "VELDRIN test",
                            flrigListener,
                            xmlRpcReader,
                            {},
                            findServices},
            ProgramViews{view, view, view, frequencyView, statusView, view, view, view, view, selectionView,
                         adjustView, mainWindow, shortcutsView, smeterView, recorderView, playerView,
                         rigctlView, flrigView, findView},
            std::move(overrides));
        return *logic;
    }
    RadioSession& session() { return logic->session(); }
    LinkState& linkState() { return CoreOf(logic->session()).linkState(); }
    SetupPanel& setup() { return logic->setupPanel(); }

    // Settings of an operator who has set up a radio before.
    void storeRadio(const std::string& model, bool vfoAAtStart = false) {
        settings.set("CommPort", "/dev/ttyUSB0");
        settings.set("Radio", model);
        if (vfoAAtStart) settings.set("Reset", "1");
    }

    // Starts normally and forgets what start-up sent.
    ProgramLogic& startNormally(const std::string& model = "IC-7000") {
        storeRadio(model);
        make().startUp().run();
        // Start-up's own commands are cleared so tests see only what follows.
        port.commands.clear();
        return *logic;
    }

    // The commands each of `ticks` Timer1 ticks sends, joined by "+" per tick.
    std::vector<std::string> tickCommands(int ticks) {
        std::vector<std::string> perTick;
        for (int t = 0; t < ticks; ++t) {
            // The commands are counted before each tick, so each entry holds only that tick's
            // commands, empty when a tick sends none.
            const std::size_t before = port.commands.size();
            logic->session().onTimer1Tick();
            std::string joined;
            for (std::size_t i = before; i < port.commands.size(); ++i)
                joined += (joined.empty() ? "" : "+") + port.commands[i];
            perTick.push_back(joined);
        }
        return perTick;
    }
};

}  // namespace veldrin::test
