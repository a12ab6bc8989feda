#pragma once

namespace veldrin {

struct DigitModel;
struct Options;
class DigitEditor;
class FrequencyView;

enum class MouseButton { Left, Right, Middle };

// The operator's hand on the nine frequency digits Fdis(0..8): keyboard style (a click selects a
// digit and shows its marker, keys edit it) or click style ("Change Freq by Click": the upper
// half of a digit steps it up, the lower half down). The edit itself is DigitEditStep.
class DigitEntry {
public:
    // Height of a digit picture in twips; a click above its middle steps up.
    static constexpr int DigitHeightTwips = 735;

    DigitEntry(DigitModel& digits, const Options& options, FrequencyView& view, DigitEditor& editor);

    // Positions i are 0 (100 MHz) .. 8 (1 Hz); y is measured from the top of the picture.
    void onDigitMouseDown(int i, MouseButton button, int yTwips);
    void onDigitClick(int i);
    void onDigitKeyDown(int i, int keyCode);
    void onDigitLostFocus(int i);

private:
    void hideAllMarkers();

    DigitModel& digits_;
    const Options& options_;
    FrequencyView& view_;
    DigitEditor& editor_;
};

}  // namespace veldrin
