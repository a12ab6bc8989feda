#pragma once

#include <string>

namespace veldrin {

// The clock labels of the panel.
class ClockView {
public:
    virtual ~ClockView() = default;
    virtual void setLocalTime(const std::string& hhmm) = 0;  // lblTime
    virtual void setUtcTime(const std::string& hhmm) = 0;    // lblUTC
};

}  // namespace veldrin
