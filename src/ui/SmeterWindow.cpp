/*
 * Builds the S-meter history tool window: the graph picture, three buttons and the read-out label,
 * all placed in twips. Button clicks and pointer moves go to graph_ and are dropped while it is
 * null; graph_ in turn drives the window through the show, hide, erase, draw and read-out methods.
 * paintEvent draws the grooves and the S scale beside the graph.
 */
#include "ui/SmeterWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "smeter/SmeterGraph.h"
#include "ui/SmallIcons.h"
#include "ui/SmeterPicture.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// The client area: the design's window, less its border, and tall enough for the read-out.
constexpr int kClientWidthTwips = 9180 - 90;
constexpr int kClientHeightTwips = 2895 - 60;
constexpr int kGraphX = 480;
// Top-left corner of the graph picture in twips; the scale labels in paintEvent are placed
// relative to it.
constexpr int kGraphY = 600;

QLabel* placeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipRect(x, y, w, h));
    return label;
}

}  // namespace

SmeterWindow::SmeterWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmSmeter");
    setWindowTitle("Smeter Graphic Last 15 minutes ( sample 1 sec.)");
    setFixedSize(px(kClientWidthTwips), px(kClientHeightTwips));
    // Loaded minimised, as the first "SmeterGraphic" expects.
    setWindowState(Qt::WindowMinimized);

    smeterPic_ = new SmeterPicture(this);
    smeterPic_->move(px(kGraphX), px(kGraphY));
    connect(smeterPic_, &SmeterPicture::pointerMoved, this, [this](int x) {
        if (graph_) graph_->onGraphMouseMove(x);
    });

    // Each button is a 375-twip square at y 70, between the grooves at 15 and 480 drawn in
    // paintEvent; only x differs.
    auto button = [&](const char* name, const char* tip, SmallIcon icon, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setIcon(smallIcon(icon));
        b->setGeometry(twipRect(x, 70, 375, 375));
        return b;
    };
    QToolButton* cmdClr = button("cmdClr", "Clear graphic / Restart", SmallIcon::Clear, 240);
    // Kept so that setLineBarPicture can swap its icon; it starts with the line picture.
    cmdLineBar_ = button("cmdLineBar", "Bar / Line", SmallIcon::Line, 600);
    QToolButton* cmdHide = button("cmdHide", "Hide", SmallIcon::Hide, 1200);
    connect(cmdClr, &QToolButton::clicked, this, [this] {
        if (graph_) graph_->cmdClr_Click();
    });
    connect(cmdLineBar_, &QToolButton::clicked, this, [this] {
        if (graph_) graph_->onLineBarClick();
    });
    connect(cmdHide, &QToolButton::clicked, this, [this] {
        if (graph_) graph_->onHideClick();
    });

    placeLabel(this, "Time        / Frequency / S-value", 480, 2280, 3600, 240)->setObjectName("lblSmTitle");
    lblSmInf_ = placeLabel(this, QString(), 480, 2520, 2415, 255);
    lblSmInf_->setObjectName("lblSmInf");
    lblSmInf_->setFrameShape(QFrame::Box);
    lblSmInf_->setAutoFillBackground(true);
    QPalette yellow = lblSmInf_->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblSmInf_->setPalette(yellow);
    // The longest read-out (nine digits of frequency, S9+60) shows whole.
    const int longest = lblSmInf_->fontMetrics().horizontalAdvance("00:00:00 / 199999999  /   9+60");
    // The label is only ever widened: its width is the larger of the design's 2415 twips and the
    // text plus both frame borders and 8 px of margin.
    lblSmInf_->resize(std::max(lblSmInf_->width(), longest + 2 * lblSmInf_->frameWidth() + 8),
                      lblSmInf_->height());
}

bool SmeterWindow::windowMinimised() const { return isMinimized(); }

bool SmeterWindow::windowVisible() const { return isVisible(); }

void SmeterWindow::showWindowNormal() {
    showNormal();
    raise();
}

// The minimised flag is added to the current state rather than replacing it, so a maximised flag
// survives for when the window is restored.
void SmeterWindow::minimiseWindow() { setWindowState(windowState() | Qt::WindowMinimized); }

void SmeterWindow::hideWindow() { hide(); }

void SmeterWindow::eraseGraph() { smeterPic_->erase(); }

void SmeterWindow::drawLine(double x1, double y1, double x2, double y2, GraphColour colour) {
    // Any colour other than Red draws black.
    smeterPic_->drawLine(x1, y1, x2, y2, colour == GraphColour::Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void SmeterWindow::setReadout(const std::string& text) { lblSmInf_->setText(QString::fromStdString(text)); }

void SmeterWindow::setLineBarPicture(LineBarPicture picture) {
    cmdLineBar_->setIcon(smallIcon(picture == LineBarPicture::BarPic ? SmallIcon::Bars : SmallIcon::Line));
    cmdLineBar_->setProperty("picture", picture == LineBarPicture::BarPic ? "BarPic" : "LinePic");
}

void SmeterWindow::paintEvent(QPaintEvent*) {
    // Four thin lines across the top of the window, two grooves above and below the buttons.
    QPainter p(this);
    const int w = width();
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, px(0), w, px(0));
    p.drawLine(0, px(480), w, px(480));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, px(15), w, px(15));
    p.drawLine(0, px(495), w, px(495));

    // The scale on both sides, each value beside its reference line: +60 +40 +20 above,
    // 9 7 5 3 1 below.
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(palette().color(QPalette::WindowText));
    const char* values[] = {"1", "3", "5", "7", "9", "+20", "+40", "+60"};
    for (int k = 0; k < 8; ++k) {
        const int level = 1 + 2 * k;
        // The reference line for S level `level` lies level/15 of the graph height above its
        // bottom: k = 4 gives level 9, 9 × 107 = 963 units up, so y = 600 + 1605 − 963 = 1242
        // twips.
        const double y = kGraphY + SmeterPicture::UnitsHigh - level * SmeterPicture::UnitsHigh / 15;
        // Each label box is 12 px tall and centred on its line; the left box runs from 60 twips to
        // the graph's left edge, and the right one starts 30 twips past the graph's right edge.
        const QRect left(px(60), px(static_cast<int>(y)) - 6, px(kGraphX - 90), 12);
        const QRect right(px(kGraphX + 8160 + 30), px(static_cast<int>(y)) - 6, px(400), 12);
        p.drawText(left, Qt::AlignRight | Qt::AlignVCenter, values[k]);
        p.drawText(right, Qt::AlignLeft | Qt::AlignVCenter, values[k]);
    }
}

void SmeterWindow::closeEvent(QCloseEvent* event) {
    // The window has no close button; a close from the desktop only hides it, like "Hide".
    if (event->spontaneous() && graph_) {
        event->ignore();
        graph_->onHideClick();
        return;
    }
    event->accept();
}

}  // namespace veldrin::ui
