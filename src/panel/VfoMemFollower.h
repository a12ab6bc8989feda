#pragma once

#include "session/StatusHub.h"

namespace veldrin {

class ChannelCaptions;

// Keeps the VFO/memory label lblVfoMem in line with the VFO or memory mode recorded in the
// status, so a choice made elsewhere (a network client's "V VFOB") shows on the panel as the
// panel's own choices do.
class VfoMemFollower : public StatusListener {
public:
    explicit VfoMemFollower(ChannelCaptions& captions) : captions_(captions) {}
    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

private:
    ChannelCaptions& captions_;
};

}  // namespace veldrin
