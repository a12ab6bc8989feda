#pragma once

#include "session/StatusHub.h"

namespace veldrin {

class StatusView;

// The S-meter bar, the level sliders, the TX/RX and lock indicators, the function buttons and the
// preamp picture, following the radio status.
class StatusDisplay : public StatusListener {
public:
    explicit StatusDisplay(StatusView& view) : view_(view) {}

    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

private:
    StatusView& view_;
};

// The bar segments imgSb(0..11).
inline constexpr int SmeterSegments = 12;

// How many segments of the bar an S-meter step 0..15 lights: one per S-unit up to S9, then one
// for each 20 dB above it (S9+10, +30 and +50 light no new segment).
int LitSmeterSegments(int smeterLevel);

}  // namespace veldrin
