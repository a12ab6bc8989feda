#pragma once

#include <string>

namespace veldrin {

struct RadioState;
struct Options;
class FrequencyCodes;
class StatusView;

// Works through the hex text of one read, frame by frame, and hands each known reply's data
// to its handler, which updates the radio state and the panel.
class ReplyDispatcher {
public:
    ReplyDispatcher(RadioState& radio, const Options& options, FrequencyCodes& frequency, StatusView& status);
    virtual ~ReplyDispatcher() = default;

    // Consumes `replyHex`; an unfinished frame at its end is left there.
    virtual void DispatchReplies(std::string& replyHex);

    // Handlers, public so that other parts and tests can reach them directly.
    void OnLevel(int slider, const std::string& data);
    void OnSmeter(const std::string& data);

private:
    void dispatchFrame(std::string& frame);
    void handle(int row, const std::string& data);

    RadioState& radio_;
    const Options& options_;
    FrequencyCodes& frequency_;
    StatusView& status_;
};

// The slider geometry: thumb travel in twips (track 1020 less thumb 150).
inline constexpr int SliderTravelTwips = 870;

// Thumb top for a level value 0..255: 0 at the top (255), SliderTravelTwips at the bottom (0).
int SliderThumbTop(int value);
// The percentage a slider shows for a level value: value / 2.55 to the nearest whole number.
int LevelPercent(int value);

// S-meter step for a raw reading and how many segments it lights (the bar imgSb(0..n-1)).
struct SmeterReading {
    int level = 0;        // 0..15
    int litSegments = 0;  // 0..12
};
SmeterReading SmeterFromRaw(int raw);

}  // namespace veldrin
