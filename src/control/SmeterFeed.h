#pragma once

namespace veldrin {

class RadioSession;
class SmeterGraphSink;

// TimerSmeter (1 s): hands the S-meter history one sample of the last S-meter reply.
class SmeterFeed {
public:
    SmeterFeed(const RadioSession& session, SmeterGraphSink& graph) : session_(session), graph_(graph) {}

    void onTimerSmeterTick();

private:
    const RadioSession& session_;
    SmeterGraphSink& graph_;
};

// The value the S-meter history receives for a level 0..15: graph height x level / 15, and 70
// for level 0 so that even silence leaves a visible trace.
double SmeterSample(double graphHeight, int smeterLevel);

}  // namespace veldrin
