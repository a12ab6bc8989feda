#pragma once

#include <string>

namespace veldrin {

// The tuning knob MainPic and its step label.
class KnobView {
public:
    virtual ~KnobView() = default;
    virtual void setStepCaption(const std::string& text) = 0;  // lblStep
    // The red button drawn at the top (centre 675, 667.5; angle 0), as start-up leaves it.
    virtual void resetKnob() = 0;
};

}  // namespace veldrin
