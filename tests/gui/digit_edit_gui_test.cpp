// Editing the frequency on the digit pictures with mouse and keyboard, through to the radio.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "GuiTestSupport.h"

namespace veldrin::guitest {
namespace {

constexpr int kTenKilohertzPosition = 4;

class DigitEditGui : public ::testing::Test {
protected:
    void start(bool changeByClick, std::uint64_t hz = 14'195'000) {
        run.startRadio();
        ASSERT_TRUE(run.radio().setFrequency(hz));
        run.storeConfiguredRadio();
        run.store("DigChange", changeByClick ? "1" : "0");
        run.startWindow();
        ASSERT_TRUE(waitUntil([&] { return run.logic().session().status().frequencyHz.has_value(); }));
    }
    bool radioAt(std::uint64_t hz) {
        return waitUntil([&] { return run.radio().frequency() == hz; });
    }
    GuiRun run;
};

TEST_F(DigitEditGui, KeyboardStyleClickSelectsAndUpArrowRaisesTenKilohertz) {
    start(false);
    ui::PictureBox* digit = run.digit(kTenKilohertzPosition);
    run.radio().clearReceived();
    QTest::mouseClick(digit, Qt::LeftButton, {}, QPoint(10, 10));
    // Selecting sends nothing and shows the marker under the digit.
    EXPECT_TRUE(run.find<QWidget>("shpHz(4)")->isVisibleTo(&run.window()));
    for (const std::string& c : receivedHex(run.radio())) EXPECT_NE(c.substr(0, 2), "05") << c;
    EXPECT_TRUE(digit->hasFocus());

    QTest::keyClick(digit, Qt::Key_Up);
    EXPECT_TRUE(radioAt(14'205'000)) << run.radio().frequency();
    QTest::keyClick(digit, Qt::Key_5, Qt::KeypadModifier);  // keypad digit writes the selected digit
    EXPECT_TRUE(radioAt(14'255'000)) << run.radio().frequency();

    // Losing the focus hides the marker.
    run.find<QWidget>("txtAddr")->setFocus();
    EXPECT_TRUE(waitUntil([&] { return !run.find<QWidget>("shpHz(4)")->isVisibleTo(&run.window()); }));
}

TEST_F(DigitEditGui, ClickStyleQuickClicksEachStep) {
    start(true);
    ui::PictureBox* digit = run.digit(kTenKilohertzPosition);
    // Through the window system, which turns every second quick press into a double-click.
    QWindow* window = run.window().windowHandle();
    ASSERT_TRUE(window);
    const QPoint upperHalf = digit->mapTo(&run.window(), QPoint(digit->width() / 2, 3));
    // Six presses in three quick pairs: each second press reaches the digit as a double-click.
    for (int pair = 0; pair < 3; ++pair) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, upperHalf);
        QTest::qWait(120);
    }
    EXPECT_TRUE(radioAt(14'255'000)) << run.radio().frequency();
}

TEST_F(DigitEditGui, ClickStyleUpperHalfStepsUpLowerHalfStepsDown) {
    start(true);
    ui::PictureBox* digit = run.digit(kTenKilohertzPosition);
    const int height = digit->height();
    QTest::mouseClick(digit, Qt::LeftButton, {}, QPoint(digit->width() / 2, 3));
    EXPECT_TRUE(radioAt(14'205'000)) << run.radio().frequency();
    // Not a double-click: the window system would merge two quick clicks into one.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(digit, Qt::LeftButton, {}, QPoint(digit->width() / 2, height - 3));
    EXPECT_TRUE(radioAt(14'195'000)) << run.radio().frequency();
    // Click style shows no marker and ignores the keyboard.
    EXPECT_FALSE(run.find<QWidget>("shpHz(4)")->isVisibleTo(&run.window()));
    QTest::keyClick(digit, Qt::Key_Up);
    QTest::qWait(200);
    EXPECT_EQ(run.radio().frequency(), 14'195'000u);
}

TEST_F(DigitEditGui, LeadingZerosAreBlankedFor7074000) {
    start(false, 7'074'000);
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits() == "  7074000"; }))
        << run.shownDigits().toStdString();
    EXPECT_TRUE(run.find<QWidget>("PicDot(0)")->isVisibleTo(&run.window()));
}

TEST_F(DigitEditGui, TheDigitsReachTheLogicOnlyWhileItIsAttached) {
    start(true);
    ui::PictureBox* digit = run.digit(kTenKilohertzPosition);
    const int height = digit->height();
    run.window().attach(nullptr);
    // Had it reached the logic, this click would take the radio down to 14 185 000 Hz.
    QTest::mouseClick(digit, Qt::LeftButton, {}, QPoint(digit->width() / 2, height - 3));
    run.window().attach(&run.logic());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // So this one steps up from 14 195 000 Hz, never from 14 185 000.
    QTest::mouseClick(digit, Qt::LeftButton, {}, QPoint(digit->width() / 2, 3));
    EXPECT_TRUE(radioAt(14'205'000)) << run.radio().frequency();
}

}  // namespace
}  // namespace veldrin::guitest
