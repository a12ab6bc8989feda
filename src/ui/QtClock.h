#pragma once

#include "platform/Clock.h"

namespace veldrin::ui {

// The computer's local time.
class QtClock : public Clock {
public:
    LocalDateTime now() const override;
};

}  // namespace veldrin::ui
