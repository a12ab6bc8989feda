/*
 * Builds the Adjust popup as a borderless tool window and shows what the AdjustPopup logic sets
 * through the AdjustPopupView calls, converting twips to pixels with px. The thumb's mouse moves
 * and the close box go back to the attached popup, and a close from outside tells it through
 * onWindowClosed.
 */
#include "ui/AdjustPopupWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "panel/AdjustPopup.h"
#include "ui/PanelBuilder.h"
#include "ui/PanelLook.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {
// Sizes in twips: the strip is 4455 by 255, the thumb 135 by 220.
constexpr int kWindowWidth = 4455;
constexpr int kHeight = 255;
constexpr int kThumbWidth = 135;
constexpr int kThumbHeight = 220;
constexpr int kLabelDesignLeft = 1080;
}  // namespace

AdjustPopupWindow::AdjustPopupWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
    setObjectName("frmSlide");
    setWindowTitle("Adjust");
    // Showing the popup does not take focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    setFixedSize(px(kWindowWidth), px(kHeight));

    track_ = placePictureBox(this, "picSlideMain", 0, 0, AdjustTrackWidth, kHeight);
    track_->setGround(QColor(192, 192, 255));
    thumb_ = new PictureBox(track_);
    thumb_->setObjectName("picSlide");
    thumb_->setGeometry(twipRect(0, 0, kThumbWidth, kThumbHeight));
    thumb_->setGround(QColor(0, 255, 0));
    thumb_->setCursor(Qt::SizeHorCursor);
    // Only the buttons and x go to the logic; y is dropped.
    connect(thumb_, &PictureBox::mouseMoved, this, [this](int buttons, int x, int) {
        if (popup_) popup_->onThumbMouseMove(buttons, x);
    });

    value_ = placeLabel(new QLabel, track_, "lblValue", kLabelDesignLeft, 0, 2325, 195);
    value_->setAlignment(Qt::AlignCenter);
    value_->setFont(look::font(11, true));
    value_->setStyleSheet("background: transparent; color: black;");
    // The label is made after the thumb and lies above it, so without this it would catch the
    // mouse over the thumb.
    value_->setAttribute(Qt::WA_TransparentForMouseEvents);

    PictureBox* exitBox = placePictureBox(this, "picExit", 4200, 0, 255, 255);
    exitBox->setGround(Qt::white);
    exitBox->setOverlay([](QPainter& p, const QRectF& r) {
        p.setPen(QPen(Qt::black, 1.5));
        const QRectF x = r.adjusted(4, 4, -4, -4);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.bottomLeft(), x.topRight());
    });
    connect(exitBox, &PictureBox::clicked, this, [this] {
        if (popup_) popup_->close();
    });
}

void AdjustPopupWindow::openAdjustPopup(PopupPlace place) {
    // Each opening starts with the thumb at the left, an empty value and the label at its design
    // place.
    thumb_->move(0, 0);
    value_->clear();
    value_->move(px(kLabelDesignLeft), 0);
    // Never on the window itself, whatever its frame and the setup panel add to its height.
    const QRect frame = mainWindow_->frameGeometry();
    // y is at least one pixel below the frame: with frame top 100, bottom 500 and
    // px(place.topTwips) 300, y is max(400, 501) = 501.
    move(frame.left() + px(place.leftTwips), std::max(frame.top() + px(place.topTwips), frame.bottom() + 1));
    show();
    raise();
}

void AdjustPopupWindow::closeAdjustPopup() { hide(); }

void AdjustPopupWindow::setAdjustThumbLeft(int leftTwips) { thumb_->move(px(leftTwips), 0); }

void AdjustPopupWindow::setAdjustValueCaption(const std::string& text) {
    value_->setText(QString::fromStdString(text));
}

void AdjustPopupWindow::setAdjustValueLeft(int leftTwips) { value_->move(px(leftTwips), 0); }

void AdjustPopupWindow::closeEvent(QCloseEvent* event) {
    if (popup_) popup_->onWindowClosed();
    event->accept();
}

}  // namespace veldrin::ui
