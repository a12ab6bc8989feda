#pragma once

namespace veldrin {

struct DigitModel;
struct Options;
class DigitEditor;

// The mouse wheel on the main window: in click style ("Change Freq by Click"), once a click, key
// or knob step has loaded the edit digits, each wheel turn steps the digit last acted on.
class WheelTuning {
public:
    WheelTuning(DigitModel& digits, const Options& options, DigitEditor& editor)
        : digits_(digits), options_(options), editor_(editor) {}

    // `rotation` > 0: turned forward, away from the operator (up); < 0: down.
    void onMouseWheel(int rotation);

private:
    DigitModel& digits_;
    const Options& options_;
    DigitEditor& editor_;
};

}  // namespace veldrin
