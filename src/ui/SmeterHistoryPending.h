#pragma once

#include <vector>

#include "control/SmeterGraphSink.h"

namespace veldrin::ui {

// Stands in for the S-meter history window frmSmeter until that window exists: it keeps the
// samples it is given (so they can be checked) and shows nothing.
class SmeterHistoryPending : public SmeterGraphSink {
public:
    double graphHeight() const override { return 1605; }
    void WriteGraph(double v) override { samples_.push_back(v); }
    void loadShownThenHidden() override {}
    const std::vector<double>& samples() const { return samples_; }

private:
    std::vector<double> samples_;
};

}  // namespace veldrin::ui
