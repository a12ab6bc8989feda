/*
 * Drives the level popup: open() points the session's slide query at the chosen item and starts a
 * 100 ms timer whose ticks ask for that level, one query at a time, and move the thumb and caption
 * to the answer. Dragging the thumb turns its place on the track into a level from 0 to 255 and
 * sends it at once. The popup counts as open exactly while the timer exists.
 */
#include "panel/AdjustPopup.h"

#include <algorithm>
#include <cmath>

#include "link/CommandCatalogue.h"
#include "link/NumericText.h"
#include "link/RadioModels.h"
#include "panel/AdjustPopupView.h"
#include "platform/PollTimer.h"
#include "platform/TimerFactory.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

constexpr int LeftButtonAlone = 1;
constexpr int TimerIntervalMs = 100;

// A level 0..255 as a rounded percentage: 255 gives 100, 128 gives 50.
int Percent(int level) { return static_cast<int>(std::lround(level * 0.39215686274509803)); }

}  // namespace

CivCommand SlideQueryCommandFor(const std::string& slideItem, const RadioModelInfo& model) {
    if (slideItem == "NB Level") return model.nbLevelInSetMode ? cmd::NbLevel746 : cmd::NbLevel;
    if (slideItem == "NB Width") return cmd::NbWidth;
    if (slideItem == "NR Level") return cmd::NrLevel;
    if (slideItem == "NF1 Level") return cmd::Nf1Level;
    if (slideItem == "NF2 Level") return cmd::Nf2Level;
    // An item not listed gets an empty command.
    return {};
}

AdjustPopup::AdjustPopup(RadioSession& session, const Options& options, TimerFactory& timers,
                         AdjustPopupView& view)
    : session_(session), options_(options), timers_(timers), view_(view) {}

AdjustPopup::~AdjustPopup() = default;

void AdjustPopup::open(const std::string& slideItem) {
    // Closing first stops the previous timer before the query changes.
    close();
    item_ = slideItem;
    query_ = SlideQueryCommandFor(item_, RadioModelFor(options_.RadioModel));
    session_.setSlideQuery(query_);
    left_ = 0;
    view_.openAdjustPopup({AdjustPopupTop, AdjustPopupLeft});
    // The timer comes last, because isOpen() turns true only once it exists.
    timer_ = timers_.makeTimer("frmSlide.Timer1", TimerIntervalMs, [this] { onTimerTick(); });
    timer_->start();
}

void AdjustPopup::close() {
    if (!isOpen()) return;
    onWindowClosed();
    view_.closeAdjustPopup();
}

void AdjustPopup::onWindowClosed() {
    if (timer_) timer_->stop();
    timer_.reset();
}

void AdjustPopup::onTimerTick() {
    // One query at a time: a tick while the last one is still on its way asks nothing more.
    if (!isOpen() || asking_) return;
    asking_ = true;
    session_.queryLevel(query_, [this](const std::string& data) {
        // Cleared even after a close, so a later popup's ticks are not held back; the level is
        // shown only while open.
        asking_ = false;
        if (isOpen()) showLevel(data);
    });
}

void AdjustPopup::showLevel(const std::string& data) {
    if (data.empty()) return;
    // Levels are 0..255; anything larger is only kept from overflowing.
    const int value = static_cast<int>(std::min(NumericValue(data), 99999LL));
    // The thumb moves 16 twips per level (4080 / 255): level 128 puts it at 2048, which is past 45
    // % of the 4215 track (about 1897), so the label goes to the left edge.
    left_ = static_cast<int>(std::lround(AdjustThumbTravel * static_cast<double>(value) / 255));
    view_.setAdjustThumbLeft(left_);
    // Past 45 % of the track the label moves to the left edge, out of the thumb's way.
    view_.setAdjustValueLeft(left_ > AdjustTrackWidth * 0.45 ? 1 : AdjustTrackWidth / 2);
    view_.setAdjustValueCaption(item_ + ": " + std::to_string(Percent(value)) + "%");
}

void AdjustPopup::onThumbMouseMove(int buttonState, int x) {
    if (!isOpen()) return;
    if (buttonState == LeftButtonAlone) {
        // x is measured from the thumb's left edge, so it is added to the kept position.
        left_ += x;
        // The level comes from the position kept on the track, so it stays within 0000..0255.
        const int onTrack = std::clamp(left_, 0, AdjustThumbTravel);
        // Rounds onTrack / 16 to the nearest level: 2048 gives 128, 4080 gives 255.
        const int level = static_cast<int>(std::floor(onTrack * 255.0 / AdjustThumbTravel + 0.5));
        view_.setAdjustThumbLeft(left_);
        view_.setAdjustValueCaption(item_ + ": " + std::to_string(Percent(level)) + "%");
        session_.setSlideLevel(level);
    }
    if (left_ > AdjustThumbTravel) left_ = AdjustThumbTravel;
    if (left_ < 10) left_ = 2;
    view_.setAdjustThumbLeft(left_);
}

}  // namespace veldrin
