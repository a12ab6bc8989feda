#include "panel/TuningKnob.h"

#include "panel/DialLock.h"
#include "panel/DigitEditor.h"
#include "panel/DigitModel.h"
#include "panel/KeyCodes.h"
#include "panel/KnobAngle.h"
#include "panel/KnobView.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {
constexpr int LeftButtonAlone = 1;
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
    p_.dialLock.toggle();
    KnobUpdate();
}

void TuningKnob::resetKnob() {
    angle_ = 0;
    KnobUpdate();
}

void TuningKnob::KnobUpdate() {
    p_.digits.SelectedDigit = p_.options.TuneStep - 1;
    // A plain compare: passing through the top (359 -> 0 -> 1) is not recognised.
    int keyCode = 0;
    if (previous_ < angle_ && angle_ > 0) keyCode = key::Up;
    if (angle_ < previous_ && angle_ > 0) keyCode = key::Down;
    if (keyCode != 0 && LoadEditDigits(p_.digits)) {
        p_.digits.LastKeyCode = keyCode;
        p_.editor.DigitEditStep();
    }
    previous_ = angle_;
    const KnobPoint button = KnobButtonCentre(angle_);
    p_.view.showKnobButton(button.x, button.y);
}

}  // namespace veldrin
