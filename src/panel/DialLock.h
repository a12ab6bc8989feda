#pragma once

namespace veldrin {

class RadioSession;

// The radio's dial lock: the menu entry "Dial Lock" (mnuLock) and the knob's double-click. The
// lock picture imgLock follows the status, which the session updates at once and every "1650"
// reply corrects.
class DialLock {
public:
    explicit DialLock(RadioSession& session) : session_(session) {}

    // Locks the dial when it is unlocked ("165001"), unlocks it otherwise ("165000").
    void toggle();

private:
    RadioSession& session_;
};

}  // namespace veldrin
