#include "ui/NoRadioOverlay.h"

#include <QPainter>
#include <QPushButton>

#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {
// How long a display waits without a radio before it shows the first steps.
constexpr int kFirstStepsDelayMs = 1500;
}  // namespace

NoRadioOverlay::NoRadioOverlay(QWidget* panel) : QWidget(panel) {
    setObjectName("NoRadioOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(twipRect(layout::kLcdX, layout::kLcdY, layout::kLcdW, layout::kLcdH));
    stepsDelay_.setSingleShot(true);
    stepsDelay_.setInterval(kFirstStepsDelayMs);
    connect(&stepsDelay_, &QTimer::timeout, this, [this] {
        stepsDue_ = true;
        update();
    });
    findButton_ = new QPushButton(QStringLiteral("Find radio…"), panel);
    findButton_->setObjectName("cmdFindRadioOffer");
    findButton_->setToolTip("Look for the radio on the serial ports: its port, CI-V address and baud rate");
    findButton_->setFont(look::font(11, true));
    findButton_->setCursor(Qt::PointingHandCursor);
    // An action on the faded display, in the colours of its markers: not a control of the radio.
    findButton_->setStyleSheet(
        "QPushButton { color: white; background: rgb(30, 70, 170); border: 1px solid rgb(20, 40, 110);"
        " border-radius: 4px; padding: 3px 10px; }"
        "QPushButton:hover { background: rgb(45, 95, 200); }"
        "QPushButton:pressed { background: rgb(20, 50, 130); }");
    findButton_->hide();
}

void NoRadioOverlay::setFindRadioOffered(bool offered) {
    findOffered_ = offered;
    placeFindButton();
}

void NoRadioOverlay::placeFindButton() {
    // In the lower right corner of the faded display, clear of the reason in the middle.
    findButton_->adjustSize();
    const QRect area = geometry();
    findButton_->move(area.right() - findButton_->width() - 6, area.bottom() - findButton_->height() - 14);
    const bool offered = findOffered_ && !isHidden();
    findButton_->setVisible(offered);
    // Above the wash, which raises itself whenever it is shown.
    if (offered) findButton_->raise();
}

void NoRadioOverlay::setFirstSteps(const std::vector<std::string>& lines) {
    QStringList steps;
    for (const std::string& line : lines) steps << QString::fromStdString(line);
    if (steps == steps_) return;
    steps_ = steps;
    if (steps_.isEmpty()) {
        stepsDelay_.stop();
        stepsDue_ = false;
    } else if (!stepsDue_) {
        stepsDelay_.start();
    }
    update();
}

void NoRadioOverlay::setRadioLive(bool live, const std::string& why, const std::string& retrying) {
    why_ = QString::fromStdString(why);
    retrying_ = QString::fromStdString(retrying);
    setVisible(!live);
    if (!live) {
        raise();
        update();
    }
    placeFindButton();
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
    if (stepsDue_ && !steps_.isEmpty()) {
        // Between the line at the top and the badge, over the faded digits.
        const QFont stepFont = look::font(10, true);
        p.setFont(stepFont);
        const QFontMetrics stepMetrics(stepFont);
        const int lineHeight = stepMetrics.height();
        const int top = 8 + QFontMetrics(look::font(10, true)).height() + 2;
        const QRect block(6, top, width() - 12, lineHeight * static_cast<int>(steps_.size()) + 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 240, 225));
        p.drawRoundedRect(block, 4, 4);
        p.setPen(look::kInk);
        for (int i = 0; i < steps_.size(); ++i)
            p.drawText(QRect(block.left(), block.top() + 3 + i * lineHeight, block.width(), lineHeight),
                       Qt::AlignCenter, steps_.at(i));
    }
    if (retrying_.isEmpty()) return;
    // What is being done about it, so a waiting display never looks hung.
    const QFont small = look::font(10, true);
    p.setFont(small);
    p.setPen(QColor(120, 20, 20));
    p.drawText(QRect(0, 6, width(), QFontMetrics(small).height()), Qt::AlignCenter, retrying_);
}

}  // namespace veldrin::ui
