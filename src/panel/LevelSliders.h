#pragma once

#include <array>
#include <string>

#include "panel/DigitEntry.h"
#include "session/StatusHub.h"

namespace veldrin {

class RadioSession;
class StatusView;

// The five level sliders picSlideMain(0..4): a click on a track moves its thumb one pixel towards
// the pointer, dragging a thumb moves it with the pointer; either sends the level of the new thumb
// position at once. The thumbs otherwise follow the levels the radio reports.
class LevelSliders : public StatusListener {
public:
    LevelSliders(RadioSession& session, StatusView& view) : session_(session), view_(view) {}

    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

    // Mouse button down on track k, y in twips from the top of the track.
    void onTrackMouseDown(int k, MouseButton button, int yTwips);
    // Mouse move over thumb k: `buttonState` 1 is the left button alone; y in twips from the top
    // of the thumb. Polling stops while the thumb follows the pointer and starts again after
    // every movement.
    void onThumbMouseMove(int k, int buttonState, int yTwips);

    int thumbTop(int k) const { return tops_[static_cast<std::size_t>(k)]; }

private:
    void moveAndSend(int k, int top);

    RadioSession& session_;
    StatusView& view_;
    // Every thumb starts with its top at 840.
    std::array<int, 5> tops_{840, 840, 840, 840, 840};
};

// The level a thumb top stands for: 255 - top * 255 / 870, halves upwards; the top is first kept
// on the track (0..870), so the level always lies in 0..255.
int LevelAtThumbTop(int topTwips);

}  // namespace veldrin
