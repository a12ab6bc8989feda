#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "session/PanelChoices.h"
#include "session/StatusHub.h"

namespace veldrin {

// How the radio took an action the session carried out.
enum class RadioAnswer {
    Taken,     // FB, or the data asked for
    Refused,   // FA
    NoAnswer,  // nothing but the echo, or nothing at all; also when nothing could be sent
    Busy,      // not sent: it would change a memory transfer under way (a channel selected while
               // channels are written, say)
};

// The radio actions other parts ask the session for, in radio terms. The session turns each into
// catalogue commands on its own side; what the radio said comes back as a RadioAnswer and, for
// what the status holds, as status changes.
namespace action {
struct SetFrequency {
    std::uint64_t hz = 0;
};
// Mode and IF filter ("06"); without a filter the one the radio last reported stays.
struct SetMode {
    int mode = 0;
    std::optional<int> filter;
};
// The mode as the radio has it now (asked first, so no mode of before comes back) with `filter`.
struct SetModeFilter {
    int filter = 0;
};
// The same with the filter whose passband is nearest to `hz` (link/FilterWidths.h).
struct SetPassband {
    long hz = 0;
};
// The panel's filter button: "01" with the mode last reported.
struct SelectFilter {
    int filter = 0;
};
struct SetLevel {
    Level level = Level::AfGain;
    int value = 0;  // 0..255
};
struct SetFunction {
    RadioFunction function = RadioFunction::NoiseBlanker;
    bool on = false;
};
struct SetPreamp {
    int stage = 0;  // 0 off, 1 first, 2 second
};
struct SetDialLock {
    bool locked = false;
};
struct SetSplit {
    bool on = false;
};
// The panel's VFO list and double-click.
struct SelectVfo {
    VfoChoice choice = VfoChoice::VfoA;
};
// VFO A or B, MAIN or SUB, or memory mode, noted in the status once the radio took it (the radio
// does not report it).
struct ChooseVfoMem {
    VfoMemMode mode = VfoMemMode::VfoA;
};
struct SelectBank {
    int bank = 1;  // 1..5 for A..E
};
struct SelectMemory {
    int channel = 1;
};
struct SelectCallChannel {
    CallChannel channel = CallChannel::Ic7000First;
};
struct SetScan {
    bool on = false;
};
// The level popup's value, with the popup's query.
struct SetSlideLevel {
    int value = 0;
};
// Asks the radio again for a field of the status with the query the polling cycle uses for it.
struct Refresh {
    StatusField field = StatusField::Frequency;
    int index = 0;
};
}  // namespace action

using RadioAction =
    std::variant<action::SetFrequency, action::SetMode, action::SetModeFilter, action::SetPassband,
                 action::SelectFilter, action::SetLevel, action::SetFunction, action::SetPreamp,
                 action::SetDialLock, action::SetSplit, action::SelectVfo, action::ChooseVfoMem,
                 action::SelectBank, action::SelectMemory, action::SelectCallChannel, action::SetScan,
                 action::SetSlideLevel, action::Refresh>;

// True for the actions that select or scan memory channels: while channels are written or
// cleared they would change what the transfer works on, so they wait for its end as "busy".
bool ChangesMemorySelection(const RadioAction& action);

}  // namespace veldrin
