/*
 * Keeps each slider's thumb top in tops_ and updates it from level reports. A track click or a
 * thumb drag moves the thumb, shows it and sends the level for the new top. A drag stops polling
 * during the move and restarts it afterwards.
 */
#include "panel/LevelSliders.h"

#include <algorithm>
#include <cmath>

#include "link/CommandCatalogue.h"
#include "panel/SliderScale.h"
#include "panel/StatusView.h"
#include "session/RadioSession.h"

namespace veldrin {

namespace {

constexpr int SliderCount = 5;
constexpr int OnePixel = 15;
constexpr int LeftButtonAlone = 1;

bool isSlider(int k) { return k >= 0 && k < SliderCount; }

}  // namespace

int LevelAtThumbTop(int top) {
    top = std::clamp(top, 0, SliderTravelTwips);
    // Example: top 435 gives 255 - 127.5 + 0.5 = 128, so floor yields 128; top 0 gives 255 and top
    // 870 gives 0.
    return static_cast<int>(std::floor(255.0 - top * 255.0 / SliderTravelTwips + 0.5));
}

void LevelSliders::statusChanged(const RadioStatus& status, const StatusChange& change) {
    if (change.field != StatusField::Level || !isSlider(change.index)) return;
    if (const auto level = status.levels[static_cast<std::size_t>(change.index)])
        tops_[static_cast<std::size_t>(change.index)] = SliderThumbTop(*level);
}

void LevelSliders::moveAndSend(int k, int top) {
    tops_[static_cast<std::size_t>(k)] = top;
    view_.moveSliderThumb(k, top);
    // Slider k shows level k.
    session_.setLevel(static_cast<Level>(k), LevelAtThumbTop(top));
}

void LevelSliders::onTrackMouseDown(int k, MouseButton button, int y) {
    if (!isSlider(k) || button != MouseButton::Left) return;
    // One pixel towards the pointer; the polling timer is left alone here.
    if (y < thumbTop(k)) moveAndSend(k, thumbTop(k) - OnePixel);
    if (y > thumbTop(k)) moveAndSend(k, thumbTop(k) + OnePixel);
}

void LevelSliders::onThumbMouseMove(int k, int buttonState, int y) {
    if (!isSlider(k)) return;
    if (buttonState == LeftButtonAlone) {
        session_.stopPolling();
        // y is measured within the thumb, so the new top is the old top plus the pointer's offset.
        moveAndSend(k, thumbTop(k) + y);
    }
    // Back inside the track; near the top the thumb rests at 2, as it always has.
    int& top = tops_[static_cast<std::size_t>(k)];
    // This runs on every move, with or without a drag, and corrects the top that moveAndSend
    // stored; the level already sent came from LevelAtThumbTop's own clamp.
    if (top > SliderTravelTwips) top = SliderTravelTwips;
    if (top < 10) top = 2;
    view_.moveSliderThumb(k, top);
    session_.startPolling();
}

}  // namespace veldrin
