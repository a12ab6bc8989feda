// A radio whose port goes away while it is polled.
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"

namespace veldrin::guitest {
namespace {

TEST(PortLossGui, StoppedSimulatorWhilePollingNeverCrashes) {
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    run.startWindow();
    ASSERT_TRUE(waitUntil([&] { return run.shownDigits() == " 14195000"; }));
    run.radio().stop();
    // Either the device is reported gone, or it stays silent: both end polling with a message.
    ASSERT_TRUE(waitUntil([&] {
        const auto& m = run.messages();
        const bool portGone = std::any_of(m.begin(), m.end(), [&](const QString& text) {
            // The box's text, and beneath it the port and what happened to it.
            return text.startsWith("No Port or Transciever\n\n" + QString::fromStdString(run.radio().path()));
        });
        return portGone || run.labelText("lblMsg") == " No Transceiver ";
    }));
    // The display does not look live any more.
    EXPECT_TRUE(run.find<QWidget>("NoRadioOverlay")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return !run.logic().session().pollingActive(); }));
    // The panel keeps working.
    QTest::mouseClick(run.digit(4), Qt::LeftButton);
    QTest::keyClick(run.digit(4), Qt::Key_Up);
    EXPECT_TRUE(run.window().isVisible());
}

}  // namespace
}  // namespace veldrin::guitest
