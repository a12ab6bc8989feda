/*
 * Places the two clock rows on the panel, each a caption and a time label, and writes the logic's
 * hh:mm texts into them.
 */
#include "ui/ClockLabels.h"

#include <QLabel>

#include "ui/PanelBuilder.h"
#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"

namespace veldrin::ui {

ClockLabels::ClockLabels(QWidget* panel) {
    using namespace layout;
    // The caption sits 30 twips lower than its time label and takes no object name; the time uses
    // a fixed 14-pixel bold monospace font so its digits keep one width.
    auto clockRow = [panel](const QString& caption, const char* name, int y) {
        QLabel* title = placeLabel(new QLabel(caption), panel, QString(), kClockCaptionX, y + 30, 600, 240);
        title->setFont(look::font(11, true));
        title->setStyleSheet("color: rgb(214,218,222); background: transparent;");
        QLabel* time = placeLabel(new QLabel("00:00"), panel, name, kClockX, y, kClockW, kClockH);
        time->setAlignment(Qt::AlignCenter);
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(14);
        mono.setBold(true);
        time->setFont(mono);
        time->setStyleSheet(creamLabelStyle(220));
        return time;
    };
    lblTime_ = clockRow("Local", "lblTime", kLocalY);
    lblUTC_ = clockRow("UTC", "lblUTC", kUtcY);
}

void ClockLabels::setLocalTime(const std::string& hhmm) { lblTime_->setText(QString::fromStdString(hhmm)); }
void ClockLabels::setUtcTime(const std::string& hhmm) { lblUTC_->setText(QString::fromStdString(hhmm)); }

}  // namespace veldrin::ui
