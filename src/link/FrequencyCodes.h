#pragma once

#include <functional>
#include <string>

namespace veldrin {

struct DigitModel;
struct RadioState;
struct LinkState;
struct Options;
class FrequencyView;

// Turns the radio's frequency and mode data into the display, and edits the frequency digit
// by digit. Sends through `send`, which is the link's Send.
class FrequencyCodes {
public:
    using SendFunction = std::function<void(const std::string&)>;

    FrequencyCodes(DigitModel& digits, RadioState& radio, const LinkState& link, const Options& options,
                   FrequencyView& view, SendFunction send);

    // Frequency data of a "03" or "00" reply: five BCD bytes, least significant first.
    // Empty or zero data change nothing.
    void DecodeFrequency(const std::string& data);

    // Shows a frequency given as decimal digits, 1 GHz digit first (normally ten digits).
    void ConfFreqStatus(const std::string& freqScratch);

    // Mode data: mode byte then filter byte as four hex characters ("0302" is CW, filter 2).
    void ConfMode(const std::string& modeData);

    // Applies LastKeyCode to the digit model (EditDigits loaded by the caller), redraws and sends
    // "05" with the new frequency. Does nothing during a memory read or with the dial locked.
    void DigitEditStep();

    void setSend(SendFunction send) { send_ = std::move(send); }

private:
    void moveSelection(int delta);

    DigitModel& digits_;
    RadioState& radio_;
    const LinkState& link_;
    const Options& options_;
    FrequencyView& view_;
    SendFunction send_;
};

// The five BCD bytes of frequency data as decimal digits, most significant first
// (0050191400 gives 0014195000). Missing pieces add nothing.
std::string FrequencyDigitsFromData(const std::string& data);

}  // namespace veldrin
