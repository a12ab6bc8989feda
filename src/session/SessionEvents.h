#pragma once

#include "link/LinkEvents.h"

namespace veldrin {

// What the radio session reports: the link's events, and polling that stopped itself because
// the link is halted. The window logic decides what the operator sees of them.
class SessionEvents : public LinkEvents {
public:
    // A polling tick found the link halted and stopped Timer1.
    virtual void pollingHalted() = 0;
};

}  // namespace veldrin
