// The program ended by a termination signal ends as "&Exit" ends it: the port closed and its lock
// file gone, so the next run (by any user) can open it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTcpSocket>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "NetClients.h"
#include "SimulatedRadio.h"
#include "platform/PortLock.h"
#include "platform/qt/QtSettingsStore.h"
#include "sim/ChildProcess.h"

namespace veldrin::guitest {
namespace {

// Settings of an IC-7000 on `port`, in `dir`; returns the settings file.
QString StoreIc7000On(const std::string& port, const QTemporaryDir& dir) {
    const QString settingsFile = dir.filePath("veldrin.ini");
    QtSettingsStore settings(settingsFile);
    settings.save("VELDRIN", "Properties", "CommPort", port);
    settings.save("VELDRIN", "Properties", "Radio", "IC-7000");
    return settingsFile;
}

class TerminationSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignal, EndsLikeExitAndReleasesThePort) {
    sim::SimulatedRadio radio;
    const std::string port = radio.start();
    QTemporaryDir dir;
    const QString settingsFile = StoreIc7000On(port, dir);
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

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A network client keyed the transmitter and the program is then told to end: the last thing
// it sends is transmit off, so the radio is not left on the air.
TEST(TerminationSignalWhileKeyed, UnkeysTheRadioBeforeItEnds) {
    sim::SimulatedRadio radio;
    const std::string port = radio.start();
    QTemporaryDir dir;
    const QString settingsFile = StoreIc7000On(port, dir);
    const int rigctldPort = FreePort();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    sim::test::ChildProcess program(
        VELDRIN_PROGRAM, {"--settings", settingsFile.toStdString(), "--data-dir",
                          dir.filePath("data").toStdString(), "--rigctld", std::to_string(rigctldPort)});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(radio.waitForCommands(10, std::chrono::seconds(10))) << "the program polls the radio";

    QTcpSocket client;
    ASSERT_TRUE(Eventually(
        [&] {
            client.connectToHost(QHostAddress::LocalHost, rigctldPort);
            return client.waitForConnected(200);
        },
        std::chrono::seconds(10)));
    client.write("T 1\n");
    ASSERT_TRUE(client.waitForBytesWritten(1000));
    ASSERT_TRUE(Eventually([&] { return radio.state().transmitting; }, std::chrono::seconds(5)));

    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(std::chrono::seconds(10)), 0);
    EXPECT_FALSE(radio.state().transmitting);
    const std::vector<sim::Bytes> sent = radio.receivedCommands();
    const auto lastTransmitCommand = std::find_if(sent.rbegin(), sent.rend(), [](const sim::Bytes& body) {
        return body.size() >= 2 && body[0] == 0x1C && body[1] == 0x00;
    });
    ASSERT_NE(lastTransmitCommand, sent.rend());
    EXPECT_EQ(*lastTransmitCommand, (sim::Bytes{0x1C, 0x00, 0x00}));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(strsignal(info.param)).substr(0, 4); });

}  // namespace
}  // namespace veldrin::guitest
