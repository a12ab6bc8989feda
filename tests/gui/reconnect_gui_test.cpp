// "Reconnect by itself" with the real program: a radio that comes back on another
// pseudo-terminal behind the same link, and a radio that falls silent for a while.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GuiTestSupport.h"

namespace veldrin::guitest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frames of a simulator's log in order, as "RX ..." and "TX ..." lines.
std::vector<std::string> LogLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto at = line.find_first_of("RT", line.find_first_not_of(" 0123456789."));
        if (at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
}

class ReconnectGui : public ::testing::Test {
protected:
    // A configured IC-7000 with "VFO A at startup", its port named by a link to the simulator.
    void startBehindLink(bool reconnect) {
        run.startRadio();
        link = fs::path(run.folder().toStdString()) / "radio";
        fs::create_symlink(run.radio().path(), link);
        run.store("CommPort", link.string());
        run.store("Radio", "IC-7000");
        run.store("TxAdr", "70");
        run.store("Reset", "1");
        run.store("Reconnect", reconnect ? "1" : "0");
        run.startWindow();
        ASSERT_TRUE(waitUntil([&] { return run.shownDigits() == " 14195000"; }));
    }
    // The radio goes (a cable pulled), and another one appears behind the same link.
    void replaceTheRadio() {
        run.radio().stop();
        ASSERT_TRUE(waitUntil([&] { return !run.logic().session().pollingActive(); }));
        sim::SimConfig config;
        config.logPath = run.folder().toStdString() + "/second.log";
        second = std::make_unique<sim::SimulatedRadio>(config);
        second->start();
        fs::remove(link);
        fs::create_symlink(second->path(), link);
        comeBack = Clock::now();
    }

    GuiRun run;
    fs::path link;
    std::unique_ptr<sim::SimulatedRadio> second;
    Clock::time_point comeBack;
};

// Back by itself, the link only polls again: "VFO A at startup" is not sent again (it would move
// the radio in the middle of operating), the start-up copy of the list stays the one of the
// program's start, and the S-meter window stays as the operator left it.
TEST_F(ReconnectGui, ARadioBackBehindTheLinkIsPolledWithinFiveSecondsAndNothingElseChanges) {
    const std::string folder = run.folder().toStdString();
    std::ofstream(folder + "/memch.txt") << "010001;at start\r\n";
    startBehindLink(true);
    std::ofstream(folder + "/memch.txt") << "010001;edited since\r\n";
    QWidget* smeter = run.window().findChild<QWidget*>("frmSmeter");
    ASSERT_NE(smeter, nullptr);
    run.window().findChild<QAction*>("mnuSmGraphic")->trigger();
    ASSERT_TRUE(waitUntil([&] { return smeter->isVisible(); }));

    replaceTheRadio();
    ASSERT_TRUE(waitUntil([&] { return run.logic().session().pollingActive(); }, 5000)) << "polling resumes";
    EXPECT_LT(Clock::now() - comeBack, std::chrono::seconds(5));
    ASSERT_TRUE(waitUntil([&] { return receivedHex(*second).size() >= 6; }));

    // A quiet frequency poll found it; then polls and nothing else.
    for (const std::string& frame : receivedHex(*second)) {
        EXPECT_NE(frame.rfind("07", 0), 0u) << frame;
        EXPECT_NE(frame.rfind("08", 0), 0u) << frame;
    }
    EXPECT_FALSE(run.logic().setupPanel().shown());
    EXPECT_EQ(run.labelText("lblMsg"), " ");
    std::ifstream backup(folder + "/memch_bu.txt");
    std::stringstream kept;
    kept << backup.rdbuf();
    EXPECT_EQ(kept.str(), "010001;at start\r\n");
    EXPECT_TRUE(smeter->isVisible());

    // Every frame was answered before the next went out: nothing interleaves.
    const std::vector<std::string> log = LogLines(folder + "/second.log");
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].rfind("RX", 0) == 0) {
            EXPECT_EQ(log[i + 1].rfind("TX", 0), 0u) << "after line " << i << ": " << log[i];
        }
    }
}

// The "No Port or Transciever" box left open longer than the reconnect's 2 s: the radio is still
// found and polled while it is open.
TEST_F(ReconnectGui, TheRadioIsFoundAgainWhileTheNoPortBoxStaysOpen) {
    startBehindLink(true);
    bool boxShown = false;
    bool pollingWhileOpen = false;
    run.window().dialogHooks().messageBox = [&](const QString&) {
        boxShown = true;
        // While the box is up, the radio comes back behind the same link.
        second = std::make_unique<sim::SimulatedRadio>(sim::SimConfig{});
        second->start();
        fs::create_symlink(second->path(), link);
        // The operator leaves the box open: its own event loop runs meanwhile.
        const auto shownAt = Clock::now();
        while (Clock::now() - shownAt < std::chrono::seconds(8) && !pollingWhileOpen) {
            QTest::qWait(100);
            pollingWhileOpen =
                run.logic().session().pollingActive() && second && receivedHex(*second).size() >= 6;
        }
    };
    fs::remove(link);
    run.radio().stop();
    ASSERT_TRUE(waitUntil([&] { return pollingWhileOpen; }, 15000));
    EXPECT_TRUE(boxShown);
}

TEST_F(ReconnectGui, WithTheOptionOffNothingResumes) {
    startBehindLink(false);
    replaceTheRadio();
    QTest::qWait(5000);
    EXPECT_TRUE(second->receivedCommands().empty());
    EXPECT_FALSE(run.logic().session().pollingActive());
}

TEST_F(ReconnectGui, ARadioSilentForTenSecondsIsFollowedAgainWithinFiveSeconds) {
    startBehindLink(true);
    run.radio().setFault(sim::Fault::Silent);
    ASSERT_TRUE(waitUntil([&] { return run.labelText("lblMsg") == " No Transceiver "; }));
    QTest::qWait(10'000);
    EXPECT_FALSE(run.logic().session().pollingActive());
    run.radio().setFault(sim::Fault::None);
    const auto answering = Clock::now();
    ASSERT_TRUE(waitUntil([&] { return run.logic().session().pollingActive(); }, 5000));
    EXPECT_LT(Clock::now() - answering, std::chrono::seconds(5));
}

}  // namespace
}  // namespace veldrin::guitest
