#include "panel/TuningKnob.h"

#include "link/RadioModels.h"
#include "panel/DialLock.h"
#include "panel/DigitEditor.h"
#include "panel/KnobAngle.h"
#include "panel/KnobView.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {
constexpr int LeftButtonAlone = 1;

// The turn from one angle to the next the shorter way round, -179..180 degrees: a drag across
// the top from 10 to 350 degrees is 20 degrees counter-clockwise, not 340 clockwise.
int ShorterTurn(int from, int to) {
    int turn = (to - from) % 360;
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}
}  // namespace

void TuningKnob::onMouseMove(int buttonState, double x, double y) {
    if (p_.session.status().DialLocked || buttonState != LeftButtonAlone) return;
    const auto reading = ReadKnobPoint(x, y);
    if (!reading) return;
    angle_ = reading->angle;
    if (KnobReaches(*reading)) KnobUpdate();
}

void TuningKnob::onDoubleClick() {
    angle_ = 0;
    // A radio without a dial lock would refuse it: the double-click only puts the button on top.
    if (RadioModelFor(p_.options.RadioModel).dialLock) p_.dialLock.toggle();
    KnobUpdate();
}

void TuningKnob::resetKnob() {
    angle_ = 0;
    KnobUpdate();
}

void TuningKnob::KnobUpdate() {
    // The step is the digit of the tuning step: 1 Hz .. 1 kHz.
    p_.editor.select(p_.options.TuneStep - 1);
    // The direction is the shorter way round, so a drag across the top keeps its direction. The
    // top itself never steps: it is where a reset puts the button.
    const int turn = ShorterTurn(previous_, angle_);
    if (turn > 0 && turn < 180 && angle_ > 0) p_.editor.apply(DigitAction::step(StepDirection::Up));
    if (turn < 0 && angle_ > 0) p_.editor.apply(DigitAction::step(StepDirection::Down));
    previous_ = angle_;
    const KnobPoint button = KnobButtonCentre(angle_);
    p_.view.showKnobButton(button.x, button.y);
}

}  // namespace veldrin
