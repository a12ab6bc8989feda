#include "ui/NoRadioOverlay.h"

#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

#include <QPainter>

namespace veldrin::ui {

NoRadioOverlay::NoRadioOverlay(QWidget* panel) : QWidget(panel) {
    setObjectName("NoRadioOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(twipRect(layout::kLcdX, layout::kLcdY, layout::kLcdW, layout::kLcdH));
}

void NoRadioOverlay::setRadioLive(bool live, const std::string& why) {
    why_ = QString::fromStdString(why);
    setVisible(!live);
    if (!live) {
        raise();
        update();
    }
}

void NoRadioOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor wash = look::kCream;
    wash.setAlpha(190);
    p.fillRect(rect(), wash);
    if (why_.isEmpty()) return;
    // The reason sits low in the window, over the S-meter row, leaving the faded digits readable.
    const QFont font = look::font(13, true);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(why_) + 24;
    const QRect badge(rect().center().x() - width / 2, rect().height() - metrics.height() - 20, width,
                      metrics.height() + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30, 230));
    p.drawRoundedRect(badge, 4, 4);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, why_);
}

}  // namespace veldrin::ui
