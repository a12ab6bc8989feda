#pragma once

namespace veldrin {

struct Options;
class KnobView;
class ProgramSettings;

// The step label lblStep and its list frmStep: choosing 1 Hz, 10 Hz, 100 Hz or 1 kHz as the knob's
// tuning step, kept in the setting "Step".
class StepPicker {
public:
    StepPicker(Options& options, ProgramSettings& settings, KnobView& view)
        : options_(options), settings_(settings), view_(view) {}

    // Click on lblStep: frmStep opens modally; whatever closes it, the step selected then becomes
    // TuneStep and is stored; without a selection the previous step stays (and is stored again).
    void onStepLabelClick();

private:
    Options& options_;
    ProgramSettings& settings_;
    KnobView& view_;
};

// frmStep's place: 840 twips below and 6900 right of the main window's corner.
inline constexpr int StepPickerTop = 840;
inline constexpr int StepPickerLeft = 6900;

}  // namespace veldrin
