#pragma once

#include <cstddef>
#include <string>

namespace veldrin {

// What the icon in the notification area shows: the fields the notification facility takes,
// each with its flag saying whether the call carries it.
struct TrayIconRecord {
    unsigned iconId = 0;         // drawn anew at every add, 1..65535
    bool callbackValid = false;  // mouse actions on the icon are to be reported
    bool iconValid = false;      // the program's icon image is to be shown
    bool tipValid = false;       // `tip` is to be shown as the tooltip
    std::string tip;             // at most TrayTipLimit bytes
};

// The longest tooltip the notification facility carries, in bytes.
inline constexpr std::size_t TrayTipLimit = 63;

// Mouse actions on the icon, as the notification facility reports them.
enum class TrayMouseAction { Move, LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, RightDoubleClick };

class TrayMouseListener {
public:
    virtual ~TrayMouseListener() = default;
    virtual void trayMouse(TrayMouseAction action) = 0;
};

// The desktop's notification area: adds, changes and removes the program's one icon. Like the
// facility it stands for it reports no results: changing or removing an icon that is not there
// does nothing, and without a notification area nothing shows.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void add(const TrayIconRecord& record) = 0;
    // Applies the fields whose flags are set.
    virtual void modify(const TrayIconRecord& record) = 0;
    virtual void remove(const TrayIconRecord& record) = 0;
    // Who hears the mouse actions on the icon; none while null.
    virtual void setMouseListener(TrayMouseListener* listener) = 0;
};

}  // namespace veldrin
