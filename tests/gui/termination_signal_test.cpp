// The program ended by a termination signal ends as "&Exit" ends it: the port closed and its lock
// file gone, so the next run (by any user) can open it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <thread>

#include "SimulatedRadio.h"
#include "platform/PortLock.h"
#include "platform/qt/QtSettingsStore.h"
#include "sim/ChildProcess.h"

namespace veldrin::guitest {
namespace {

class TerminationSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignal, EndsLikeExitAndReleasesThePort) {
    sim::SimulatedRadio radio;
    const std::string port = radio.start();
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath("veldrin.ini");
    {
        QtSettingsStore settings(settingsFile);
        settings.save("VELDRIN", "Properties", "CommPort", port);
        settings.save("VELDRIN", "Properties", "Radio", "IC-7000");
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    sim::test::ChildProcess program(VELDRIN_PROGRAM, {"--settings", settingsFile.toStdString(), "--data-dir",
                                                      dir.filePath("data").toStdString()});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(radio.waitForCommands(10, std::chrono::seconds(10))) << "the program polls the radio";
    const std::optional<PortLock> lockWhileRunning = FindPortLock(port);

    program.signal(GetParam());
    EXPECT_EQ(program.wait(std::chrono::seconds(10)), 0);
    if (lockWhileRunning) {
        EXPECT_FALSE(std::filesystem::exists(lockWhileRunning->file)) << lockWhileRunning->file;
    }
    // Nothing is sent once it has gone.
    const std::size_t sent = radio.receivedCommands().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(radio.receivedCommands().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(strsignal(info.param)).substr(0, 4); });

}  // namespace
}  // namespace veldrin::guitest
