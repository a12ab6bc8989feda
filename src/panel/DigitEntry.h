#pragma once

namespace veldrin {

struct Options;
class DigitEditor;
class FrequencyDisplay;

enum class MouseButton { Left, Right, Middle };

// The operator's hand on the nine frequency digits Fdis(0..8): keyboard style (a click selects a
// digit and shows its marker, keys edit it) or click style ("Change Freq by Click": the upper
// half of a digit steps it up, the lower half down). The edit itself is the DigitEditor's.
class DigitEntry {
public:
    // Height of a digit picture in twips; a click above its middle steps up.
    static constexpr int DigitHeightTwips = 735;

    DigitEntry(const Options& options, FrequencyDisplay& display, DigitEditor& editor);

    // Positions i are the pictures' (0 the 100 MHz digit .. 8 the 1 Hz digit); y is measured from
    // the top of the picture.
    void onDigitMouseDown(int i, MouseButton button, int yTwips);
    void onDigitClick(int i);
    void onDigitKeyDown(int i, int keyCode);
    void onDigitLostFocus(int i);

private:
    const Options& options_;
    FrequencyDisplay& display_;
    DigitEditor& editor_;
};

}  // namespace veldrin
