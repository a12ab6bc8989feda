#pragma once

#include <string>

#include "link/Link.h"

namespace veldrin {

struct LinkState;
class StatusHub;

// Decodes every frame the radio sends us into the radio status; the parts that show the status
// follow it through the hub.
class ReplyDispatcher : public FrameListener {
public:
    ReplyDispatcher(StatusHub& status, const LinkState& link);

    void frameHeard(const CivFrame& frame) override;

private:
    void handle(int row, const std::string& data);
    void onLevel(int level, const std::string& data);
    void onSmeter(const std::string& data);
    void onFunction(int function, bool on);

    StatusHub& hub_;
    const LinkState& link_;
};

// The S-meter step 0..15 (S1 .. S9+60) of a raw reading 0..255.
int SmeterLevelFromRaw(int raw);

// A level reply's value: its decimal digits ("0128" is 128), kept inside the radio's scale 0..255.
int LevelFromData(const std::string& data);

}  // namespace veldrin
