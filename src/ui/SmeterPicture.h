#pragma once

#include <QPixmap>
#include <QWidget>

namespace veldrin::ui {

// SmeterPic: the graph of the S-meter history. What is drawn goes into a picture that the
// widget keeps, so hiding, covering or minimising the window costs no redrawing. Positions are
// in graph units (twips of the design: 8160 x 1605 for the whole picture).
class SmeterPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr double UnitsWide = 8160;
    static constexpr double UnitsHigh = 1605;

    explicit SmeterPicture(QWidget* parent);

    void erase();
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour);
    const QPixmap& picture() const { return picture_; }

signals:
    // The pointer moved over the graph to graph x.
    void pointerMoved(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace veldrin::ui
