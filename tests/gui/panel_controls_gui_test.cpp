// The operating panel's controls worked with real mouse and key events, through to the simulator.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "Bcd.h"
#include "GuiTestSupport.h"
#include "panel/KnobAngle.h"
#include "ui/AdjustPopupWindow.h"
#include "ui/ChannelWidgets.h"

namespace veldrin::guitest {
namespace {

// A mouse move with only the left button held, as a drag delivers it.
void dragTo(QWidget* widget, QPoint at) {
    // The event's own button is NoButton, as in any move, while the held-buttons argument carries
    // LeftButton; a handler that checks held buttons therefore sees a left drag. Local and global
    // positions are both given and agree.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent is synchronous, so the widget has handled the move before dragTo returns and the
    // next step sees its effect.
    QApplication::sendEvent(widget, &move);
}

// Runs `act` on the modal window that the next step opens, once it is up.
void whenModalOpens(std::function<void(QWidget*)> act) {
    // A click that opens a modal window does not return until that window closes, so code after
    // the click cannot reach the window; this parentless timer fires inside the modal's event loop
    // instead, every 20 ms, until a modal is active.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before `act` runs, because `act` may spin the event loop itself (QTest
            // clicks do), and a still-running timer could call `act` a second time.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(20);
}

// Fixture for each panel test: it points the program's stored settings at a freshly started
// simulated radio, opens the main window, and lets the test read the simulator's state and the
// commands it received.
class PanelControlsGui : public ::testing::Test {
protected:
    // `stored` pairs are written with the other settings before `startWindow`, so they are already
    // in place when the window opens (the tests use this for Step and TunePower). Because the
    // helper returns void, a failed ASSERT_TRUE ends only `start`, not the calling test.
    void start(sim::Model model, const char* modelName,
               std::vector<std::pair<std::string, std::string>> stored = {}) {
        sim::SimConfig config;
        config.model = model;
        run.startRadio(config);
        run.store("CommPort", run.radio().path());
        run.store("Radio", modelName);
        run.store("TxAdr", sim::toHex({run.radio().address()}));
        for (const auto& [key, value] : stored) run.store(key, value);
        run.startWindow();
        // Waits for the first full poll: frequency, mode, RF power, AF gain and noise reduction
        // must all be known, so each test acts on a panel already filled from the radio.
        ASSERT_TRUE(waitUntil([&] {
            const RadioStatus& s = run.logic().session().status();
            return s.frequencyHz && s.mode && s.level(Level::RfPower) && s.level(Level::AfGain) &&
                   s.function(RadioFunction::NoiseReduction);
        }));
    }
    template <class F>
    auto radio(F&& read) {
        // `withRadio` runs the reader against the simulator's Radio, so `read` sees `r.state()`
        // there; the lambda returns the reader's result.
        return run.radio().withRadio([&](sim::Radio& r) { return read(r.state()); });
    }
    // True once the simulator's state satisfies `check`.
    template <class F>
    bool radioReaches(F&& check) {
        return waitUntil([&] { return radio(check); });
    }
    int count(const std::string& command) {
        int n = 0;
        // Counts exact matches in the hex form of the received commands, so a command sent twice
        // counts twice; callers clear the log first to count only what follows a step.
        for (const std::string& c : receivedHex(run.radio())) n += c == command;
        return n;
    }
    GuiRun run;
};

TEST_F(PanelControlsGui, DraggingTheKnobTunesByTheStepAndMovesTheButton) {
    // Step "3" makes one knob step worth 100 Hz here: 14,195,000 becomes 14,195,100.
    start(sim::Model::IC7000, "IC-7000", {{"Step", "3"}});
    ASSERT_EQ(run.radio().frequency(), 14'195'000u);
    auto* knob = run.find<ui::PictureBox>("MainPic");
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(45, 13));
    // The press and this move at the top set the start angle, so the next move is measured from 0
    // degrees.
    dragTo(knob, QPoint(45, 13));  // the top: angle 0, no step
    dragTo(knob, QPoint(60, 15));  // 27 degrees: up
    EXPECT_TRUE(waitUntil([&] { return run.radio().frequency() == 14'195'100u; })) << run.radio().frequency();
    dragTo(knob, QPoint(70, 25));  // 52 degrees: up
    // Up at 52 degrees, then down at 27, cancel out: the frequency ends one step up, at
    // 14,195,100.
    dragTo(knob, QPoint(60, 15));  // back to 27: down
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_TRUE(waitUntil([&] { return run.logic().tuningKnob().KnobAngle() == 27; }));
    // Gives a late frequency set time to reach the simulator before the final value is checked.
    QTest::qWait(200);
    EXPECT_EQ(run.radio().frequency(), 14'195'100u);
    // The knob button's position must come from the same angle-to-point function the panel uses,
    // to within 0.01.
    const KnobPoint expected = KnobButtonCentre(27);
    EXPECT_NEAR(run.window().channelWidgets().knobButton().x(), expected.x, 0.01);
    EXPECT_NEAR(run.window().channelWidgets().knobButton().y(), expected.y, 0.01);
    // A right-button drag does nothing.
    QMouseEvent right(QEvent::MouseMove, QPointF(70, 25), QPointF(knob->mapToGlobal(QPoint(70, 25))),
                      Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(knob, &right);
    // A right-button move must send nothing: after the wait the frequency is still 14,195,100.
    QTest::qWait(200);
    EXPECT_EQ(run.radio().frequency(), 14'195'100u);
}

TEST_F(PanelControlsGui, DraggingTheAfThumbSetsTheRadiosLevelAndPollingGoesOn) {
    start(sim::Model::IC7000, "IC-7000");
    auto* thumb = run.find<ui::PictureBox>("picSlide(0)");
    ASSERT_TRUE(waitUntil([&] { return thumb->y() == 29; }));  // level 128: top 433
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    dragTo(thumb, QPoint(5, -14));  // 209 twips up: top 224, level 189
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, 5));
    // The level on the simulator must become 189, which is the value the thumb's new top maps to.
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) { return s.levels[0x01] == 189; }))
        << radio([](sim::RadioState& s) { return s.levels[0x01]; });
    // Setting a level from the panel must not stop the regular polling.
    EXPECT_TRUE(run.logic().session().pollingActive());
    // The next poll reports it: the label shows 74 %.
    EXPECT_TRUE(waitUntil([&] { return run.labelText("lblSlVal(0)") == "74"; }));
    EXPECT_EQ(thumb->y(), 15);
}

TEST_F(PanelControlsGui, RightClickOnNbOfAnIc746ProOpensThePopupThatPollsAndSetsTheNbLevel) {
    start(sim::Model::IC746PRO, "IC-746PRO");
    // Cleared so `count` sees only the polls made by the popup.
    run.radio().clearReceived();
    QTest::mouseClick(run.find<QWidget>("picNBL"), Qt::RightButton);
    auto& popup = run.window().adjustPopup();
    ASSERT_TRUE(popup.isVisible());
    // At least three NB level queries show that the popup keeps polling while it is open, rather
    // than reading the level once.
    EXPECT_TRUE(waitUntil([&] { return count("1A0572") >= 3; }));
    auto* thumb = popup.findChild<ui::PictureBox*>("picSlide");
    auto* value = popup.findChild<QLabel*>("lblValue");
    EXPECT_TRUE(waitUntil([&] { return value->text() == "NB Level: 50%"; })) << value->text().toStdString();
    EXPECT_EQ(thumb->x(), 137);  // left 2048
    EXPECT_EQ(value->x(), 0);    // at the left edge, out of the thumb's way

    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(3, 3));
    dragTo(thumb, QPoint(-30, 3));  // 449 twips to the left: left 1599, level 100
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(
        radioReaches([](sim::RadioState& s) { return s.setModeItems[72] == sim::numberToBcd(100, 2); }));
    EXPECT_TRUE(waitUntil([&] { return value->text() == "NB Level: 39%"; })) << value->text().toStdString();
    // Label x 140: the value label moves back to the middle once the thumb no longer sits there.
    EXPECT_TRUE(waitUntil([&] { return value->x() == 140; }));  // left 1600: back at the middle

    QTest::mouseClick(popup.findChild<QWidget*>("picExit"), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    // The first wait lets a poll that is already in flight finish; clearing the log afterwards and
    // waiting again proves that closing the popup stopped its polling.
    QTest::qWait(150);
    run.radio().clearReceived();
    QTest::qWait(300);
    EXPECT_EQ(count("1A0572"), 0);
}

TEST_F(PanelControlsGui, NoiseReductionTogglesOnTheRadioAndItsPictureFollows) {
    start(sim::Model::IC7000, "IC-7000");
    auto* nr = run.find<ui::PictureBox>("picNR");
    ASSERT_TRUE(waitUntil([&] { return nr->image() && nr->image()->name == "picNRoff"; }));
    QTest::mouseClick(nr, Qt::LeftButton);
    // The picture changes on the click itself, before the radio confirms.
    EXPECT_EQ(nr->image()->name, "picNRon");  // at once
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) { return s.functions[0x40] == 1; }));
    // Waiting out the double-click interval keeps the second click from being read as a
    // double-click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(nr, Qt::LeftButton);
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) { return s.functions[0x40] == 0; }));
    EXPECT_TRUE(waitUntil([&] { return nr->image()->name == "picNRoff"; }));
}

TEST_F(PanelControlsGui, TuneKeysTheRadioAtTunePowerInAmAndEscPutsItBack) {
    start(sim::Model::IC7000, "IC-7000", {{"TunePower", "50%"}});
    ASSERT_EQ(radio([](sim::RadioState& s) { return s.onAir().mode; }), 0x01);
    QTest::mouseDClick(run.find<QWidget>("imgTune"), Qt::LeftButton);
    // A TunePower of 50 % gives level 127 (half of 255, truncated) while keying, and the tune
    // switches to mode 0x02 with filter 0x02.
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) {
        return s.transmitting && s.levels[0x0A] == 127 && s.onAir().mode == 0x02 && s.onAir().filter == 0x02;
    }));
    EXPECT_TRUE(waitUntil([&] { return run.find<QWidget>("lblTXRX")->isVisibleTo(&run.window()); }));
    // Esc is seen by the window whatever control has the focus.
    QWidget* digit = run.digit(4);
    digit->setFocus();
    QTest::keyClick(digit, Qt::Key_Escape);
    // Esc restores everything: transmit off, level 255, and the mode 0x01 read at the start.
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) {
        return !s.transmitting && s.levels[0x0A] == 255 && s.onAir().mode == 0x01;
    }));
    EXPECT_FALSE(run.logic().softwareTune().TuneActive());
}

// Closing the program while a tune runs: the tune is stopped first, as Esc stops it.
class TuneAtCloseGui : public PanelControlsGui {
protected:
    void tuneThenClose(const std::function<void()>& close) {
        // No TunePower is stored here, so the level seen while keying is whatever this program and
        // model use without one.
        start(sim::Model::IC756PROIII, "IC-756PROIII");
        QTest::mouseDClick(run.find<QWidget>("imgTune"), Qt::LeftButton);
        ASSERT_TRUE(radioReaches([](sim::RadioState& s) { return s.transmitting && s.levels[0x0A] == 26; }));
        // Whatever close path runs, the radio must end up as after Esc: receiving, level 255, mode
        // 0x01.
        close();
        EXPECT_TRUE(radioReaches([](sim::RadioState& s) {
            return !s.transmitting && s.levels[0x0A] == 255 && s.onAir().mode == 0x01;
        }));
    }
};

TEST_F(TuneAtCloseGui, Exit) {
    tuneThenClose([&] { run.window().findChild<QAction*>("mnuExit")->trigger(); });
    // After the menu's Exit the main window is hidden as well.
    EXPECT_FALSE(run.window().isVisible());
}

TEST_F(TuneAtCloseGui, CloseBox) {
    tuneThenClose([&] { run.window().close(); });
}

TEST_F(PanelControlsGui, ChannelArrowSelectsTheNextChannelInMemoryMode) {
    start(sim::Model::IC7000, "IC-7000");
    // In memory mode, channel A02 is bank 1, channel 2.
    QTest::mouseClick(run.find<QWidget>("picMemPlus"), Qt::LeftButton);
    EXPECT_TRUE(radioReaches(
        [](sim::RadioState& s) { return s.memoryMode && s.channel.bank == 1 && s.channel.channel == 2; }));
    EXPECT_EQ(run.labelText("lblMemCh"), "A02");
    EXPECT_EQ(run.labelText("lblVfoMem"), "MEM");
    EXPECT_TRUE(run.find<QWidget>("lblSelMemScan")->isVisibleTo(&run.window()));
    // Each wait keeps two clicks on the same arrow from merging into a double-click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(run.find<QWidget>("picMemMin"), Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(run.find<QWidget>("picMemMin"), Qt::LeftButton);
    EXPECT_TRUE(radioReaches([](sim::RadioState& s) { return s.channel.channel == 99; }));
    EXPECT_EQ(run.labelText("lblMemCh"), "A99");
}

TEST_F(PanelControlsGui, ModeListClosedWithItsCloseButtonSetsNoModeAndADoubleClickSetsOne) {
    start(sim::Model::IC7000, "IC-7000");
    // Installed before the click, because the click blocks until the mode list is closed.
    whenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "frmMode");
        auto* list = modal->findChild<QListWidget*>("ModeList");
        EXPECT_TRUE(list->selectedItems().isEmpty());  // nothing preselected
        list->setCurrentRow(2);                        // "CW" highlighted, not chosen
        modal->close();
    });
    run.radio().clearReceived();
    QTest::mouseClick(run.find<QWidget>("picMode"), Qt::LeftButton);
    // Closing the list without choosing leaves USB on the picture.
    EXPECT_EQ(run.find<ui::PictureBox>("picMode")->image()->name, "imgUsb");
    // `rfind("06", 0) == 0` is a prefix test: any command starting with "06" would mean a mode set
    // was sent.
    for (const std::string& command : receivedHex(run.radio()))
        EXPECT_NE(command.rfind("06", 0), 0u) << "a mode was set: " << command;

    whenModalOpens([](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ModeList");
        const QPoint at = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // A single click selects row 2 and the double-click then chooses it; the radio must end in
        // mode 0x03 with filter 0x01, and the picture must show CW.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    QTest::mouseClick(run.find<QWidget>("picMode"), Qt::LeftButton);
    EXPECT_TRUE(
        radioReaches([](sim::RadioState& s) { return s.onAir().mode == 0x03 && s.onAir().filter == 0x01; }));
    EXPECT_EQ(run.find<ui::PictureBox>("picMode")->image()->name, "imgCw");
}

TEST_F(PanelControlsGui, MemoryManagerSelectsTheChannelUnlessLeftThroughExit) {
    start(sim::Model::IC7000, "IC-7000");
    // The list the memory manager opens with: the radio's own channels.
    {
        QFile list(run.folder() + "/memch.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The manager opens with memch.txt from the run folder, written here with CRLF line
        // endings and Latin-1 bytes.
        QString text = QString::fromStdString(run.radio().memoriesTextAsRead(99));
        list.write(text.replace("\n", "\r\n").toLatin1());
    }
    whenModalOpens([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "frmMemSel");
        EXPECT_EQ(modal->windowTitle(), "Memory Manager");
        // The dialog's own Exit action closes it without choosing any channel.
        modal->findChild<QAction*>("mnuExit")->trigger();
    });
    QTest::mouseClick(run.find<QWidget>("lblMemCh"), Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_FALSE(radio([](sim::RadioState& s) { return s.memoryMode; })) << "Exit selects nothing";

    // A double-click on a row goes to that channel: the panel selects it on the radio.
    whenModalOpens([](QWidget* modal) {
        auto* grid = modal->findChild<QTableView*>("Grid1");
        ASSERT_NE(grid, nullptr);
        // Row 2 of the grid is the list's second channel.
        const QPoint at = grid->visualRect(grid->model()->index(2, 1)).center();  // the list's second channel
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    // The action returns once the dialog has closed, so the selection can be read right after it.
    run.window().findChild<QAction*>("mnuMemSelCh")->trigger();
    // Three characters: the first digit is the bank and the last two are the channel, so "102"
    // means bank 1, channel 2.
    const std::string second = run.logic().memorySelection().MemChannelNumber;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(radioReaches([&](sim::RadioState& s) {
        return s.memoryMode && s.channel.bank == second[0] - '0' &&
               s.channel.channel == std::stoi(second.substr(1));
    }));
    EXPECT_EQ(run.labelText("lblVfoMem"), "MEM");
}

}  // namespace
}  // namespace veldrin::guitest
