#include "panel/RadioPresence.h"

namespace veldrin {

RadioPresence::RadioPresence(RadioPresenceView& view) : view_(view) { view_.setRadioLive(false, NoRadioYet); }

void RadioPresence::linkDown(const std::string& why) {
    live_ = false;
    why_ = why;
    view_.setRadioLive(false, why);
}

void RadioPresence::retrying(const std::string& port) {
    if (!live_) view_.setRadioLive(false, why_, "reconnecting… " + port);
}

void RadioPresence::statusChanged(const RadioStatus&, const StatusChange& change) {
    // Only the radio's own replies count: the program's commands are shown at once even on a
    // dead link.
    if (!change.fromRadio || live_) return;
    live_ = true;
    view_.setRadioLive(true, {});
}

}  // namespace veldrin
