#pragma once

namespace veldrin {

// The frequency display, mode picture and filter indicators of the main window.
// Positions: 0 is the 100 MHz digit, 8 the 1 Hz digit. The digits start out showing 0.
class FrequencyView {
public:
    virtual ~FrequencyView() = default;
    virtual void setDigitImage(int position, int digit) = 0;  // Fdis(position) shows cijfer(digit)
    virtual void setDigitVisible(int position, bool visible) = 0;
    virtual void setMarkerVisible(int k, bool visible) = 0;           // shpHz(k), under position 8 - k
    virtual void setModePicture(int modeIndex) = 0;                   // 0 LSB .. 8 RTTY-R (mode byte value)
    virtual void setFilterIndicatorVisible(int k, bool visible) = 0;  // PicFilter(k), k = 1..3
};

// The logic numbers the digits by power of ten (k = 0 is the 1 Hz digit), the window its pictures
// from the left: picture position 8 - k shows digit k, and the mapping is its own inverse.
inline constexpr int PositionOfDigit(int power) { return 8 - power; }
inline constexpr int DigitAtPosition(int position) { return 8 - position; }

}  // namespace veldrin
