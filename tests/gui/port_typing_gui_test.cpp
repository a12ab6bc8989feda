// A port typed into the setup panel's port box instead of chosen from its list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "control/SetupPanelView.h"

namespace veldrin::guitest {
namespace {

class PortTypingGui : public ::testing::Test {
protected:
    // Starts the window on a stored port that cannot be opened, so the panel stays open.
    void startOnMissingPort(const std::string& storedPort) {
        simPath_ = run_.startRadio();
        run_.store("CommPort", storedPort);
        run_.store("Radio", "IC-7000");
        run_.store("TxAdr", "70");
        run_.startWindow();
        ASSERT_TRUE(waitUntil([&] { return run_.labelText("lblMsg") == " No ComPort "; }))
            << run_.labelText("lblMsg").toStdString();
        ASSERT_TRUE(run_.logic().setupPanel().shown());
        box_ = run_.find<QComboBox>("cmbComport");
        ASSERT_NE(box_, nullptr);
        ASSERT_TRUE(box_->isEditable());
    }
    // Replaces the box's text by `text` as the operator types it.
    void type(const QString& text) {
        box_->lineEdit()->selectAll();
        QTest::keyClicks(box_->lineEdit(), text);
    }
    void leaveBox() {
        // The focus really goes, as when the operator tabs away.
        box_->lineEdit()->clearFocus();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box_->lineEdit(), &out);
    }
    std::string storedPort() {
        QtSettingsStore stored(run_.settingsPath());
        return stored.get("VELDRIN", "Properties", "CommPort");
    }

    GuiRun run_;
    std::string simPath_;
    QComboBox* box_ = nullptr;
};

TEST_F(PortTypingGui, TypedPathWithEnterIsStoredAndSaveResetPollsThroughIt) {
    const std::string missing = "/dev/veldrin-no-such-port";
    startOnMissingPort(missing);
    EXPECT_EQ(box_->currentText().toStdString(), missing) << "the stored port is shown though not listed";

    type(QString::fromStdString(simPath_));
    QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(storedPort(), simPath_);
    EXPECT_EQ(box_->findText(QString::fromStdString(simPath_)), -1)
        << "typed paths are not added to the list";
    EXPECT_EQ(box_->toolTip().toStdString(), simPath_);

    QTest::mouseClick(run_.find<QPushButton>("cmdReset"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return run_.shownDigits() == " 14195000"; }))
        << run_.shownDigits().toStdString();
    EXPECT_NE(run_.labelText("lblMsg"), " No ComPort ");
    EXPECT_EQ(storedPort(), simPath_);
}

TEST_F(PortTypingGui, OnlyTextTheOperatorChangedIsTakenWhenLeavingTheBox) {
    // "250" is shown as its device path; taking the shown text as typed would store that path.
    startOnMissingPort("250");
    ASSERT_EQ(box_->currentText(), "/dev/ttyS249");
    QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
    leaveBox();
    EXPECT_EQ(storedPort(), "250") << "Enter or leaving without typing stores nothing";

    type(QString::fromStdString(simPath_));
    leaveBox();
    EXPECT_EQ(storedPort(), simPath_);
    EXPECT_EQ(box_->lineEdit()->cursorPosition(), 0) << "the closed box shows the start of the path";

    // Emptied by the operator: an empty port is never stored.
    box_->lineEdit()->selectAll();
    QTest::keyClick(box_->lineEdit(), Qt::Key_Backspace);
    leaveBox();
    EXPECT_EQ(storedPort(), simPath_);

    // The panel filled again by the program does not count as typing.
    run_.window().views().setup.setPortList({"/dev/ttyS0"}, "/dev/ttyS3");
    leaveBox();
    EXPECT_EQ(storedPort(), simPath_);
    EXPECT_EQ(box_->currentText(), "/dev/ttyS3");
}

}  // namespace
}  // namespace veldrin::guitest

namespace veldrin::guitest {
namespace {

// A settings file the program cannot write (left owned by root after a run with sudo, say; here
// below a plain file, which holds for root too): the operator is told, and the typed port still
// works for this session.
TEST(UnwritableSettingsGui, OperatorIsToldAndTheTypedPortIsPolledAfterSaveReset) {
    GuiRun run;
    const std::string simPath = run.startRadio();
    QFile blocker(run.folder() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString settings = run.folder() + "/blocker/veldrin.ini";
    run.startWindow(nullptr, settings);
    ASSERT_EQ(run.messages().size(), 1u);
    EXPECT_TRUE(run.messages()[0].contains(settings)) << run.messages()[0].toStdString();
    EXPECT_TRUE(run.messages()[0].contains("Not a directory")) << run.messages()[0].toStdString();

    QComboBox* box = run.find<QComboBox>("cmbComport");
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QString::fromStdString(simPath));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(run.find<QPushButton>("cmdReset"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() >= 3; }));
    EXPECT_FALSE(run.logic().setupPanel().shown());
    EXPECT_EQ(run.messages().size(), 1u) << "told once";
}

}  // namespace
}  // namespace veldrin::guitest
