#include "ui/NoRadioOverlay.h"

#include <QPainter>

#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

NoRadioOverlay::NoRadioOverlay(QWidget* panel) : QWidget(panel) {
    setObjectName("NoRadioOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(twipRect(layout::kLcdX, layout::kLcdY, layout::kLcdW, layout::kLcdH));
}

void NoRadioOverlay::setRadioLive(bool live, const std::string& why, const std::string& retrying) {
    why_ = QString::fromStdString(why);
    retrying_ = QString::fromStdString(retrying);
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
    const int badgeWidth = metrics.horizontalAdvance(why_) + 24;
    const QRect badge(rect().center().x() - badgeWidth / 2, rect().height() - metrics.height() - 20,
                      badgeWidth, metrics.height() + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30, 230));
    p.drawRoundedRect(badge, 4, 4);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, why_);
    if (retrying_.isEmpty()) return;
    // What is being done about it, so a waiting display never looks hung.
    const QFont small = look::font(10, true);
    p.setFont(small);
    p.setPen(QColor(120, 20, 20));
    p.drawText(QRect(0, 6, width(), QFontMetrics(small).height()), Qt::AlignCenter, retrying_);
}

}  // namespace veldrin::ui
