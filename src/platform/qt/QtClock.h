#pragma once

#include "platform/Clock.h"

namespace veldrin {

// The computer's local time.
class QtClock : public Clock {
public:
    LocalDateTime now() const override;
};

}  // namespace veldrin
