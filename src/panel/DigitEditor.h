#pragma once

namespace veldrin {

struct DigitModel;
struct Options;
class FrequencyView;
class RadioSession;

// The one operation that changes the frequency digit by digit and sends it: DigitEditStep.
// Digit clicks and keys, the knob and the mouse wheel prepare the digit model and call it.
class DigitEditor {
public:
    DigitEditor(DigitModel& digits, const Options& options, FrequencyView& view, RadioSession& session);

    // Applies LastKeyCode to SelectedDigit of EditDigits (loaded by the caller): Left, Right and
    // Enter move the selection and its marker; a digit key writes the digit; Up and Down step it
    // with carry. A changed frequency is redrawn and sent. Does nothing during a memory transfer
    // or with the dial locked.
    void DigitEditStep();

private:
    void moveSelection(int delta);

    DigitModel& digits_;
    const Options& options_;
    FrequencyView& view_;
    RadioSession& session_;
};

}  // namespace veldrin
