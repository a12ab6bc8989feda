#pragma once

#include <cstdint>

#include "session/StatusHub.h"

namespace veldrin {

struct Options;
class FrequencyView;

// The one painter of the frequency digits, their markers, the mode picture and the filter
// indicators: every frequency the radio reports is shown (leading zeros blanked unless "Leading
// zeros" is ticked), so is every frequency the operator tunes, and every mode report or mode
// choice changes the mode picture and filter indicator. Digits are numbered by power of ten
// (FrequencyStep.h); the pictures' positions are the view's.
class FrequencyDisplay : public StatusListener {
public:
    FrequencyDisplay(const Options& options, FrequencyView& view);

    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

    // Shows a frequency the radio reported, blanking leading zeros when the option asks.
    void ConfFreqStatus(std::uint64_t hz);
    // Shows a frequency just tuned on the panel; the leading positions keep their visibility
    // until the radio reports.
    void showTuned(std::uint64_t hz);
    // Shows mode data: mode byte then filter byte ("0302" is CW, filter 2).
    void ConfMode(const ModeData& mode);
    // Positions 0..3 become visible ("Leading zeros" ticked or unticked); the next frequency
    // reply blanks them again when the option is off.
    void ShowLeadingPositions();

    // The marker under digit `power`.
    void setMarkerVisible(int power, bool visible);
    void hideMarkers();

    // What the nine digit pictures show, in Hz: 0 when the window opens.
    std::uint64_t shownFrequency() const { return shown_; }

private:
    void showDigits(std::uint64_t hz);

    const Options& options_;
    FrequencyView& view_;
    std::uint64_t shown_ = 0;
};

// Display positions 0..3 (100 MHz down to 100 kHz) may be blanked as leading zeros.
inline constexpr int BlankablePositions = 4;

}  // namespace veldrin
