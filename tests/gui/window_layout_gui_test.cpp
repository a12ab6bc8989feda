// Places, captions and menus of the main window as the panel design fixes them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "GuiTestSupport.h"

namespace veldrin::guitest {
namespace {

// Position and size of one named control, all four numbers in twips as the panel design gives
// them.
struct Place {
    const char* name;
    int x, y, w, h;  // twips
};

// A sample across the panel: each kind of control at the place its design gives.
constexpr Place kPlaces[] = {
    {"shpDisplay", 0, 0, 8055, 4215},      {"frmSetup", 0, 4200, 8055, 2895},
    {"Fdis(0)", 960, 840, 495, 735},       {"Fdis(8)", 5280, 840, 495, 735},
    {"PicDot(1)", 4080, 1320, 255, 255},   {"shpHz(0)", 5280, 1560, 495, 135},
    {"shpHz(8)", 960, 1560, 495, 135},     {"picMode", 720, 360, 480, 480},
    {"PicFilter(3)", 3240, 120, 480, 480}, {"imgSb(0)", 1320, 1800, 300, 210},
    {"imgSb(11)", 5280, 1800, 300, 210},   {"picSlideMain(4)", 7800, 2760, 135, 1020},
    {"lblSlVal(0)", 120, 3840, 315, 225},  {"picNBW", 2520, 2800, 540, 540},
    {"imgPamp", 120, 1560, 480, 480},      {"imgTune", 6930, 2280, 720, 720},
    {"MainPic", 6650, 840, 1350, 1335},    {"lblMemCh", 6000, 2160, 645, 330},
    {"picMemPlus", 6600, 2160, 240, 240},  {"imgLock", 7080, 250, 480, 480},
};

TEST(WindowLayoutGui, ControlsSitWhereThePanelDesignPutsThem) {
    GuiRun run;
    run.startWindow();
    for (const Place& p : kPlaces) {
        QWidget* w = run.find<QWidget>(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        // Twips become pixels by integer division by 15 (1440 twips per inch at 96 pixels per
        // inch), so shpDisplay's 8055 x 4215 twips is expected as 537 x 281 pixels.
        const QRect expected(QPoint(p.x / 15, p.y / 15), QSize(p.w / 15, p.h / 15));
        const QRect actual = w->geometry();
        // Twips round to whole pixels: allow one pixel either way.
        EXPECT_LE(std::abs(actual.x() - expected.x()), 1) << p.name;
        EXPECT_LE(std::abs(actual.y() - expected.y()), 1) << p.name;
        EXPECT_LE(std::abs(actual.width() - expected.width()), 1) << p.name;
        EXPECT_LE(std::abs(actual.height() - expected.height()), 1) << p.name;
    }
    // Besides places, checks nesting: each numbered slider picture lives inside the main slider
    // box with the same index, and lblStep inside MainPic.
    EXPECT_EQ(run.find<QWidget>("picSlide(2)")->parentWidget()->objectName(), "picSlideMain(2)");
    EXPECT_EQ(run.find<QWidget>("lblStep")->parentWidget()->objectName(), "MainPic");
    EXPECT_EQ(run.find<QWidget>("picSlideMain(1)")->toolTip(), "Squelch");
    EXPECT_EQ(run.find<QWidget>("imgSb(5)")->toolTip(), "Click for Graphic");
    // The UTC label shows "00:00" right after the window starts.
    EXPECT_EQ(run.labelText("lblUTC"), "00:00");
}

TEST(WindowLayoutGui, MenuBarHoldsTheEntriesInOrder) {
    GuiRun run;
    run.startWindow();
    QStringList names;
    QStringList captions;
    // Walks the bar's top-level actions in bar order, so the two lists below check order as well
    // as content.
    for (QAction* a : run.window().menuBar()->actions()) {
        names << a->objectName();
        captions << a->text();
    }
    EXPECT_EQ(names, (QStringList{"mnuSetup", "mnuMemSelCh", "mnuLock", "mnuAudio", "mnuSmGraphic", "mnuInfo",
                                  "mnuExit"}));
    // The ampersands mark Qt access keys, so "&Setup" shows as Setup with S as its keyboard
    // shortcut; the lock entry carries its current state in its caption.
    EXPECT_EQ(captions, (QStringList{"&Setup", "&Memory Manager", "Dial Lock: Off", "Audio", "SmeterGraphic",
                                     "&Info", "&Exit"}));
    // The Audio submenu is found by object name and its three entries are checked in order.
    QMenu* audio = run.find<QMenu>("mnuAudio");
    ASSERT_NE(audio, nullptr);
    QStringList sub;
    for (QAction* a : audio->actions()) sub << a->objectName();
    EXPECT_EQ(sub, (QStringList{"mnuRecAudio", "mnuPlayAudio", "mnuPlayWSP"}));
}

// The radio is started and a configured radio stored before the window opens.
TEST(WindowLayoutGui, SetupMenuShowsAndHidesThePanel) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.startWindow();
    // Height with the setup panel hidden, the baseline for both triggers below.
    const int hidden = run.window().height();
    QAction* setup = run.window().findChild<QAction*>("mnuSetup");
    setup->trigger();
    // Shown, the window is 7930 twips high; against 4935 hidden that is 2995 twips, about 199
    // pixels, so the pixel check on the next line asks for more than 180 to leave room for
    // rounding.
    EXPECT_EQ(run.window().windowHeightTwips(), 7930);
    EXPECT_GT(run.window().height(), hidden + 180);  // the frame below the display is now in view
    setup->trigger();
    // A second trigger toggles back to exactly the hidden height in both twips and pixels.
    EXPECT_EQ(run.window().windowHeightTwips(), 4935);
    EXPECT_EQ(run.window().height(), hidden);
}

}  // namespace
}  // namespace veldrin::guitest
