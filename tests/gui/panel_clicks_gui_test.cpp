// What the operator's buttons do on the panel, with real mouse and key events through to the
// simulator: only the left button clicks, every press of a quick pair counts, lists choose only
// on a double-click or Enter, the knob turns the shorter way round, and a radio without a dial
// lock keeps its tuning free.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include "Bcd.h"
#include "GuiTestSupport.h"
#include "panel/KnobAngle.h"
#include "ui/AdjustPopupWindow.h"
#include "ui/PanelLabel.h"
#include "ui/SmeterWindow.h"

namespace veldrin::guitest {
namespace {

// button is the button that changed, held the buttons down after the event; the global position is
// mapped from the widget's own point. sendEvent delivers at once.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Two quick presses as the window system delivers them: the second press comes as a double-click.
void doubleClick(QWidget* widget, Qt::MouseButton button, QPoint at = {}) {
    if (at.isNull()) at = widget->rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, button, button, at);
    sendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    sendMouse(widget, QEvent::MouseButtonDblClick, button, button, at);
    sendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
}

// A mouse move with only the left button held, as a drag delivers it.
void dragTo(QWidget* widget, QPoint at) {
    // No button changes in a move, so button is NoButton while held stays LeftButton.
    sendMouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
}

// Runs `act` on each modal window that opens while the watcher lives.
class ModalWatcher {
public:
    // The 10 ms poll runs only while an event loop runs, as in a modal exec. Each modal widget is
    // acted on once: it is skipped while it stays the last one seen, and QPointer turns last_ null
    // when that widget is destroyed.
    explicit ModalWatcher(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_) return;
            last_ = modal;
            act_(modal);
        });
        poll_.start(10);
    }

private:
    std::function<void(QWidget*)> act_;
    QTimer poll_;
    QPointer<QWidget> last_;
};

class PanelClicksGui : public ::testing::Test {
protected:
    // Extra settings are stored after the defaults and before the window starts. The wait needs
    // frequency, mode, AF gain and noise reduction from polling; a failed ASSERT leaves only
    // start.
    void start(sim::Model model, const char* modelName,
               std::vector<std::pair<std::string, std::string>> stored = {}) {
        sim::SimConfig config;
        config.model = model;
        run.startRadio(config);
        // With the meter at 130 the lower segments are lit and the top ones unlit, which the
        // S-meter bar test relies on.
        run.radio().setSmeter(130);  // S9: some segments lit, some not
        run.store("CommPort", run.radio().path());
        run.store("Radio", modelName);
        run.store("TxAdr", sim::toHex({run.radio().address()}));
        for (const auto& [key, value] : stored) run.store(key, value);
        run.startWindow();
        ASSERT_TRUE(waitUntil([&] {
            const RadioStatus& s = run.logic().session().status();
            return s.frequencyHz && s.mode && s.level(Level::AfGain) &&
                   s.function(RadioFunction::NoiseReduction);
        }));
    }
    template <class F>
    auto radio(F&& read) {
        // The read runs on the radio's state inside withRadio, and its result is returned.
        return run.radio().withRadio([&](sim::Radio& r) { return read(r.state()); });
    }
    std::vector<std::string> received() { return receivedHex(run.radio()); }
    int count(const std::string& command) {
        int n = 0;
        // Counts exact matches only, so a longer command with the same start does not count.
        for (const std::string& c : received()) n += c == command;
        return n;
    }
    // What the polling cycle asks, gathered over many ticks: anything else the radio receives
    // was sent by an operator's action.
    std::set<std::string> pollingCommands() {
        // Cleared first so the set holds only polling; 150 commands span many cycles, and repeats
        // fold into one set entry.
        run.radio().clearReceived();
        EXPECT_TRUE(waitUntil([&] { return received().size() >= 150; }));
        const std::vector<std::string> seen = received();
        return {seen.begin(), seen.end()};
    }
    // A left click on the AF track sends a level: once it is at the radio, every command the
    // steps before it sent is there too, since commands go out in order.
    std::vector<std::string> commandsBeforeMarker() {
        QWidget* track = run.find<QWidget>("picSlideMain(0)");
        // Clicked at y = 1, halfway along the AF track. The first 8-character command starting
        // "1401" marks where the steps of the test end.
        QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() / 2, 1));
        std::vector<std::string> before;
        EXPECT_TRUE(waitUntil([&] {
            const std::vector<std::string> all = received();
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (all[i].size() == 8 && all[i].rfind("1401", 0) == 0) {
                    // Only commands before the marker are kept; if it never arrives the list is
                    // empty, and the loops over it check nothing.
                    before.assign(all.begin(), all.begin() + static_cast<long>(i));
                    return true;
                }
            }
            return false;
        }));
        return before;
    }
    GuiRun run;
};

// Every picture and label of the panel that reacts to the mouse, with the controls whose right
// button is a feature of their own.
struct Clickable {
    QWidget* widget;
    bool rightIsItsOwn;
};

std::vector<Clickable> clickables(ui::MainWindow& window) {
    static const std::set<QString> rightOwn = {"picNBL",  "picNBW",  "picNR",
                                               "picMNF1", "picMNF2", "lblVfoMem"};
    std::vector<Clickable> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Only the panel's PictureBox and PanelLabel widgets, in the main window itself and
        // visible there; popups' own controls are left out.
        const bool clickable = qobject_cast<ui::PictureBox*>(w) || qobject_cast<ui::PanelLabel*>(w);
        if (!clickable || w->window() != &window || !w->isVisibleTo(&window)) continue;
        out.push_back({w, rightOwn.count(w->objectName()) > 0});
    }
    return out;
}

struct ModelCase {
    sim::Model model;
    const char* name;
    // A name gtest accepts, since the model names contain '-'.
    const char* testName;
};

class OtherButtonsGui : public PanelClicksGui, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(OtherButtonsGui, RightAndMiddleButtonsOnThePicturesAndLabelsSendNothingAndOpenNoList) {
    start(GetParam().model, GetParam().name);
    // Memory mode, so that the scan label is there too.
    QTest::mouseClick(run.find<QWidget>("picMemPlus"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.find<QWidget>("lblSelMemScan")->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return run.find<QWidget>("imgSb(3)")->isVisible(); }));
    // Gathered before any press, so any command later outside this set came from a press.
    const std::set<std::string> polled = pollingCommands();
    std::vector<QString> opened;
    // A list that opens is noted and closed at once, so the presses can go on.
    ModalWatcher watcher([&](QWidget* modal) {
        opened.push_back(modal->objectName());
        // The memory manager closes only through its own commands.
        if (auto* exit = modal->findChild<QAction*>("mnuExit"))
            exit->trigger();
        else
            modal->close();
    });

    const std::vector<Clickable> controls = clickables(run.window());
    std::vector<QString> pressed;
    run.radio().clearReceived();
    for (const Clickable& c : controls) {
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            // A right button that is the control's own feature is left out; the next test checks
            // it.
            if (button == Qt::RightButton && c.rightIsItsOwn) continue;
            QTest::mouseClick(c.widget, button);
            doubleClick(c.widget, button);
            // Lets the watcher's timer and queued work run between controls.
            QApplication::processEvents();
        }
        pressed.push_back(c.widget->objectName());
    }
    for (const std::string& command : commandsBeforeMarker())
        EXPECT_TRUE(polled.count(command)) << "a right or middle press sent " << command;
    // opened.front() is read only when the check fails, and then opened is not empty.
    EXPECT_TRUE(opened.empty()) << opened.front().toStdString() << " opened";
    EXPECT_FALSE(run.window().adjustPopup().isVisible());
    EXPECT_FALSE(run.window().smeterWindow().isVisible());
    EXPECT_FALSE(run.logic().session().status().DialLocked);
    // The scan did not start, so the label still offers to start it.
    EXPECT_EQ(run.labelText("lblSelMemScan"), "Start SMS");
    // Every kind of control was pressed.
    for (const char* must : {"MainPic",         "lblStep",     "picMode",   "PicFilter", "imgPamp",
                             "imgTune",         "picMemPlus",  "picMemMin", "lblMemCh",  "lblVfoMem",
                             "lblSelMemScan",   "picNBL",      "picNR",     "picMNF1",   "picANF",
                             "picSlideMain(0)", "picSlide(0)", "imgSb(0)",  "SmeterBar", "Fdis(4)"}) {
        EXPECT_TRUE(std::any_of(pressed.begin(), pressed.end(), [&](const QString& name) {
            // An indexed name matches its base: "picMode(2)" matches "picMode" because the
            // character after the base is '('; a name equal to the base matches before at() is
            // reached.
            return name == must || (name.startsWith(must) && name.at(qsizetype(std::strlen(must))) == '(');
        })) << must;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OtherButtonsGui,
                         ::testing::Values(ModelCase{sim::Model::IC7000, "IC-7000", "IC7000"},
                                           ModelCase{sim::Model::IC746PRO, "IC-746PRO", "IC746PRO"},
                                           ModelCase{sim::Model::IC756PROIII, "IC-756PROIII", "IC756PROIII"}),
                         [](const auto& info) { return std::string(info.param.testName); });

TEST_F(PanelClicksGui, TheControlsOwnRightButtonStillWorks) {
    start(sim::Model::IC7000, "IC-7000");
    // A right click on NR opens the adjust popup, and picExit on it closes it.
    QTest::mouseClick(run.find<QWidget>("picNR"), Qt::RightButton);
    EXPECT_TRUE(run.window().adjustPopup().isVisible());
    // It lies below the window, over neither the clocks nor anything else of the panel.
    EXPECT_FALSE(run.window().adjustPopup().frameGeometry().intersects(run.window().frameGeometry()));
    QTest::mouseClick(run.window().adjustPopup().findChild<QWidget*>("picExit"), Qt::LeftButton);
    EXPECT_FALSE(run.window().adjustPopup().isVisible());

    QString opened;
    ModalWatcher watcher([&](QWidget* modal) {
        opened = modal->objectName();
        modal->close();
    });
    // mouseClick returns only once the modal list is closed; the watcher closes it and keeps its
    // name.
    QTest::mouseClick(run.find<QWidget>("lblVfoMem"), Qt::RightButton);
    EXPECT_EQ(opened, "frmVfo");
}

TEST_F(PanelClicksGui, AKnobDoubleClickOnAnIc746ProLeavesTuningFree) {
    start(sim::Model::IC746PRO, "IC-746PRO", {{"Step", "3"}});
    auto* knob = run.find<ui::PictureBox>("MainPic");
    // The knob's lock must not be asked: no command starting "1650" goes out.
    doubleClick(knob, Qt::LeftButton, QPoint(45, 13));
    for (const std::string& command : commandsBeforeMarker())
        EXPECT_NE(command.rfind("1650", 0), 0u) << "the lock was asked: " << command;
    EXPECT_FALSE(run.logic().session().status().DialLocked);
    EXPECT_FALSE(run.find<QWidget>("imgLock")->isVisible());

    const std::uint64_t before = run.radio().frequency();
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(45, 13));
    dragTo(knob, QPoint(45, 13));
    // With Step 3 one step is 100 Hz here, so the frequency must rise by exactly 100.
    dragTo(knob, QPoint(60, 15));  // clockwise: up by the step
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_TRUE(waitUntil([&] { return run.radio().frequency() == before + 100; }))
        << run.radio().frequency();
}

TEST_F(PanelClicksGui, ACounterClockwiseDragAcrossTheTopStepsDownOnly) {
    start(sim::Model::IC7000, "IC-7000", {{"Step", "3"}});
    auto* knob = run.find<ui::PictureBox>("MainPic");
    // Points about 30 pixels from the centre, from 19 degrees back over the top.
    const std::vector<QPoint> path = {{55, 16}, {50, 15}, {46, 14}, {45, 14}, {44, 14}, {40, 15}, {35, 16}};
    std::vector<int> angles;
    // Pixel points are turned into twips at 15 per pixel for ReadKnobPoint; the angles run from 19
    // down through 0 to 341.
    for (QPoint p : path) angles.push_back(ReadKnobPoint(p.x() * 15.0, p.y() * 15.0)->angle);
    ASSERT_EQ(angles, (std::vector<int>{19, 10, 2, 0, 358, 350, 341}));

    QTest::mousePress(knob, Qt::LeftButton, {}, path[0]);
    dragTo(knob, path[0]);  // clockwise from the top: one step up
    // The first drag point, clockwise of the top, steps up once to 14,195,100.
    ASSERT_TRUE(waitUntil([&] { return run.radio().frequency() == 14'195'100u; })) << run.radio().frequency();
    run.radio().clearReceived();
    for (std::size_t i = 1; i < path.size(); ++i) dragTo(knob, path[i]);
    QTest::mouseRelease(knob, Qt::LeftButton, {}, path.back());
    // Five steps down (the top itself does not step), and never one up on the way.
    EXPECT_TRUE(waitUntil([&] { return run.radio().frequency() == 14'194'600u; })) << run.radio().frequency();
    std::uint64_t last = 14'195'100;
    for (const std::string& command : received()) {
        if (command.rfind("05", 0) != 0) continue;
        // Every frequency set ("05") must be below the one before: a single step up fails the
        // check.
        const sim::Bytes data = sim::fromHex(command.substr(2)).value_or(sim::Bytes{});
        const std::uint64_t hz = sim::frequencyFromBcd(data.data(), data.size()).value_or(0);
        EXPECT_LT(hz, last) << command;
        last = hz;
    }
}

TEST_F(PanelClicksGui, TwoQuickClicksOnNrSwitchItTwiceAndOnAnArrowMoveTwoChannels) {
    start(sim::Model::IC7000, "IC-7000");
    auto* nr = run.find<ui::PictureBox>("picNR");
    // Waits until the picture shows NR off, so the first switch turns it on.
    ASSERT_TRUE(waitUntil([&] { return nr->image() && nr->image()->name == "picNRoff"; }));
    run.radio().clearReceived();
    doubleClick(nr, Qt::LeftButton);
    std::vector<std::string> switches;
    EXPECT_TRUE(waitUntil([&] {
        switches.clear();
        for (const std::string& c : received())
            if (c.rfind("1640", 0) == 0 && c.size() == 6) switches.push_back(c);
        return switches.size() >= 2;
    }));
    // Both presses count: on ("164001") and then off ("164000"), in that order.
    EXPECT_EQ(switches, (std::vector<std::string>{"164001", "164000"}));
    EXPECT_TRUE(waitUntil([&] { return radio([](sim::RadioState& s) { return s.functions[0x40] == 0; }); }));

    doubleClick(run.find<QWidget>("picMemPlus"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] {
        return radio(
            [](sim::RadioState& s) { return s.memoryMode && s.channel.bank == 1 && s.channel.channel == 3; });
    }));
    // Two presses of the arrow end on bank 1, channel 3, shown as "A03".
    EXPECT_EQ(run.labelText("lblMemCh"), "A03");
}

// The lists of the panel: a highlighted entry is not a choice; Esc leaves, Enter chooses.
class PanelListsGui : public PanelClicksGui {
protected:
    // Opens a list with `open`, highlights `row` as a click does, then presses `key` in it.
    QString pickWithKey(const std::function<void()>& open, int row, Qt::Key key) {
        // Both stay empty if no modal opens. The tip is read before the key, while the list still
        // exists.
        QString name;
        QString tip;
        ModalWatcher watcher([&](QWidget* modal) {
            name = modal->objectName();
            auto* list = modal->findChild<QListWidget*>();
            if (!list) {
                modal->close();
                return;
            }
            tip = list->toolTip();
            // A single click only highlights the row; the key decides whether it is chosen.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            QTest::keyClick(list, key);
            // A list still open after the key is a failure; close it so the test goes on.
            if (modal->isVisible()) {
                ADD_FAILURE() << name.toStdString() << " stayed open";
                modal->close();
            }
        });
        open();
        // open() blocks while the list is modal, so the tip is set once it has closed.
        lastTip = tip;
        return name;
    }
    QString lastTip;
};

TEST_F(PanelListsGui, EscOnTheStepListChoosesNothingAndEnterChooses) {
    start(sim::Model::IC7000, "IC-7000", {{"Step", "2"}});
    auto open = [&] { QTest::mouseClick(run.find<QWidget>("lblStep"), Qt::LeftButton); };
    EXPECT_EQ(pickWithKey(open, 3, Qt::Key_Escape), "frmStep");
    EXPECT_EQ(lastTip, "DblClick for Step");
    // Row 3 is highlighted; Esc leaves TuneStep at 2 ("10 Hz"), and Return then makes it 4 ("1
    // KHz").
    EXPECT_EQ(run.logic().options().TuneStep, 2);
    EXPECT_EQ(run.labelText("lblStep"), "10 Hz");
    pickWithKey(open, 3, Qt::Key_Return);
    EXPECT_EQ(run.logic().options().TuneStep, 4);
    EXPECT_EQ(run.labelText("lblStep"), "1 KHz");
}

TEST_F(PanelListsGui, EscOnTheModeListChoosesNothingAndEnterChooses) {
    start(sim::Model::IC7000, "IC-7000");
    // The mode must start at 0x01, so a change to 0x03 can only come from the choice.
    ASSERT_EQ(radio([](sim::RadioState& s) { return s.onAir().mode; }), 0x01);
    auto open = [&] { QTest::mouseClick(run.find<QWidget>("picMode"), Qt::LeftButton); };
    EXPECT_EQ(pickWithKey(open, 2, Qt::Key_Escape), "frmMode");  // CW highlighted
    for (const std::string& command : commandsBeforeMarker())
        EXPECT_NE(command.rfind("06", 0), 0u) << "a mode was set: " << command;
    EXPECT_EQ(radio([](sim::RadioState& s) { return s.onAir().mode; }), 0x01);
    // Key_Enter here, Key_Return elsewhere: both keys must choose.
    pickWithKey(open, 2, Qt::Key_Enter);
    EXPECT_TRUE(waitUntil([&] { return radio([](sim::RadioState& s) { return s.onAir().mode == 0x03; }); }));
}

struct VfoListCase {
    sim::Model model;
    const char* name;
    const char* list;
    // list is the list window's object name; chosen is the VFO label's text after choosing row 1.
    const char* chosen;  // the second entry
};

class VfoListsGui : public PanelListsGui, public ::testing::WithParamInterface<VfoListCase> {};

TEST_P(VfoListsGui, EscOnTheVfoListChoosesNothingAndEnterChooses) {
    const VfoListCase& c = GetParam();
    start(c.model, c.name);
    const QString before = run.labelText("lblVfoMem");
    auto open = [&] { QTest::mouseClick(run.find<QWidget>("lblVfoMem"), Qt::RightButton); };
    EXPECT_EQ(pickWithKey(open, 1, Qt::Key_Escape), c.list);
    EXPECT_EQ(lastTip, "DblClick for VFO/MEM");
    // Esc sends no command starting "07" and leaves the label as it was.
    for (const std::string& command : commandsBeforeMarker())
        EXPECT_NE(command.rfind("07", 0), 0u) << "a VFO was chosen: " << command;
    EXPECT_EQ(run.labelText("lblVfoMem"), before);
    pickWithKey(open, 1, Qt::Key_Return);
    EXPECT_EQ(run.labelText("lblVfoMem"), c.chosen);
    // Return chooses: the label changes and the radio's active VFO becomes B.
    EXPECT_TRUE(
        waitUntil([&] { return radio([](sim::RadioState& s) { return s.activeVfo == sim::Vfo::B; }); }));
}

INSTANTIATE_TEST_SUITE_P(Models, VfoListsGui,
                         ::testing::Values(VfoListCase{sim::Model::IC7000, "IC-7000", "frmVfo", "VFOB"},
                                           VfoListCase{sim::Model::IC756PROIII, "IC-756PROIII", "frmMemVfo",
                                                       "SUB"}),
                         [](const auto& info) { return std::string(info.param.list); });

TEST_F(PanelClicksGui, TheDialLockEntrySaysWhetherTheDialIsLocked) {
    start(sim::Model::IC7000, "IC-7000");
    QAction* lock = run.window().findChild<QAction*>("mnuLock");
    // The menu text follows the lock state reported by the radio, so each trigger is waited for.
    EXPECT_EQ(lock->text(), "Dial Lock: Off");
    lock->trigger();
    EXPECT_TRUE(waitUntil([&] { return lock->text() == "Dial Lock: On"; }));
    EXPECT_TRUE(run.find<QWidget>("imgLock")->isVisible());
    lock->trigger();
    EXPECT_TRUE(waitUntil([&] { return lock->text() == "Dial Lock: Off"; }));
}

TEST_F(PanelClicksGui, AnUnlitPartOfTheSmeterBarOpensTheHistoryToo) {
    start(sim::Model::IC7000, "IC-7000");
    auto* bar = run.find<QWidget>("SmeterBar");
    auto* top = run.find<QWidget>("imgSb(11)");
    ASSERT_NE(bar, nullptr);
    // With the meter at 130, segment 11 is hidden and the bar shows through where it would be.
    ASSERT_FALSE(top->isVisible());  // S9: the +60 segment is unlit
    EXPECT_EQ(bar->toolTip(), "Click for Graphic");
    const QPoint unlit = bar->mapFrom(top->parentWidget(), top->geometry().center());
    // The bar must be the widget under that point, so the click below reaches the bar.
    EXPECT_EQ(run.window().childAt(bar->mapTo(&run.window(), unlit)), bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, unlit);
    EXPECT_TRUE(run.window().smeterWindow().isVisible());
    // A second click on the same spot closes the history again.
    QTest::mouseClick(bar, Qt::LeftButton, {}, unlit);
    EXPECT_FALSE(run.window().smeterWindow().isVisible());
}

}  // namespace
}  // namespace veldrin::guitest
