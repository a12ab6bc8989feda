#include "session/StatusHub.h"

#include <algorithm>

namespace veldrin {

void StatusHub::publish(const StatusChange& change) {
    // A listener may unsubscribe while it is told; walk a copy.
    const std::vector<StatusListener*> listeners = listeners_;
    for (StatusListener* listener : listeners) listener->statusChanged(status_, change);
}

void StatusHub::subscribe(StatusListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void StatusHub::unsubscribe(StatusListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

}  // namespace veldrin
