#pragma once

#include <QColor>
#include <QWidget>

namespace veldrin::ui {

// A filled shape of the panel (digit markers, the TX and RX indicators).
class ShapeBox : public QWidget {
public:
    ShapeBox(const QColor& fill, double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    double radius_;
};

}  // namespace veldrin::ui
