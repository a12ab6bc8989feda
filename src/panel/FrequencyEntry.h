#pragma once

#include <string>

namespace veldrin {

struct PickerResults;

// The three boxes of frmInvulFreq.
enum class FreqBox { Mhz, Khz, Hz };

class FrequencyEntryView {
public:
    virtual ~FrequencyEntryView() = default;
    virtual std::string boxText(FreqBox box) const = 0;
    virtual void setBoxText(FreqBox box, const std::string& text) = 0;
    virtual void focusBox(FreqBox box) = 0;
    // "Only Numbers", OK button, the program's title.
    virtual void messageBox(const std::string& text) = 0;
    virtual void closeWindow() = 0;
};

// The frequency entry frmInvulFreq: MHz, kHz and Hz boxes filled from FreqToEdit, and
// EnteredFreq when it closes. One object per showing.
class FrequencyEntry {
public:
    FrequencyEntry(PickerResults& results, FrequencyEntryView& view) : results_(results), view_(view) {}

    void onOpen();
    // After every change of a box's text.
    void onBoxChanged(FreqBox box);
    // A key pressed in a box, before the box takes it; 13 is Enter.
    void onKeyPress(FreqBox box, int keyAscii);
    // Whichever way the window closes.
    void onClose();

private:
    void fillFromFreqToEdit();

    PickerResults& results_;
    FrequencyEntryView& view_;
    bool filling_ = false;
};

inline constexpr const char* OnlyNumbersMessage = "Only Numbers";

}  // namespace veldrin
