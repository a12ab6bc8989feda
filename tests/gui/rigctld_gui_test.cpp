// The rigctld server in the running program: Hamlib's own NET rigctl client works the simulated
// radio through VELDRIN while the panel polls, and clients that misbehave change nothing for
// the others or for the line to the radio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "GuiTestSupport.h"
#include "NetClients.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "ui/MemoryManagerWindow.h"

namespace veldrin::guitest {
namespace {

// Hamlib's NET rigctl client (model 2).
RigctlRun Rigctl(int port, const QStringList& commands) { return guitest::Rigctl(2, port, commands); }

// The computer's clock running sixty times as fast: the "hh:mm" labels change every second.
class FastClock : public Clock {
public:
    LocalDateTime now() const override {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_)
                .count();
        return LocalDateTime{
            2026, 12, 13, 10 + static_cast<int>(seconds / 60), static_cast<int>(seconds % 60), 0};
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A client on a thread of its own (the servers answer on the user-interface thread) that asks
// its questions every 200 ms and keeps each answer with the moment it came.
class PacedClient {
public:
    struct Answer {
        std::string text;  // a value, or "RPRT n" / "fault: ..." when it was none
        double at;         // seconds since the client started
    };
    virtual ~PacedClient() = default;
    std::vector<Answer> answers() {
        std::lock_guard lock(mutex_);
        return answers_;
    }

protected:
    // One round of questions on the open socket; false when the connection is gone.
    virtual bool askRound(QTcpSocket& socket) = 0;

    void start(int port) {
        thread_ = std::thread([this, port] { run(port); });
    }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void keep(std::string text) {
        std::lock_guard lock(mutex_);
        answers_.push_back({std::move(text), clock_.nsecsElapsed() / 1e9});
    }
    // The next line of the socket, waiting for it.
    std::optional<std::string> line(QTcpSocket& socket) {
        while (!stop_ && !socket.canReadLine()) {
            if (socket.state() != QAbstractSocket::ConnectedState) return std::nullopt;
            socket.waitForReadyRead(50);
        }
        if (stop_) return std::nullopt;
        return socket.readLine().trimmed().toStdString();
    }
    std::atomic<bool> stop_{false};

private:
    void run(int port) {
        clock_.start();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (!socket.waitForConnected(5000)) return;
        while (!stop_ && askRound(socket)) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    QElapsedTimer clock_;
    std::mutex mutex_;
    std::vector<Answer> answers_;
    std::thread thread_;
};

// Hamlib's NET rigctl protocol: "f", "m" and "t", as WSJT-X polls.
class RigctlPoller : public PacedClient {
public:
    explicit RigctlPoller(int port) { start(port); }
    ~RigctlPoller() override { stop(); }

private:
    bool askRound(QTcpSocket& socket) override {
        socket.write("f\nm\nt\n");
        socket.flush();
        // f: the frequency; m: the mode and its passband; t: the PTT.
        for (const char* what : {"f", "m", "m", "t"}) {
            const auto answer = line(socket);
            if (!answer) return false;
            keep(std::string(what) + " " + *answer);
            if (*what == 'm' && answer->rfind("RPRT", 0) == 0) break;  // no passband after an error
        }
        return true;
    }
};

// flrig's XML-RPC over HTTP: "rig.get_vfoA" and "rig.get_ptt", as Hamlib's FLRig backend polls.
class FlrigPoller : public PacedClient {
public:
    explicit FlrigPoller(int port) { start(port); }
    ~FlrigPoller() override { stop(); }

private:
    bool askRound(QTcpSocket& socket) override {
        for (const char* method : {"rig.get_vfoA", "rig.get_ptt"}) {
            const QByteArray body = QByteArray("<?xml version=\"1.0\"?><methodCall><methodName>") + method +
                                    "</methodName></methodCall>";
            socket.write(
                "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket.flush();
            // The answer's head, then its body of Content-Length bytes.
            int length = -1;
            for (;;) {
                const auto field = line(socket);
                if (!field) return false;
                if (field->empty()) break;
                if (QByteArray::fromStdString(*field).toLower().startsWith("content-length:"))
                    length = QByteArray::fromStdString(field->substr(15)).trimmed().toInt();
            }
            QByteArray answer;
            while (!stop_ && answer.size() < length) {
                if (!socket.bytesAvailable() && !socket.waitForReadyRead(50)) continue;
                answer += socket.read(length - answer.size());
            }
            if (stop_) return false;
            const bool fault = answer.contains("<fault>");
            // The value's text: what stands between the innermost tags of <value>.
            const int from = answer.indexOf("<value>");
            QByteArray value = answer.mid(from, answer.indexOf("</value>") - from);
            for (const char* tag : {"<value>", "<string>", "</string>", "<i4>", "</i4>", "<int>", "</int>"})
                value.replace(tag, "");
            keep(std::string(method) + " " + (fault ? "fault" : value.trimmed().toStdString()));
        }
        return true;
    }
};

class RigctldGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (Debian package libhamlib-utils) is not installed";
        ensureApplication();
        sim::SimConfig config;
        config.baud = 4800;  // the real line rate: transactions take as long as on the radio
        config.logPath = run.folder().toStdString() + "/sim.log";
        run.startRadio(config);
        run.radio().setFrequency(7'074'000);
        run.radio().setMode(0x00, 0x01);  // LSB, filter 1
        run.storeConfiguredRadio();
        port = FreePort();
        run.setRigctld({true, port, std::nullopt});
        flrigPort = FreePort();
        run.setFlrig({true, flrigPort, std::nullopt});
        run.startWindow(&clock);
        ASSERT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "7074000"; }))
            << run.shownDigits().toStdString();
    }

    QString logPath() { return run.folder() + "/sim.log"; }

    FastClock clock;
    GuiRun run;
    int port = 0;
    int flrigPort = 0;
};

TEST_F(RigctldGuiTest, HamlibsNetClientReadsAndSetsFrequencyModePttAndSmeter) {
    const RigctlRun first = Rigctl(port, {"f", "m"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.lines, (QStringList{"7074000", "LSB", "3000"}));

    const RigctlRun set = Rigctl(port, {"F", "14195000", "M", "CW", "500"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(run.radio().frequency(), 14'195'000u);
    EXPECT_EQ(run.radio().tuning().mode, 0x03);
    EXPECT_EQ(run.radio().tuning().filter, 0x02) << "500 Hz is CW's normal filter";
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "14195000"; }))
        << "the panel follows what a client set";
    const RigctlRun readBack = Rigctl(port, {"f", "m"});
    EXPECT_EQ(readBack.lines, (QStringList{"14195000", "CW", "500"}));

    // Keyed, read back and unkeyed by one client; a client that keys and goes away leaves the
    // radio unkeyed (rigctl ends its connection when it exits).
    const RigctlRun keyed = Rigctl(port, {"T", "1", "t", "T", "0", "t"});
    EXPECT_EQ(keyed.exitCode, 0);
    EXPECT_EQ(keyed.lines, (QStringList{"1", "0"}));
    EXPECT_FALSE(run.radio().state().transmitting);
    EXPECT_EQ(Rigctl(port, {"T", "1"}).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return !run.radio().state().transmitting; }))
        << "unkeyed when the client that keyed went";
    EXPECT_EQ(Rigctl(port, {"t"}).lines, QStringList{"0"});

    run.radio().setSmeter(120);  // S9
    // The next polls bring the reading in; then the client sees about 0 dB (S9 on Hamlib's scale).
    waitUntil([&] { return run.logic().session().status().SmeterRaw == 120; });
    const RigctlRun levels = Rigctl(port, {"l", "STRENGTH", "l", "RFPOWER"});
    ASSERT_EQ(levels.lines.size(), 2);
    EXPECT_EQ(levels.lines[0], "0");
    bool number = false;
    const double power = levels.lines[1].toDouble(&number);
    EXPECT_TRUE(number && power >= 0 && power <= 1) << levels.lines[1].toStdString();

    EXPECT_EQ(FirstFrameOutOfOrder(ReadLog(logPath())).toStdString(), "");
}

// A program that keyed the transmitter and vanished (crashed, lost its network) must not leave the
// radio transmitting: its going sends transmit off to the radio.
TEST_F(RigctldGuiTest, AClientThatKeysAndVanishesLeavesTheRadioUnkeyed) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("T 1\n");
    QByteArray said;
    EXPECT_TRUE(waitUntil([&] {
        said += client.readAll();
        return said.contains('\n');
    }));
    EXPECT_EQ(said, "RPRT 0\n");
    EXPECT_TRUE(run.radio().state().transmitting);
    client.abort();  // gone without a word

    // On the wire: transmit off after the transmit on.
    auto unkeyedOnTheLine = [&] {
        const std::vector<LoggedFrame> frames = ReadLog(logPath());
        bool keyed = false;
        for (const LoggedFrame& frame : frames) {
            if (!frame.received) continue;
            if (frame.bytes.endsWith("1C 00 01 FD")) keyed = true;
            if (keyed && frame.bytes.endsWith("1C 00 00 FD")) return true;
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(unkeyedOnTheLine)) << "1C 00 00 reached the radio";
    EXPECT_FALSE(run.radio().state().transmitting);
}

// The memory read runs on the session's side and shares the line: the window keeps its clocks
// running; a rigctld client and an flrig client polling as WSJT-X does get values, never "busy",
// and follow the radio's dial; "Stop" ends the read with the list as it was.
TEST_F(RigctldGuiTest, DuringAMemoryReadClientsGetLiveValuesTheClockRunsAndStopKeepsTheList) {
    const QString memch = run.folder() + "/" + MemchFileName;
    {
        QFile file(memch);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("010099;old\r\n");
    }
    run.window().dialogHooks().question = [](const QString&, const QString&) { return false; };
    ui::MemoryManagerWindow manager(&run.window(), run.logic().memoryManager(), run.window().dialogHooks());
    manager.load("A01");
    manager.show();
    manager.findChild<QAction*>("mnuRM")->trigger();
    ASSERT_TRUE(run.logic().memoryManager().transferRunning());
    QElapsedTimer read;
    read.start();

    std::vector<std::string> clockTexts;
    auto watch = [&](int ms) {
        waitUntil(
            [&] {
                const std::string shown = run.labelText("lblTime").toStdString();
                if (clockTexts.empty() || clockTexts.back() != shown) clockTexts.push_back(shown);
                return false;
            },
            ms);
    };
    std::vector<PacedClient::Answer> rigctl, flrig;
    double turnedAt = 0;  // seconds into the read when the radio's dial was turned
    {
        RigctlPoller rigctlClient(port);
        FlrigPoller flrigClient(flrigPort);
        watch(3000);
        // The operator turns the radio's own dial during the read.
        run.radio().setFrequency(7'075'500);
        turnedAt = read.nsecsElapsed() / 1e9;
        watch(4000);
        ASSERT_TRUE(run.logic().memoryManager().transferRunning()) << "the read is far from done";
        rigctl = rigctlClient.answers();
        flrig = flrigClient.answers();
    }
    // The clients started with the read; after its first second every answer is a value.
    const double clientsStarted = 0;
    auto check = [&](const std::vector<PacedClient::Answer>& answers, const std::string& frequency,
                     const char* name) {
        SCOPED_TRACE(name);
        EXPECT_GE(answers.size(), 20u) << "a round every 200 ms for 7 s, each answered";
        double followedAfter = -1;
        for (const PacedClient::Answer& answer : answers) {
            const bool value = answer.text.find("RPRT") == std::string::npos &&
                               answer.text.find("fault") == std::string::npos;
            if (answer.at > clientsStarted + 1) {
                EXPECT_TRUE(value) << answer.text << " at " << answer.at << " s";
            }
            if (followedAfter < 0 && answer.text == frequency + " 7075500") followedAfter = answer.at;
        }
        EXPECT_GE(followedAfter, 0) << "the clients were told the radio's new frequency";
        RecordProperty(std::string(name) + "_followed_dial_after_ms",
                       static_cast<int>((followedAfter - turnedAt) * 1000));
    };
    check(rigctl, "f", "rigctld");
    check(flrig, "rig.get_vfoA", "flrig");
    EXPECT_GE(clockTexts.size(), 4u) << "the clock moved while the read ran";
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "7075500"; }, 5000))
        << "the panel follows the radio during the read too";

    manager.findChild<QPushButton*>("cmdStop")->click();
    EXPECT_TRUE(waitUntil([&] { return !run.logic().memoryManager().transferRunning(); }, 10000));
    QFile file(memch);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("010099;old\r\n"));
    ASSERT_FALSE(run.messages().empty());
    EXPECT_EQ(run.messages().back().toStdString(), ReadStoppedMessage);
    EXPECT_TRUE(run.logic().session().pollingActive());
    EXPECT_EQ(FirstFrameOutOfOrder(ReadLog(logPath())).toStdString(), "");
}

TEST_F(RigctldGuiTest, TwoClientsAndTheGarbageOfAThirdLeaveTheLineInOrder) {
    // Polls before any client, for the figure printed at the end.
    QElapsedTimer clock;
    clock.start();
    waitUntil([] { return false; }, 3000);
    const double quietUntil = ReadLog(logPath()).back().at;

    // A client that sends garbage and never reads: binary bytes, overlong lines, unknown commands.
    QTcpSocket garbage;
    // A client in the protocol: get and set the frequency, answer by answer.
    QTcpSocket good;
    good.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(good.waitForConnected(3000));
    int goodAnswers = 0;
    QStringList badAnswers;
    QByteArray goodPending;
    bool goodWaits = false;
    int step = 0;
    QObject::connect(&good, &QTcpSocket::readyRead, [&] {
        goodPending += good.readAll();
        while (goodPending.contains('\n')) {
            const int end = goodPending.indexOf('\n');
            const QString line = QString::fromLatin1(goodPending.left(end));
            goodPending.remove(0, end + 1);
            bool number = false;
            line.toULongLong(&number);
            if (number || line == "RPRT 0")
                ++goodAnswers;
            else
                badAnswers << line;
            goodWaits = false;
        }
    });
    auto feedGood = [&] {
        if (goodWaits || good.state() != QAbstractSocket::ConnectedState) return;
        goodWaits = true;
        const QByteArray request =
            ++step % 2 ? QByteArray("f\n")
                       : QStringLiteral("F %1\n").arg(7'000'000 + (step % 100) * 100).toLatin1();
        good.write(request);
    };
    auto feedGarbage = [&] {
        if (garbage.state() == QAbstractSocket::UnconnectedState)
            garbage.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (garbage.state() != QAbstractSocket::ConnectedState) return;
        QByteArray bytes;
        switch (QRandomGenerator::global()->bounded(4)) {
            case 0:
                for (int i = 0; i < 2048; ++i)
                    bytes += static_cast<char>(QRandomGenerator::global()->bounded(256));
                break;
            case 1:
                bytes = QByteArray(3000, 'F') + "\n";
                break;
            case 2:
                bytes = "zzz\n\\set_level AF 0.5\nX Y Z\n\x01\x02\x03\n";
                break;
            default:
                bytes = "\\dump_state\n";  // answers it never reads
                break;
        }
        garbage.write(bytes);
    };

    QTimer pace;
    pace.setInterval(20);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        feedGood();
        feedGarbage();
    });
    pace.start();
    // And Hamlib's client beside them, run after run, until the time is up.
    int rigctlRuns = 0;
    QStringList rigctlFailures;
    const double soakSeconds = 20;
    while (clock.elapsed() < static_cast<qint64>((3 + soakSeconds) * 1000)) {
        const RigctlRun client = Rigctl(port, {"f", "m"});
        ++rigctlRuns;
        bool number = false;
        if (client.exitCode != 0 || client.lines.size() != 3 ||
            (client.lines[0].toULongLong(&number), !number))
            rigctlFailures << client.lines.join('|');
    }
    pace.stop();
    // A set request still on its way would tune the radio back after the hand tuning below.
    EXPECT_TRUE(waitUntil([&] { return !goodWaits; }));
    const double soakUntil = ReadLog(logPath()).back().at;

    // The panel still follows the radio.
    run.radio().setFrequency(21'074'000);
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "21074000"; }))
        << run.shownDigits().toStdString();

    const std::vector<LoggedFrame> frames = ReadLog(logPath());
    EXPECT_EQ(FirstFrameOutOfOrder(frames).toStdString(), "");
    EXPECT_GT(goodAnswers, 20);
    EXPECT_TRUE(badAnswers.isEmpty()) << badAnswers.join(", ").toStdString();
    EXPECT_GT(rigctlRuns, 1);
    EXPECT_TRUE(rigctlFailures.isEmpty()) << rigctlFailures.join(", ").toStdString();
    std::printf(
        "[ figures  ] %.0f s: %d answers to the protocol client, %d rigctl runs; frequency polls "
        "%.1f/s before the clients, %.1f/s with them\n",
        soakSeconds, goodAnswers, rigctlRuns, PollRate(frames, 0.5, quietUntil),
        PollRate(frames, quietUntil, soakUntil));
}

TEST(RigctldSetupGui, TheSetupBoxTurnsTheServerOnAndMovesIt) {
    ensureApplication();
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    const int first = FreePort();
    run.store("RigctldPort", std::to_string(first));
    run.startWindow();
    run.window().findChild<QAction*>("mnuSetup")->trigger();
    QCheckBox* box = run.find<QCheckBox>("chkRigctld");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(run.labelText("lblRigctld"), "Off");
    EXPECT_EQ(run.find<QLineEdit>("txtRigctldPort")->text().toInt(), first);

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(run.labelText("lblRigctld"), QStringLiteral("Listening on 127.0.0.1:%1").arg(first));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(first));
    ASSERT_TRUE(client.waitForConnected(3000));
    client.write("\\chk_vfo\n");
    ASSERT_TRUE(waitUntil([&] { return client.canReadLine(); }, 5000));
    EXPECT_EQ(client.readLine(), "0\n");
    QtSettingsStore stored(run.settingsPath());
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "Rigctld"), "1");

    // Another port, typed and confirmed: the server moves there.
    const int second = FreePort();
    QLineEdit* portBox = run.find<QLineEdit>("txtRigctldPort");
    portBox->setFocus();
    portBox->selectAll();
    QTest::keyClicks(portBox, QString::number(second));
    QTest::keyClick(portBox, Qt::Key_Return);
    EXPECT_EQ(run.labelText("lblRigctld"), QStringLiteral("Listening on 127.0.0.1:%1").arg(second));
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "RigctldPort"), std::to_string(second));
    QTcpSocket moved;
    moved.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(second));
    EXPECT_TRUE(moved.waitForConnected(3000));

    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(run.labelText("lblRigctld"), "Off");
    EXPECT_FALSE(run.logic().rigctlServer().running());
}

// A port the server cannot take: the setup panel shows the whole reason, and the program started
// from a command line says it on standard error too.
TEST(RigctldSetupGui, AServerThatCannotListenSaysWhyWholeInThePanel) {
    ensureApplication();
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.setRigctld({true, busy.serverPort(), std::nullopt});
    run.startWindow();
    run.window().findChild<QAction*>("mnuSetup")->trigger();
    auto* state = run.find<QLabel>("lblRigctld");
    const QString expected = QStringLiteral("Cannot listen on 127.0.0.1:%1: ").arg(busy.serverPort());
    EXPECT_TRUE(state->text().startsWith(expected)) << state->text().toStdString();
    EXPECT_GT(state->text().size(), expected.size()) << "with the reason";
    // Shown whole: the lines the text needs at the label's width fit its height, inside the panel.
    ASSERT_TRUE(state->wordWrap());
    EXPECT_LE(state->heightForWidth(state->width()), state->height());
    const QRect inPanel(state->mapTo(run.find<QWidget>("frmSetup"), QPoint()), state->size());
    EXPECT_TRUE(run.find<QWidget>("frmSetup")->rect().contains(inPanel));
    // And the line takes no height from the rest of the panel.
    for (QWidget* control : run.find<QWidget>("frmSetup")->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<QAbstractButton*>(control))
            continue;
        EXPECT_GE(control->height(), control->minimumSizeHint().height())
            << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace veldrin::guitest
