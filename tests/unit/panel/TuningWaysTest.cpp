// The digit keys, a click on a digit, the knob and the mouse wheel: each is the same step of one
// digit of the frequency (FrequencyStep), sent and shown alike.
#include <gtest/gtest.h>

#include <string>

#include "link/FrequencyData.h"
#include "panel/DigitEntry.h"
#include "panel/FrequencyStep.h"
#include "panel/TuningKnob.h"
#include "panel/WheelTuning.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

// A 100 Hz step from here carries into the 1 kHz and 10 kHz digits, or borrows through nothing.
constexpr std::uint64_t Start = 14'199'950;
constexpr int HundredHertz = 2;          // the knob's digit with the step "100 Hz"
constexpr int HundredHertzPosition = 6;  // its picture, Fdis(6)
constexpr int UpperHalf = 100, LowerHalf = 600;

enum class Way { Key, Click, Knob, Wheel };

std::string WayName(Way way) {
    switch (way) {
        case Way::Key:
            return "key";
        case Way::Click:
            return "click";
        case Way::Knob:
            return "knob";
        case Way::Wheel:
            return "wheel";
    }
    return "";
}

class TuningWaysTest : public PanelControlsFixture {
protected:
    void SetUp() override { start("IC-7000", {{"Step", "3"}}); }

    // The radio reports `hz` as its frequency.
    void radioAt(std::uint64_t hz) { radioSays("03", FrequencyData(hz)); }

    // Tunes the 100 Hz digit one step `direction` the given way; returns the frequency the step
    // started from, with what the way needs done beforehand already sent and forgotten.
    std::uint64_t tune(Way way, StepDirection direction) {
        const bool up = direction == StepDirection::Up;
        switch (way) {
            case Way::Key:
                logic->options().ChangeByClick = 0;
                radioAt(Start);
                logic->digitEntry().onDigitClick(HundredHertzPosition);
                logic->digitEntry().onDigitKeyDown(HundredHertzPosition, up ? 38 : 40);
                return Start;
            case Way::Click:
                logic->options().ChangeByClick = 1;
                radioAt(Start);
                logic->digitEntry().onDigitMouseDown(HundredHertzPosition, MouseButton::Left,
                                                     up ? UpperHalf : LowerHalf);
                return Start;
            case Way::Knob:
                logic->tuningKnob().resetKnob();
                logic->tuningKnob().onMouseMove(1, 1075, 664);  // 90 degrees
                radioAt(Start);
                logic->tuningKnob().onMouseMove(1, 1075, up ? 675 : 660);  // 91 or 89 degrees
                return Start;
            case Way::Wheel: {
                // The wheel goes on from the frequency the last action left: a click first.
                logic->options().ChangeByClick = 1;
                radioAt(Start);
                logic->digitEntry().onDigitMouseDown(HundredHertzPosition, MouseButton::Left, UpperHalf);
                sent();
                logic->wheelTuning().onMouseWheel(up ? 120 : -120);
                return FrequencyStep(Start, HundredHertz, StepDirection::Up);
            }
        }
        return 0;
    }
};

TEST_F(TuningWaysTest, EveryWayIsOneStepOfTheSameDigit) {
    for (Way way : {Way::Key, Way::Click, Way::Knob, Way::Wheel}) {
        for (StepDirection direction : {StepDirection::Up, StepDirection::Down}) {
            SCOPED_TRACE(WayName(way) + (direction == StepDirection::Up ? " up" : " down"));
            const std::uint64_t from = tune(way, direction);
            const std::uint64_t expected = FrequencyStep(from, HundredHertz, direction);
            EXPECT_EQ(sent(), Commands{"05" + FrequencyData(expected)});
            EXPECT_EQ(logic->session().status().frequencyHz, expected);
            EXPECT_EQ(logic->frequencyDisplay().shownFrequency(), expected);
            EXPECT_EQ(frequencyView.shown().substr(2), TenDigitText(expected).substr(3));
            EXPECT_EQ(logic->digitEditor().SelectedDigit(), HundredHertz);
        }
    }
}

}  // namespace
}  // namespace veldrin::test
