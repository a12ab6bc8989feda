#pragma once

#include <string>

#include "session/StatusHub.h"

namespace veldrin {

struct DigitModel;
struct Options;
class FrequencyView;

// The frequency digits, the mode picture and the filter indicators, following the radio status:
// every frequency the radio reports is shown (leading zeros blanked unless "Leading zeros" is
// ticked), every mode report or mode choice changes the mode picture and filter indicator.
class FrequencyDisplay : public StatusListener {
public:
    FrequencyDisplay(DigitModel& digits, const Options& options, FrequencyView& view);

    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

    // Shows a frequency given as ten decimal digits, 1 GHz digit first.
    void ConfFreqStatus(const std::string& freqScratch);
    // Shows mode data: mode byte then filter byte ("0302" is CW, filter 2).
    void ConfMode(const ModeData& mode);
    // Positions 0..3 become visible ("Leading zeros" ticked or unticked); the next frequency
    // reply blanks them again when the option is off.
    void ShowLeadingPositions();

private:
    DigitModel& digits_;
    const Options& options_;
    FrequencyView& view_;
};

// Display positions 0..3 (100 MHz down to 100 kHz) may be blanked as leading zeros.
inline constexpr int BlankablePositions = 4;

}  // namespace veldrin
