#pragma once

namespace veldrin {

struct Options;
class DigitEditor;

// The mouse wheel on the main window: in click style ("Change Freq by Click"), once a click, key
// or knob step has acted on the digits, each wheel turn steps the digit last acted on.
class WheelTuning {
public:
    WheelTuning(const Options& options, DigitEditor& editor) : options_(options), editor_(editor) {}

    // `rotation` > 0: turned forward, away from the operator (up); < 0: down; 0 repeats the last
    // action.
    void onMouseWheel(int rotation);

private:
    const Options& options_;
    DigitEditor& editor_;
};

}  // namespace veldrin
