#pragma once

#include <string>

namespace veldrin {

// The icon in the desktop's notification area, as start-up uses it.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // Shows the main window's icon with this tooltip.
    virtual void show(const std::string& tooltip) = 0;
};

}  // namespace veldrin
