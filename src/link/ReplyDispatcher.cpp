/*
 * Splits the hex text of a read into frames and, for each frame, tries a fixed list of reply codes
 * in order, handing the data of every match to one handler. The handlers keep values in RadioState
 * and drive the panel: frequency and mode go to FrequencyCodes, levels become slider thumb
 * positions and percentages, the S-meter reading becomes a level and lit bar segments, and on/off
 * replies show buttons and indicators. The adjust popup's level is tried last, with its code read
 * from RadioState at the time of each frame.
 */
#include "link/ReplyDispatcher.h"

#include <array>
#include <cmath>

#include "control/Options.h"
#include "link/CommandCatalogue.h"
#include "link/FrameCodec.h"
#include "link/FrequencyCodes.h"
#include "link/RadioState.h"
#include "link/StatusView.h"

namespace veldrin {

namespace {

// The replies understood, in the order they are tried on each frame. A reply matched by an
// earlier row has its prefix cut off, so later rows no longer see it.
enum Row {
    // Row values index FixedCodes, so the two orders must agree; SlideQuery stays last because its
    // code is not fixed and FixedCodes has no entry for it.
    Frequency, ModeReport, FrequencyReport, Mode, Smeter, AfLevel, RfGain, SquelchLevel, Brightness, RfPower,
    TransmitState, SquelchStatus, NoiseBlanker, NoiseReduction, AutoNotch, ManualNotch1, ManualNotch2, DialLock,
    Preamp, SlideQuery, RowCount
};

// Holds RowCount - 1 codes, one for each row from Frequency to Preamp.
constexpr std::array<const char*, RowCount - 1> FixedCodes = {
    cmd::ReadFrequency, "01", "00", cmd::ReadMode, cmd::ReadSmeter, cmd::AfLevel, cmd::RfGain, cmd::SquelchLevel,
    cmd::Brightness, cmd::RfPower, cmd::ReadTransmitState, cmd::ReadSquelchStatus, cmd::NoiseBlanker,
    cmd::NoiseReduction, cmd::AutoNotch, cmd::ManualNotch1, cmd::ManualNotch2, cmd::DialLock, cmd::Preamp};

// S-meter steps: a raw reading above `above` reaches `level`; `segment` is the bar segment lit
// from that step on (-1: the step lights no new segment).
struct SmeterStep {
    int above;
    int segment;
    int level;
};
// Ascending thresholds, so SmeterFromRaw can stop at the first one not passed. Raw 100 passes 96
// but not 108: level 7, segments 0..6 lit. Raw 150 passes 142, which lights nothing new: level 10,
// still 9 segments from the step at 127.
constexpr std::array<SmeterStep, 15> SmeterSteps = {{
    {10, 0, 1}, {31, 1, 2}, {45, 2, 3}, {53, 3, 4}, {74, 4, 5}, {86, 5, 6}, {96, 6, 7}, {108, 7, 8},
    {127, 8, 9}, {142, -1, 10}, {168, 9, 11}, {188, -1, 12}, {205, 10, 13}, {222, -1, 14}, {241, 11, 15},
}};

// The highest segment in SmeterSteps is 11, so 12 covers every reading.
constexpr int SmeterSegments = 12;

}  // namespace

// Linear from the top: 255 gives 0, 0 gives 870, and 128 gives 870 - 436.7, rounded to 433.
int SliderThumbTop(int value) {
    return static_cast<int>(std::lround(SliderTravelTwips - SliderTravelTwips * static_cast<double>(value) / 255.0));
}

// 128 / 2.55 is 50.2, shown as 50; 255 gives 100.
int LevelPercent(int value) { return static_cast<int>(std::lround(value / 2.55)); }

// A raw reading of 10 or less passes no step and keeps level 0 with no segment lit; above 241
// gives level 15 and all 12 segments.
SmeterReading SmeterFromRaw(int raw) {
    SmeterReading reading;
    for (const SmeterStep& step : SmeterSteps) {
        if (raw <= step.above) break;
        reading.level = step.level;
        if (step.segment >= 0) reading.litSegments = step.segment + 1;
    }
    return reading;
}

ReplyDispatcher::ReplyDispatcher(RadioState& radio, const Options& options, FrequencyCodes& frequency,
                                 StatusView& status)
    : radio_(radio), options_(options), frequency_(frequency), status_(status) {}

// Loops until NextFrame yields no more frames; what remains in replyHex is left there for the next
// call.
void ReplyDispatcher::DispatchReplies(std::string& replyHex) {
    while (auto frame = NextFrame(replyHex)) dispatchFrame(*frame);
}

// Each row repeats MatchReply until it fails, so a frame holding the same reply twice is handled
// twice.
void ReplyDispatcher::dispatchFrame(std::string& frame) {
    for (int row = 0; row < RowCount; ++row) {
        // Read each time: a handler may not change it, but the popup sets it between transactions.
        const std::string code = row == SlideQuery ? radio_.SlideQueryCommand : std::string(FixedCodes[row]);
        while (auto data = MatchReply(frame, options_.RadioAddress, code)) handle(row, *data);
    }
}

// Frequency rows and SlideQuery take their data even when it is empty; every other row ignores an
// empty reply.
void ReplyDispatcher::handle(int row, const std::string& data) {
    if (row == Frequency || row == FrequencyReport) {
        frequency_.DecodeFrequency(data);  // does nothing for empty data
        return;
    }
    if (row == SlideQuery) {
        radio_.SlideReplyData = data;
        return;
    }
    if (data.empty()) return;
    const long long value = NumericValue(data);
    // On means the value is exactly 1: "01" is on, while "00" and "02" are off.
    const bool on = value == 1;
    switch (row) {
    case ModeReport:
    case Mode: frequency_.ConfMode(data); break;
    case Smeter: OnSmeter(data); break;
    case AfLevel: OnLevel(0, data); break;
    case RfGain: OnLevel(3, data); break;
    case SquelchLevel: OnLevel(1, data); break;
    case Brightness: OnLevel(4, data); break;
    case RfPower:
        OnLevel(2, data);
        radio_.RfPowerData = data;
        break;
    case TransmitState:
        radio_.Transmitting = on;
        status_.setTxVisible(on);
        break;
    case SquelchStatus: status_.setSquelchOpenVisible(on); break;
    case NoiseBlanker:
        status_.setFunctionButton(FunctionButton::NBL, on);
        status_.setFunctionButton(FunctionButton::NBW, on);
        break;
    case NoiseReduction: status_.setFunctionButton(FunctionButton::NR, on); break;
    case AutoNotch: status_.setFunctionButton(FunctionButton::ANF, on); break;
    case ManualNotch1: status_.setFunctionButton(FunctionButton::MNF1, on); break;
    case ManualNotch2: status_.setFunctionButton(FunctionButton::MNF2, on); break;
    // Compares the text, not the value: only "01" locks, so "1" or "001" reads as unlocked here
    // while the other on/off rows would take them as on.
    case DialLock:
        radio_.DialLocked = data == "01";
        status_.setLockVisible(radio_.DialLocked);
        break;
    // A value outside 0..2 leaves the preamp display as it was.
    case Preamp:
        if (value >= 0 && value <= 2) status_.setPreamp(static_cast<int>(value));
        break;
    default: break;
    }
}

void ReplyDispatcher::OnLevel(int slider, const std::string& data) {
    // The value is capped at 99999 before the cast to int, so a long digit run cannot overflow.
    const int value = static_cast<int>(NumericValue(data) > 99999 ? 99999 : NumericValue(data));
    status_.setSliderThumb(slider, SliderThumbTop(value), LevelPercent(value));
}

void ReplyDispatcher::OnSmeter(const std::string& data) {
    const long long raw = NumericValue(data);
    // Capped the same way as in OnLevel; SmeterLevel then keeps the 0..15 step for the S-meter
    // history.
    radio_.SmeterRaw = static_cast<int>(raw > 99999 ? 99999 : raw);
    const SmeterReading reading = SmeterFromRaw(radio_.SmeterRaw);
    radio_.SmeterLevel = reading.level;
    for (int k = 0; k < SmeterSegments; ++k) status_.setSmeterSegmentLit(k, k < reading.litSegments);
}

}  // namespace veldrin
