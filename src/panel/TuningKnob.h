#pragma once

namespace veldrin {

struct Options;
class DialLock;
class DigitEditor;
class KnobView;
class RadioSession;

// The tuning knob MainPic: dragging its red button with the left mouse button steps the
// frequency by the tuning step, up for a clockwise movement and down for a counter-clockwise one
// (the shorter way round), at most one step per mouse movement. A double-click puts the button
// back on top and toggles the dial lock, on a radio that has one.
class TuningKnob {
public:
    struct Parts {
        DigitEditor& editor;
        const Options& options;  // TuneStep, RadioModel
        RadioSession& session;   // DialLocked
        DialLock& dialLock;
        KnobView& view;
    };
    explicit TuningKnob(Parts parts) : p_(parts) {}

    // Mouse move over MainPic: `buttonState` 1 is the left button alone; x, y in twips inside it.
    void onMouseMove(int buttonState, double xTwips, double yTwips);
    void onDoubleClick();
    // Start-up: the button at the top, no step.
    void resetKnob();

    // Steps the frequency when the button turned (and is not on top), then redraws the button.
    void KnobUpdate();

    int KnobAngle() const { return angle_; }
    int PreviousKnobAngle() const { return previous_; }

private:
    Parts p_;
    int angle_ = 0;
    int previous_ = 0;
};

}  // namespace veldrin
