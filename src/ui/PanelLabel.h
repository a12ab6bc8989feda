#pragma once

#include <QLabel>

namespace veldrin::ui {

// A caption of the panel that reports clicks the way the logic wants them: presses with their
// button (1 left, 2 right, 4 middle), clicks and double-clicks of the left button only.
class PanelLabel : public QLabel {
    Q_OBJECT
public:
    explicit PanelLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void mouseDown(int button);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace veldrin::ui
