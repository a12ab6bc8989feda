#pragma once

#include <QWidget>
#include <map>
#include <optional>
#include <vector>

class QToolButton;

namespace veldrin::ui {

// The transport buttons of the sound windows, in a row across the control: Pause, Stop and
// Record on the recorder, Play and Stop on the player. The button of what is going on (playing,
// recording, paused) shows pressed; every button is only a command, the window's logic decides.
class TransportButtons : public QWidget {
    Q_OBJECT
public:
    enum class Button { Pause, Stop, Record, Play };

    TransportButtons(const std::vector<Button>& buttons, QWidget* parent);

    QToolButton* button(Button which) const { return buttons_.at(which); }
    // Shows `which` pressed and the others released; none for a stopped control.
    void setPressed(std::optional<Button> which);

signals:
    void clicked(veldrin::ui::TransportButtons::Button which);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<Button> order_;
    std::map<Button, QToolButton*> buttons_;
    std::optional<Button> pressed_;
};

}  // namespace veldrin::ui
