#pragma once

#include <QWidget>

namespace veldrin::ui {

// The operating display shpDisplay: the dark front panel with the cream display window, the
// S-meter scale and the program's name. Every panel control is a child drawn on top of it.
class DisplayPanel : public QWidget {
public:
    explicit DisplayPanel(QWidget* parent = nullptr);

    static constexpr int kWidthTwips = 8055;
    static constexpr int kHeightTwips = 4215;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veldrin::ui
