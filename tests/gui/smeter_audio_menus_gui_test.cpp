// The S-meter history window, the recorder and player windows, the default sound player and the
// About box, opened from the real main window's menus and shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QAudioDevice>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "GuiTestSupport.h"
#include "smeter/SmeterGraph.h"
#include "ui/PlayerWindow.h"
#include "ui/RecorderWindow.h"
#include "ui/SmeterPicture.h"
#include "ui/SmeterWindow.h"
#include "ui/Twips.h"

namespace veldrin::guitest {
namespace {

// ASSERT_NE in a void helper returns only from this helper, so a missing action fails the test
// without triggering anything.
void trigger(GuiRun& run, const char* action) {
    QAction* a = run.window().findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// No sound server of the user's is started on the tests' behalf: without test.sh's server the
// device lists are simply empty.
void KeepAwayFromTheUsersSoundServer() {
    // The variable is set only when it is unset, so a server that test.sh provides is kept;
    // otherwise the socket path leads nowhere and no devices are listed.
    if (!std::getenv("PULSE_SERVER")) ::setenv("PULSE_SERVER", "unix:/nonexistent/veldrin-tests", 1);
}

TEST(SmeterGui, MenuAndSegmentsShowAndHideTheHistoryWindow) {
    GuiRun run;
    run.startRadio();
    // The simulator's raw S-meter value is polled by the window once it starts.
    run.radio().setSmeter(130);  // S9: segments 0..8 lit
    run.storeConfiguredRadio();
    run.startWindow();
    auto* smeter = run.window().findChild<QWidget*>("frmSmeter");
    ASSERT_NE(smeter, nullptr);
    EXPECT_FALSE(smeter->isVisible());
    // The history window exists from the start but stays hidden and minimized until the menu or a
    // segment opens it.
    EXPECT_TRUE(smeter->isMinimized());
    EXPECT_EQ(smeter->windowTitle(), "Smeter Graphic Last 15 minutes ( sample 1 sec.)");

    trigger(run, "mnuSmGraphic");
    EXPECT_TRUE(smeter->isVisible());
    EXPECT_FALSE(smeter->isMinimized());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    auto* segment = run.find<QWidget>("imgSb(4)");
    // The segment becomes visible only after a polled reading has lit it, so the click waits for
    // that.
    ASSERT_TRUE(waitUntil([&] { return segment->isVisible(); }));
    // A click on a lit segment toggles the history window: the first hides and minimizes it, the
    // second shows it again.
    QTest::mouseClick(segment, Qt::LeftButton);
    EXPECT_FALSE(smeter->isVisible());
    EXPECT_TRUE(smeter->isMinimized());
    QTest::mouseClick(segment, Qt::LeftButton);
    EXPECT_TRUE(smeter->isVisible());

    smeter->findChild<QToolButton*>("cmdHide")->click();
    EXPECT_FALSE(smeter->isVisible());
    EXPECT_TRUE(smeter->isMinimized());
}

TEST(SmeterGui, SamplesAreDrawnAndReadUnderThePointer) {
    GuiRun run;
    run.startRadio();
    ASSERT_TRUE(run.radio().setFrequency(7'074'000));
    run.radio().setSmeter(170);  // above 168: S9+20, level 11
    run.storeConfiguredRadio();
    run.startWindow();
    // Waiting for both the level and the displayed frequency makes the samples fed below carry
    // level 11 and 7074000.
    ASSERT_TRUE(waitUntil([&] { return run.logic().session().status().SmeterLevel == 11; }));
    ASSERT_TRUE(waitUntil([&] { return run.shownDigits() == "  7074000"; }));
    // Calling the tick handler directly adds three samples at once, without waiting for the
    // timer's one-second period.
    for (int i = 0; i < 3; ++i) run.logic().smeterFeed().onTimerSmeterTick();  // TimerSmeter, by hand

    trigger(run, "mnuSmGraphic");
    auto& window = run.window().smeterWindow();
    ui::SmeterPicture& graph = window.graph();
    // The bars stand in the picture the window keeps, red from the bottom up to +20.
    const QImage picture = graph.picture().toImage();
    // ui::px turns twips into widget pixels, and scaling by picture width over widget width maps
    // that onto the stored picture. 7010 twips lies just right of 7000, where the first sample is
    // drawn after a clear (see NextSampleX below).
    const int x = ui::px(7010) * picture.width() / graph.width();
    // Red near the bottom and at two thirds of the height but not near the top means the bar
    // reaches up to the +20 level and no further.
    EXPECT_EQ(picture.pixelColor(x, picture.height() - 2), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(x, picture.height() * 2 / 3), QColor(255, 0, 0));
    EXPECT_NE(picture.pixelColor(x, picture.height() / 8), QColor(255, 0, 0));

    // Sends a synthetic mouse move at the given twips x and at half the graph's height, then
    // returns whatever lblSmInf shows.
    auto pointAt = [&](int xTwips) {
        const QPointF at(ui::px(xTwips), graph.height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, graph.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&graph, &move);
        return window.findChild<QLabel*>("lblSmInf")->text();
    };
    const QString readout = pointAt(7010);
    // Only the end is compared because the read-out begins with the sample's time, which depends
    // on when the test runs.
    EXPECT_TRUE(readout.endsWith(" / 7074000  /   9+20")) << readout.toStdString();
    // The longest read-out, nine digits of frequency and S9+50 or more, shows whole.
    auto* info = window.findChild<QLabel*>("lblSmInf");
    EXPECT_GE(info->contentsRect().width(),
              info->fontMetrics().horizontalAdvance("23:59:59 / 145500000  /   9+50"));
    // 3000 twips lies left of the first sample at 7000, so there is nothing under the pointer and
    // the read-out is empty.
    EXPECT_EQ(pointAt(3000), "");

    auto* lineBar = window.findChild<QToolButton*>("cmdLineBar");
    // The button's picture property names the mode a click switches to: LinePic while bars are
    // drawn, BarPic once lines are.
    EXPECT_EQ(lineBar->property("picture").toString(), "LinePic");
    lineBar->click();
    EXPECT_FALSE(run.logic().smeterGraph().BarMode());
    EXPECT_EQ(lineBar->property("picture").toString(), "BarPic");
    window.findChild<QToolButton*>("cmdClr")->click();
    // Clearing moves the next sample back to x = 7000 twips.
    EXPECT_EQ(run.logic().smeterGraph().NextSampleX(), 7000);
}

TEST(SoundWindowsGui, RecorderAndPlayerOpenWithoutBlockingAndCloseAgain) {
    // This has to run before GuiRun is built, so that the variable is set before any sound device
    // is listed.
    KeepAwayFromTheUsersSoundServer();
    GuiRun run;
    run.startWindow();
    trigger(run, "mnuRecAudio");
    auto& recorder = run.window().recorderWindow();
    EXPECT_TRUE(recorder.isVisible());
    // loaded() is true while the window is open and false after close.
    EXPECT_TRUE(recorder.loaded());
    EXPECT_EQ(recorder.windowTitle(), "VELDRIN RecAudio");
    EXPECT_FALSE(recorder.findChild<QPushButton*>("cmdSave")->isEnabled());
    EXPECT_FALSE(recorder.findChild<QLabel*>("lblRecOn")->isVisible());
    EXPECT_EQ(recorder.findChild<QLabel*>("Label1")->text(), " Pause              Stop              Record");
    for (const char* button : {"cmdPause", "cmdStop", "cmdRecord"})
        EXPECT_NE(recorder.findChild<QToolButton*>(button), nullptr) << button;

    trigger(run, "mnuPlayAudio");
    auto& player = run.window().playerWindow();
    EXPECT_TRUE(player.isVisible());
    EXPECT_EQ(player.windowTitle(), "VELDRIN Play Sound");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the main window stays usable

    // "open file" shows the chosen file; a cancelled first choice shows the wildcard.
    run.window().dialogHooks().openFile = [](const QString&, const QString&) {
        return std::optional<std::string>{};
    };
    player.findChild<QPushButton*>("playOpen")->click();
    EXPECT_EQ(player.findChild<QLabel*>("Label1")->text(), "*.wav");
    for (const char* button : {"cmdPlay", "cmdStop"})
        EXPECT_NE(player.findChild<QToolButton*>(button), nullptr) << button;

    recorder.close();
    player.close();
    EXPECT_FALSE(recorder.loaded());
    EXPECT_FALSE(player.loaded());
    EXPECT_TRUE(run.window().isVisible());
}

TEST(SoundWindowsGui, RecorderWithoutACardSaysSo) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent/veldrin-tests", 1);  // no card at all
    GuiRun run;
    // The check is made after GuiRun is built and before the window starts.
    if (!QMediaDevices::audioInputs().isEmpty())
        GTEST_SKIP() << "this test program reached a sound server before; run the test on its own";
    run.startWindow();
    trigger(run, "mnuRecAudio");
    auto& recorder = run.window().recorderWindow();
    recorder.findChild<QToolButton*>("cmdRecord")->click();
    // Pressing Record with no card reports exactly one message and leaves cmbSD enabled.
    EXPECT_EQ(run.messages(), std::vector<QString>{"No selected soundcard"});
    EXPECT_TRUE(recorder.findChild<QWidget*>("cmbSD")->isEnabled());
    recorder.close();
}

// A player program whose path holds blanks and a quote; it writes the arguments it got, one a
// line after their count, into args.txt beside it.
QString MakePlayer(const QString& folder) {
    // The folder name holds a double quote and blanks, and the file name a blank, so a player
    // command built by plain string joining would split or break.
    const QString dir = folder + "/my \"best\" player";
    QDir().mkpath(dir);
    const QString path = dir + "/play it.sh";
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1/args.txt'\n").arg(folder).toUtf8());
    script.close();
    // Owner read, write and execute is enough for the program to run the script directly.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(DefaultPlayerGui, PlayerGetsExactlyTheChosenFile) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.store("DefaultPlayer", MakePlayer(run.folder()).toStdString());
    run.startWindow();
    // The chosen name mixes a double quote, a semicolon, $(...) and single quotes. Seeing exactly
    // "1" and the unchanged name in args.txt shows the player got one argument and nothing was run
    // through a shell.
    const std::string chosen = (run.folder() + "/audio/net \"40m\"; echo x $(id) 'a b'.wav").toStdString();
    QString askedFolder;
    run.window().dialogHooks().openFile = [&](const QString&, const QString& folder) {
        askedFolder = folder;
        return std::optional<std::string>{chosen};
    };
    trigger(run, "mnuPlayWSP");
    // The file dialog is opened on the audio folder below the run's folder.
    EXPECT_EQ(askedFolder, run.folder() + "/audio");
    QFile args(run.folder() + "/args.txt");
    // The player runs as a separate process, so the file can show up late; the wait allows up to
    // 10000 ms.
    ASSERT_TRUE(waitUntil([&] { return args.exists() && args.size() > 0; }, 10000));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().toStdString(), "1\n" + chosen + "\n");
    EXPECT_TRUE(run.messages().empty());
}

TEST(DefaultPlayerGui, MissingPlayerIsReported) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    // Nothing exists at this path, so starting the player fails and the program reports it.
    run.store("DefaultPlayer", (run.folder() + "/no such player").toStdString());
    run.startWindow();
    run.window().dialogHooks().openFile = [&](const QString&, const QString&) {
        return std::optional<std::string>{(run.folder() + "/audio/a.wav").toStdString()};
    };
    trigger(run, "mnuPlayWSP");
    EXPECT_EQ(run.messages(), std::vector<QString>{"Filename or Default Player not correct"});
}

TEST(AboutGui, InfoShowsTitleAndVersionModally) {
    GuiRun run;
    run.startWindow();
    QString title, caption, version;
    bool modal = false;
    // trigger blocks while the About box runs modally, so the check is queued with a zero delay
    // and runs inside the dialog's event loop; clicking cmdOK ends it. If no modal widget is up at
    // that moment, modal stays false.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about) return;
        modal = true;
        caption = about->windowTitle();
        title = about->findChild<QLabel*>("lblTitle")->text();
        version = about->findChild<QLabel*>("lblVersion")->text();
        about->findChild<QPushButton*>("cmdOK")->click();
    });
    trigger(run, "mnuInfo");
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, "About VELDRIN");
    EXPECT_EQ(title, "VELDRIN");
    EXPECT_EQ(version, "Version 2.3.6");
}

}  // namespace
}  // namespace veldrin::guitest
