#include "control/SmeterFeed.h"

#include "control/SmeterGraphSink.h"
#include "session/RadioSession.h"

namespace veldrin {

namespace {
// With no signal the history still draws a low bar, as the S-meter window expects.
constexpr double SilentSample = 70.0;
constexpr int SmeterLevels = 15;
}  // namespace

double SmeterSample(double graphHeight, int smeterLevel) {
    const double v = graphHeight * smeterLevel / SmeterLevels;
    return v == 0.0 ? SilentSample : v;
}

void SmeterFeed::onTimerSmeterTick() {
    // No samples while transmitting: the meter then shows power, not signal.
    if (session_.status().Transmitting) return;
    graph_.WriteGraph(SmeterSample(graph_.graphHeight(), session_.status().SmeterLevel));
}

}  // namespace veldrin
