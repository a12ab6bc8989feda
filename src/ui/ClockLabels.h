#pragma once

#include "control/ClockView.h"

class QLabel;
class QWidget;

namespace veldrin::ui {

// The clock labels lblTime ("Local") and lblUTC ("UTC") of the panel.
class ClockLabels : public ClockView {
public:
    explicit ClockLabels(QWidget* panel);

    void setLocalTime(const std::string& hhmm) override;
    void setUtcTime(const std::string& hhmm) override;

private:
    QLabel* lblTime_ = nullptr;
    QLabel* lblUTC_ = nullptr;
};

}  // namespace veldrin::ui
