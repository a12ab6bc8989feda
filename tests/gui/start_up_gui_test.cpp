// Start-up paths of the main window against the simulator on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTest>

#include "GuiTestSupport.h"
#include "ui/NoRadioOverlay.h"

namespace veldrin::guitest {
namespace {

constexpr int kPanelShownTwips = 7930;
constexpr int kPanelHiddenTwips = 4935;

TEST(StartUpGui, FirstStartOpensSetupPanelAndSendsNothing) {
    GuiRun run;
    run.startRadio();
    // The port a first start names leads to the simulator, so a start that opened it and sent
    // anything would be heard.
    run.routeFirstPortToRadio();
    run.startWindow();  // empty settings store
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelShownTwips);
    EXPECT_TRUE(run.logic().setupPanel().shown());
    EXPECT_TRUE(run.find<QWidget>("frmSetup")->isVisible());
    EXPECT_FALSE(run.logic().session().pollingActive());
    QTest::qWait(300);  // a dozen polling periods: none may have sent anything
    EXPECT_TRUE(run.radio().receivedCommands().empty());
    QtSettingsStore stored(run.settingsPath());
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "CommPort"), "1");
    // The display tells a newcomer what to check and do next, after a moment without a radio.
    auto* overlay = run.find<ui::NoRadioOverlay>("NoRadioOverlay");
    ASSERT_TRUE(waitUntil([&] { return !overlay->shownFirstSteps().isEmpty(); }));
    const QString steps = overlay->shownFirstSteps().join(' ');
    for (const char* what : {"port", "Save/Reset", "4800", "TRX addr", "veldrin --demo"})
        EXPECT_TRUE(steps.contains(what)) << what << " in " << steps.toStdString();
    EXPECT_TRUE(overlay->isVisible());
}

TEST(StartUpGui, ARadioThatAnswersSoonShowsNoFirstSteps) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.startWindow();
    auto* overlay = run.find<ui::NoRadioOverlay>("NoRadioOverlay");
    ASSERT_TRUE(waitUntil([&] { return !overlay->isVisible(); }));
    EXPECT_TRUE(overlay->shownFirstSteps().isEmpty());
}

TEST(StartUpGui, NormalStartShowsTheRadiosFrequencyAndMode) {
    GuiRun run;
    run.startRadio();
    ASSERT_TRUE(run.radio().setFrequency(14'195'000));
    ASSERT_TRUE(run.radio().setMode(0x03, 0x02));  // CW, filter 2
    run.storeConfiguredRadio();
    run.startWindow();
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelHiddenTwips);
    ASSERT_TRUE(waitUntil([&] { return run.shownDigits() == " 14195000"; }))
        << run.shownDigits().toStdString();
    ui::PictureBox* mode = run.find<ui::PictureBox>("picMode");
    ASSERT_TRUE(waitUntil([&] { return mode->image() && mode->image()->name == "imgCw"; }));
    EXPECT_TRUE(waitUntil([&] { return run.find<QWidget>("PicFilter(2)")->isVisibleTo(&run.window()); }));
    EXPECT_FALSE(run.find<QWidget>("PicFilter(1)")->isVisibleTo(&run.window()));
    EXPECT_TRUE(run.window().windowTitle().startsWith("VELDRIN  (V2.3.6)  IC-7000"));
}

TEST(StartUpGui, FirstTicksPollInTheOrderOfTheCycle) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.startWindow();
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 7; }));
    const std::vector<std::string> sent = receivedHex(run.radio());
    const std::vector<std::string> expected{"04", "03", "1502", "1401", "04", "1403", "03"};
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 7), expected);
}

TEST(StartUpGui, MissingDeviceShowsNoComPortWithItsReason) {
    GuiRun run;
    run.store("CommPort", (run.folder() + "/no-such-device").toStdString());
    run.startWindow();
    EXPECT_EQ(run.labelText("lblMsg"), " No ComPort ");
    EXPECT_FALSE(run.labelText("lblPortError").isEmpty());
    auto* overlay = run.find<ui::NoRadioOverlay>("NoRadioOverlay");
    ASSERT_TRUE(waitUntil([&] { return !overlay->shownFirstSteps().isEmpty(); }));
    EXPECT_TRUE(overlay->shownFirstSteps().join(' ').contains("dialout"));
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelShownTwips);
    EXPECT_FALSE(run.logic().session().pollingActive());
    // While the message stands, "&Setup" leaves the panel open.
    run.window().findChild<QAction*>("mnuSetup")->trigger();
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelShownTwips);
}

TEST(StartUpGui, SilentRadioBringsNoTransceiverAndThePanel) {
    GuiRun run;
    sim::SimConfig config;
    config.fault = sim::Fault::Silent;
    run.startRadio(config);
    run.storeConfiguredRadio();
    run.startWindow();
    ASSERT_TRUE(waitUntil([&] { return run.labelText("lblMsg") == " No Transceiver "; }));
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelShownTwips);
    EXPECT_FALSE(run.logic().session().pollingActive());
}

// Settings and folders the program cannot use must never bring it down.
struct BadPlace {
    const char* what;
    bool garbageSettings;
    bool settingsUnwritable;
    bool dataFolderUnusable;
};

class UnusablePlaces : public ::testing::TestWithParam<BadPlace> {};

TEST_P(UnusablePlaces, StartUpCarriesOnWithDefaults) {
    const BadPlace& bad = GetParam();
    GuiRun run;
    run.startRadio();
    QString settings = run.settingsPath();
    QString data;
    if (bad.garbageSettings) {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray junk;
        for (int i = 0; i < 4096; ++i) junk.append(static_cast<char>((i * 7919) % 256));
        junk.append("\n[VELDRIN\nCommPort=\n=====\n[[[]]\n");
        file.write(junk);
    }
    // A regular file standing where a folder should be: nothing can be created below it,
    // whoever runs the test.
    QFile blocker(run.folder() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (bad.settingsUnwritable) settings = run.folder() + "/blocker/veldrin.ini";
    if (bad.dataFolderUnusable) data = run.folder() + "/blocker/data";

    run.startWindow(nullptr, settings, data);
    // Nothing stored or nothing readable: this is a first start, with the panel open.
    EXPECT_EQ(run.window().windowHeightTwips(), kPanelShownTwips);
    QTest::mouseClick(run.find<QWidget>("chkLZ"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(run.window().isVisible());
    // The option takes effect for this run whether or not it can be kept.
    EXPECT_EQ(run.logic().options().ShowLeadingZeros, 1);
    QtSettingsStore stored(settings);
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "LeadingZeros"), bad.settingsUnwritable ? "" : "1");
}

INSTANTIATE_TEST_SUITE_P(GuiRun, UnusablePlaces,
                         ::testing::Values(BadPlace{"garbage", true, false, false},
                                           BadPlace{"unwritable", false, true, false},
                                           BadPlace{"datafolder", false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(StartUpGui, UnusableDataFolderStillPolls) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    QFile blocker(run.folder() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    run.startWindow(nullptr, {}, run.folder() + "/blocker/data");
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits() == " 14195000"; }));
}

}  // namespace
}  // namespace veldrin::guitest
