#pragma once

#include <memory>
#include <string>

#include "link/CivCommand.h"

namespace veldrin {

struct Options;
struct RadioModelInfo;
class AdjustPopupView;
class PollTimer;
class RadioSession;
class TimerFactory;

// The level popup frmSlide: adjusts one secondary level (SlideItem "NB Level", "NB Width",
// "NR Level", "NF1 Level" or "NF2 Level"). While it is open its own 100 ms timer asks the session
// for the level (one query at a time, polling stopped around it) and shows the answer; dragging
// its thumb sends the level at once.
class AdjustPopup {
public:
    AdjustPopup(RadioSession& session, const Options& options, TimerFactory& timers, AdjustPopupView& view);
    ~AdjustPopup();

    // Closes an open popup, then opens a new one for `slideItem`.
    void open(const std::string& slideItem);
    // picExit, a left click on a toggle, the main window unloading. Nothing when it is closed.
    void close();
    // The window went by itself (the main window closed it): only the timer is left to stop.
    void onWindowClosed();
    bool isOpen() const { return timer_ != nullptr; }

    void onTimerTick();
    // Mouse move over the thumb: `buttonState` 1 is the left button alone; x in twips from the
    // thumb's left edge.
    void onThumbMouseMove(int buttonState, int xTwips);

    const std::string& SlideItem() const { return item_; }
    int thumbLeft() const { return left_; }

private:
    // Shows the level the radio answered with (its data as hex digits).
    void showLevel(const std::string& data);

    RadioSession& session_;
    const Options& options_;
    TimerFactory& timers_;
    AdjustPopupView& view_;
    std::unique_ptr<PollTimer> timer_;
    std::string item_;
    CivCommand query_;
    bool asking_ = false;  // a query is on its way to the radio
    int left_ = 0;
};

// The command that reads a popup level, and with four level digits appended sets it.
CivCommand SlideQueryCommandFor(const std::string& slideItem, const RadioModelInfo& model);

// Geometry in twips: the track and the thumb's travel (track width minus thumb width).
inline constexpr int AdjustTrackWidth = 4215;
inline constexpr int AdjustThumbTravel = 4080;
// frmSlide's place, from the main window's corner: just below the window as it stands with its
// setup panel hidden (4935 high), so that it covers neither the clocks nor anything else of the
// panel, and 2000 to the right, under the buttons that open it.
inline constexpr int AdjustPopupTop = 4935;
inline constexpr int AdjustPopupLeft = 2000;

}  // namespace veldrin
