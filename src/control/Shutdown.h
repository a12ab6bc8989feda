#pragma once

namespace veldrin {

class MainFrameView;
class PollTimer;
class RadioSession;
class SoftwareTune;

// "&Exit" (mnuExit) and "Close" (mnuClose), and the unloading of the main window.
class Shutdown {
public:
    Shutdown(RadioSession& session, PollTimer& timer2, MainFrameView& frame, SoftwareTune& tune)
        : session_(session), timer2_(timer2), frame_(frame), tune_(tune) {}

    // Stops a running tune, closes the port, stops Timer1 and Timer2 and closes the main window,
    // whose closing then calls onUnload.
    void onExit();
    // The main window closes by any means (also its close box): a running tune is stopped while
    // the port is still there, and the other windows go with it.
    void onUnload();

private:
    RadioSession& session_;
    PollTimer& timer2_;
    MainFrameView& frame_;
    SoftwareTune& tune_;
};

}  // namespace veldrin
