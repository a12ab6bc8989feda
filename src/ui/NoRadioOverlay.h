#pragma once

#include "panel/RadioPresence.h"

#include <QWidget>

namespace veldrin::ui {

// Lies over the display window (digits, mode, S-meter): while no radio answers it fades them under
// a wash of the display's own colour and names why, so a dead display never looks live. Clicks go
// through it to the controls below.
class NoRadioOverlay : public QWidget, public RadioPresenceView {
public:
    explicit NoRadioOverlay(QWidget* panel);

    void setRadioLive(bool live, const std::string& why) override;
    const QString& reason() const { return why_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString why_;
};

}  // namespace veldrin::ui
