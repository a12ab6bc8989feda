// The setup panel's restart and the clocks, on the real window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"

namespace veldrin::guitest {
namespace {

// Ten or more received commands mean polling has moved past slot 1 of its cycles, so a restart at
// the first slot can be told apart from polling that simply carried on.
TEST(SetupGui, SaveResetRestartsPollingFromTheFirstSlot) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.startWindow();
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 10; }));
    run.window().findChild<QAction*>("mnuSetup")->trigger();
    ASSERT_TRUE(run.logic().setupPanel().shown());

    // Emptying the log here means the first four commands checked below are the ones sent after
    // the reset, not leftovers of the earlier cycle.
    run.radio().clearReceived();
    QTest::mouseClick(run.find<QPushButton>("cmdReset"), Qt::LeftButton);
    EXPECT_FALSE(run.logic().setupPanel().shown());
    EXPECT_EQ(run.labelText("lblMsg"), " ");
    // The counters start again at slot 1 of both cycles.
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 4; }));
    const std::vector<std::string> sent = receivedHex(run.radio());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"04", "03", "1502", "1401"}));
}

TEST(SetupGui, ChoosingAModelStoresItsAddressAtOnce) {
    GuiRun run;
    run.startRadio();
    run.startWindow();  // first start: the panel is open
    QComboBox* model = run.find<QComboBox>("cmbTrx");
    model->setCurrentIndex(model->findText("IC-756PROIII"));
    // Qt emits activated only on user interaction, not on setCurrentIndex, so the test emits it
    // itself to reach the handler that fills txtAddr and stores the choice.
    emit model->activated(model->currentIndex());
    EXPECT_EQ(run.find<QLineEdit>("txtAddr")->text(), "6E");
    // A fresh store read from the settings file shows that the address and model were written as
    // soon as the model was chosen.
    QtSettingsStore stored(run.settingsPath());
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "TxAdr"), "6E");
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "Radio"), "IC-756PROIII");
}

TEST(ClockGui, UtcOffsetMinusHalfAnHourWrapsAroundMidnight) {
    GuiRun run;
    run.store("UTC", "-0.5");
    // Local 00:10 with a UTC offset of -0.5 hours gives 23:40 of the day before, so lblUTC has to
    // wrap back past midnight.
    const FixedClock clock(LocalDateTime{2024, 3, 1, 0, 10, 0});
    run.startWindow(&clock);
    EXPECT_TRUE(waitUntil([&] { return run.labelText("lblUTC") == "23:40"; }))
        << run.labelText("lblUTC").toStdString();
    EXPECT_EQ(run.labelText("lblTime"), "00:10");
    EXPECT_TRUE(run.assembly().timer2().isActive());
    EXPECT_TRUE(run.assembly().timerSmeter().isActive());
}

}  // namespace
}  // namespace veldrin::guitest
