#pragma once

namespace veldrin {

// The S-meter history window frmSmeter as the run control sees it.
class SmeterGraphSink {
public:
    virtual ~SmeterGraphSink() = default;
    // Height of the graph SmeterPic in graph units (1605 in the design).
    virtual double graphHeight() const = 0;
    // Adds one sample of bar height v (graph units).
    virtual void WriteGraph(double v) = 0;
    // Start-up loads the window, shows it and hides it again at once.
    virtual void loadShownThenHidden() = 0;
};

}  // namespace veldrin
