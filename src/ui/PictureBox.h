#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "ui/PanelImage.h"

namespace veldrin::ui {

// A picture control of the panel: shows one source picture (or paints itself) and reports its
// mouse and key events the way the logic expects them: buttons as 1/2/4, positions in twips,
// keys as virtual-key numbers. A click and a double-click are the left button's; presses of the
// other buttons reach only mouseDown, for the controls whose right button has a meaning.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows `image`; a box repaints only when the picture really changes.
    void setImage(const PanelImage* image);
    const PanelImage* image() const { return image_; }
    // Where inside the box the picture is drawn (logical pixels); the whole box by default.
    void setImageRect(const QRectF& rect) {
        imageRect_ = rect;
        update();
    }
    // A ground colour painted under the picture; none (transparent) by default.
    void setGround(const QColor& colour) {
        ground_ = colour;
        update();
    }
    // Paints something of the box's own after the picture (the knob's button, a slider's groove).
    void setOverlay(std::function<void(QPainter&, const QRectF&)> overlay) {
        overlay_ = std::move(overlay);
        update();
    }
    // Draws a dotted focus frame while the box holds the keyboard focus.
    void setShowsFocus(bool shows) { showsFocus_ = shows; }
    // Every press is a press: the second press of a quick pair, which the window system reports
    // as a double-click, is reported as mouseDown and click like the first (for controls that
    // step on each press and have no double-click of their own).
    void setEveryPressCounts(bool counts) { everyPressCounts_ = counts; }

signals:
    void mouseDown(int button, int xTwips, int yTwips);
    void mouseMoved(int buttonState, int xTwips, int yTwips);
    void mouseUp(int button, int xTwips, int yTwips);
    void clicked();
    void doubleClicked();
    void keyDown(int virtualKey);
    void focusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const PanelImage* image_ = nullptr;
    QRectF imageRect_;
    QColor ground_;
    std::function<void(QPainter&, const QRectF&)> overlay_;
    bool showsFocus_ = false;
    bool everyPressCounts_ = false;
    bool pressedInside_ = false;
};

}  // namespace veldrin::ui
