/*
 * Holds the radio status and its listeners: writers change the status through edit and then
 * publish a StatusChange, which every subscribed listener receives with the whole status.
 * CopyStatusField copies the one part of a status that a change names.
 */
#include "session/StatusHub.h"

#include <algorithm>

namespace veldrin {

void CopyStatusField(RadioStatus& to, const RadioStatus& from, StatusField field, int index) {
    // A negative index turns into a huge size_t, fails the bound check, and nothing is copied.
    const auto at = static_cast<std::size_t>(index);
    switch (field) {
        case StatusField::Frequency:
            to.frequencyHz = from.frequencyHz;
            break;
        case StatusField::Mode:
            to.mode = from.mode;
            break;
        case StatusField::Level:
            if (at < to.levels.size()) to.levels[at] = from.levels[at];
            break;
        case StatusField::Function:
            if (at < to.functions.size()) to.functions[at] = from.functions[at];
            break;
        case StatusField::Preamp:
            to.preamp = from.preamp;
            break;
        case StatusField::DialLock:
            to.DialLocked = from.DialLocked;
            break;
        case StatusField::VfoMem:
            to.vfoMem = from.vfoMem;
            break;
        case StatusField::MemoryChannel:
            to.memoryChannel = from.memoryChannel;
            break;
        // These fields have no stored value to copy here.
        case StatusField::Smeter:
        case StatusField::Transmit:
        case StatusField::SquelchOpen:
        case StatusField::SlideReply:
            break;
    }
}

void StatusHub::publish(const StatusChange& change) {
    // A listener may unsubscribe while it is told; walk a copy.
    const std::vector<StatusListener*> listeners = listeners_;
    // A listener subscribed during the walk is told only from the next change on.
    for (StatusListener* listener : listeners) listener->statusChanged(status_, change);
}

void StatusHub::subscribe(StatusListener& listener) {
    // Subscribing twice keeps one entry, so a listener is told once per publish.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void StatusHub::unsubscribe(StatusListener& listener) {
    // Unsubscribing a listener not in the list does nothing.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

}  // namespace veldrin
