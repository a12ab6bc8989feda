// "Find radio" on the real window: the search fills the setup panel, "Save/Reset" stores what it
// found, and the next start works the radio with it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "ui/NoRadioOverlay.h"

namespace veldrin::guitest {
namespace {

std::string Stored(GuiRun& run, const std::string& key) {
    QtSettingsStore stored(run.settingsPath());
    return stored.get("VELDRIN", "Properties", key);
}

TEST(FindRadioGui, FillsThePanelSaveResetStoresItAndTheNextStartUsesIt) {
    GuiRun run;
    sim::SimConfig config;
    config.model = sim::Model::IC746PRO;
    config.baud = 4800;  // paced, and deaf to any other line speed
    const std::string radio = run.startRadio(config);
    // A device that is gone and then the radio; the system's own ports stay out of the test.
    run.setFindRadioPorts({"/dev/veldrin-test-no-such-port", radio});
    run.startWindow();  // a first start: the panel is open, nothing is sent
    ASSERT_TRUE(run.logic().setupPanel().shown());
    QLabel* line = run.find<QLabel>("lblFindRadio");
    ASSERT_NE(line, nullptr);

    QTest::mouseClick(run.find<QPushButton>("cmdFindRadio"), Qt::LeftButton);
    EXPECT_FALSE(run.find<QPushButton>("cmdFindRadio")->isVisible()) << "one search at a time";
    EXPECT_TRUE(run.find<QPushButton>("cmdFindStop")->isVisible());
    ASSERT_TRUE(waitUntil([&] { return line->text().startsWith("Found"); })) << line->text().toStdString();
    EXPECT_EQ(line->text().toStdString(),
              "Found the IC-746PRO at CI-V address 66 on " + radio + ". Press \"Save/Reset\" to use it.");
    EXPECT_NE(line->toolTip().toStdString().find("/dev/veldrin-test-no-such-port: not searched"),
              std::string::npos);
    EXPECT_TRUE(run.find<QPushButton>("cmdFindRadio")->isVisible());
    EXPECT_FALSE(run.find<QPushButton>("cmdFindStop")->isVisible());
    EXPECT_EQ(run.find<QComboBox>("cmbComport")->currentText().toStdString(), radio);
    EXPECT_EQ(run.find<QComboBox>("cmbTrx")->currentText(), "IC-746PRO");
    EXPECT_EQ(run.find<QLineEdit>("txtAddr")->text(), "66");
    EXPECT_NE(Stored(run, "CommPort"), radio) << "nothing stored before Save/Reset";
    EXPECT_NE(Stored(run, "Radio"), "IC-746PRO");

    QTest::mouseClick(run.find<QPushButton>("cmdReset"), Qt::LeftButton);
    run.settleSession();
    EXPECT_EQ(Stored(run, "CommPort"), radio);
    EXPECT_EQ(Stored(run, "Radio"), "IC-746PRO");
    EXPECT_EQ(Stored(run, "TxAdr"), "66");
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 5; })) << "polled";

    // The next start: straight to the radio, the panel closed.
    run.endWindow();
    run.radio().clearReceived();
    run.startWindow();
    EXPECT_FALSE(run.logic().setupPanel().shown());
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 5; }));
    EXPECT_TRUE(run.window().windowTitle().contains("IC-746PRO")) << run.window().windowTitle().toStdString();
}

TEST(FindRadioGui, TheDisplayOffersItWhileNoRadioAnswersAndItNamesARadioAtAnotherSpeed) {
    GuiRun run;
    sim::SimConfig config;
    config.baud = 19200;
    const std::string radio = run.startRadio(config);
    run.setFindRadioPorts({radio});
    run.startWindow();
    QPushButton* offer = run.find<QPushButton>("cmdFindRadioOffer");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return offer->isVisible(); }));
    EXPECT_EQ(offer->text(), "Find radio…");
    run.window().findChild<QAction*>("mnuSetup")->trigger();  // the panel closed: the offer opens it
    QTest::mouseClick(offer, Qt::LeftButton);
    EXPECT_TRUE(run.logic().setupPanel().shown());
    QLabel* line = run.find<QLabel>("lblFindRadio");
    ASSERT_TRUE(waitUntil([&] { return line->text().startsWith("The IC-7000"); }))
        << line->text().toStdString();
    EXPECT_EQ(line->text().toStdString(), "The IC-7000 on " + radio +
                                              " answers at 19200 baud; set its CI-V baud rate to 4800 in the "
                                              "radio's set mode");
    EXPECT_NE(run.find<QComboBox>("cmbComport")->currentText().toStdString(), radio) << "not chosen";
}

}  // namespace
}  // namespace veldrin::guitest

namespace veldrin::guitest {
namespace {

TEST(FindRadioGui, TheSearchRunsBesideTheWindowAndStopEndsIt) {
    GuiRun run;
    sim::SimConfig config;
    config.echo = false;
    config.fault = sim::Fault::Silent;  // nothing on the line: the search takes its whole time
    run.setFindRadioPorts({run.startRadio(config)});
    run.startWindow();
    QLabel* line = run.find<QLabel>("lblFindRadio");
    QTest::mouseClick(run.find<QPushButton>("cmdFindRadio"), Qt::LeftButton);
    // The click came back while the search goes on, and its news keep coming meanwhile.
    EXPECT_TRUE(run.logic().findRadio().busy());
    EXPECT_TRUE(run.find<QPushButton>("cmdFindStop")->isVisible());
    ASSERT_TRUE(waitUntil([&] { return line->text().contains("at 9600 baud"); }))
        << line->text().toStdString();
    QTest::mouseClick(run.find<QPushButton>("cmdFindStop"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !run.logic().findRadio().busy(); }));
    EXPECT_EQ(line->text(), "Search stopped; no radio found so far.");
    EXPECT_TRUE(run.find<QPushButton>("cmdFindRadio")->isVisible());
}

}  // namespace
}  // namespace veldrin::guitest
