/*
 * Keeps the display faded until the radio itself replies, and picks the reason, first steps and
 * "Find radio…" offer shown while it is down. The constructor fades it under "No radio", linkDown
 * records a new reason, and retrying adds a note to that reason. The first radio reply makes the
 * display live and clears the first steps for the rest of the run.
 */
#include "panel/RadioPresence.h"

namespace veldrin {

std::vector<std::string> FirstStepsFor(const std::string& why) {
    // The reasons are the panel's own messages, bare of their padding.
    if (why == NoRadioYet)
        return {"Choose the port of the radio's CI-V cable and the radio",
                "below, then press Save/Reset. In the radio's set mode:",
                "CI-V baud rate 4800, CI-V address as in TRX addr.",
                "No radio at hand? Try:  veldrin --demo"};
    if (why == "No ComPort")
        return {"The port could not be opened; the reason is below.",
                "Permission denied? Join the group dialout:",
                "sudo usermod -aG dialout $USER, then log in again.",
                "Or choose another port below and press Save/Reset."};
    if (why == "No Transceiver")
        return {"The port is open but the radio does not answer. Check",
                "the cable, the radio's CI-V baud rate (4800) and its CI-V",
                "address (TRX addr; usually 70, 66 or 6E).", "No radio at hand? Try:  veldrin --demo"};
    if (why == "No Port or Transciever")
        return {"The port went away: check the cable and its plug.",
                "Then choose the port below and press Save/Reset."};
    // Any other reason, or a reason with its padding still on, gets no first steps.
    return {};
}

bool FindRadioHelpsWith(const std::string& why) {
    return why == NoRadioYet || why == "No ComPort" || why == "No Transceiver";
}

RadioPresence::RadioPresence(RadioPresenceView& view) : view_(view) {
    // The view is set up fully here, so it is consistent before any link event arrives.
    view_.setRadioLive(false, NoRadioYet);
    view_.setFirstSteps(FirstStepsFor(NoRadioYet));
    view_.setFindRadioOffered(true);
}

void RadioPresence::linkDown(const std::string& why) {
    live_ = false;
    why_ = why;
    view_.setRadioLive(false, why);
    // Once a radio has answered, a later drop keeps the first steps empty and only changes the
    // reason.
    if (!everLive_) view_.setFirstSteps(FirstStepsFor(why));
    view_.setFindRadioOffered(FindRadioHelpsWith(why));
}

void RadioPresence::retrying(const std::string& port) {
    // Shown only while down; it reuses the stored reason so the faded caption keeps it beside the
    // retry note.
    if (!live_) view_.setRadioLive(false, why_, "reconnecting… " + port);
}

void RadioPresence::statusChanged(const RadioStatus&, const StatusChange& change) {
    // Only the radio's own replies count: the program's commands are shown at once even on a
    // dead link.
    if (!change.fromRadio || live_) return;
    // Later replies return early above, so the view is updated once per recovery, not on every
    // reply.
    live_ = true;
    view_.setRadioLive(true, {});
    view_.setFindRadioOffered(false);
    if (!everLive_) {
        everLive_ = true;
        view_.setFirstSteps({});
    }
}

}  // namespace veldrin
