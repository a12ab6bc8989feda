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

TEST_F(ReconnectGui, ARadioBackBehindTheLinkIsPolledWithinFiveSecondsAsAfterSaveReset) {
    startBehindLink(true);
    replaceTheRadio();
    ASSERT_TRUE(waitUntil([&] { return run.logic().session().pollingActive(); }, 5000)) << "polling resumes";
    EXPECT_LT(Clock::now() - comeBack, std::chrono::seconds(5));
    ASSERT_TRUE(waitUntil([&] { return receivedHex(*second).size() >= 6; }));

    // A quiet frequency poll found it; then the frames of a start without first start.
    std::vector<std::string> frames = receivedHex(*second);
    while (!frames.empty() && frames.front() == "03") frames.erase(frames.begin());
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + 4),
              (std::vector<std::string>{"0700", "08A001", "04", "03"}));
    EXPECT_FALSE(run.logic().setupPanel().shown());
    EXPECT_EQ(run.labelText("lblMsg"), " ");

    // Every frame was answered before the next went out: nothing interleaves.
    const std::vector<std::string> log = LogLines(run.folder().toStdString() + "/second.log");
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].rfind("RX", 0) == 0) {
            EXPECT_EQ(log[i + 1].rfind("TX", 0), 0u) << "after line " << i << ": " << log[i];
        }
    }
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
