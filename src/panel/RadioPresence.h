#pragma once

#include <string>
#include <vector>

#include "session/StatusHub.h"

namespace veldrin {

// The words over a display that has not heard from a radio yet.
inline constexpr const char* NoRadioYet = "No radio";

// How the display shows whether a radio is there: live, or faded with the reason over it.
class RadioPresenceView {
public:
    virtual ~RadioPresenceView() = default;
    // Live: the display shows the radio as it is. Otherwise the digits and the S-meter are faded
    // under `why` ("No Transceiver", "No ComPort", ...), keeping the last values readable, and
    // `retrying`, when not empty, says what the program is doing about it.
    virtual void setRadioLive(bool live, const std::string& why, const std::string& retrying = {}) = 0;
    // What to check and do next, a few short lines, while no radio has answered since the
    // program started; empty once one has.
    virtual void setFirstSteps(const std::vector<std::string>& lines) = 0;
    // Offer "Find radio…" (the search for the radio's port, address and speed) on the display.
    virtual void setFindRadioOffered(bool offered) { (void)offered; }
};

// Whether the display offers "Find radio…" for a reason it shows: when the port or the radio
// cannot be found, not when a port that worked went away.
bool FindRadioHelpsWith(const std::string& why);

// The first steps for a reason the display shows ("No radio", "No ComPort", "No Transceiver",
// "No Port or Transciever"): the port, the radio's CI-V baud rate and address, the group
// dialout, the demonstration radio. Empty for another reason.
std::vector<std::string> FirstStepsFor(const std::string& why);

// The display never looks live without a radio behind it: it is faded from the start and
// whenever the link goes down, and comes alive with the next reply of the radio. Until a radio
// has answered once, it also tells a newcomer what to check.
class RadioPresence : public StatusListener {
public:
    explicit RadioPresence(RadioPresenceView& view);

    // The link is down (no port, no transceiver, halted); `why` in a few words.
    void linkDown(const std::string& why);
    // The program is trying the radio again on `port`.
    void retrying(const std::string& port);
    bool live() const { return live_; }

    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

private:
    RadioPresenceView& view_;
    bool live_ = false;
    bool everLive_ = false;
    std::string why_ = NoRadioYet;
};

}  // namespace veldrin
