/*
 * Builds the play window from fixed twip rectangles. It forwards the device choice, the "open
 * file" click and the Play and Stop clicks to the attached SoundPlayer, which answers through the
 * SoundPlayerView setters below. Every forward checks player_, so the controls do nothing until
 * attach has been called. load and closeEvent share loaded_, so onLoad and onUnload alternate, one
 * of each per opening and closing.
 */
#include "ui/PlayerWindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "audio/SoundPlayer.h"
#include "ui/DialogHooks.h"
#include "ui/SoundDeviceBox.h"
#include "ui/TransportButtons.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

constexpr int kClientWidthTwips = 5865;
constexpr int kClientHeightTwips = 1575;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

PlayerWindow::PlayerWindow(QWidget* mainWindow, const DialogHooks& hooks)
    : QWidget(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      hooks_(hooks) {
    setObjectName("frmPlaySound");
    setWindowTitle("VELDRIN Play Sound");
    setFixedSize(px(kClientWidthTwips), px(kClientHeightTwips));
    // Placed at a fixed spot given in twips, not relative to the main window.
    move(px(6615), px(1185));

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setGeometry(0, 0, width(), height());
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    frame->setPalette(grey);

    cmbSD_ = new SoundDeviceBox("<select soundcard>", frame);
    cmbSD_->setGeometry(twipRect(960, 240, 3255, 315));
    connect(cmbSD_, &SoundDeviceBox::chosen, this, [this](int index, const std::string& name) {
        if (player_) player_->onDeviceChosen(index, name);
    });

    label1_ = new QLabel(frame);
    label1_->setObjectName("Label1");
    label1_->setGeometry(twipRect(120, 720, 4455, 255));
    label1_->setFrameShape(QFrame::Box);
    label1_->setAutoFillBackground(true);
    QPalette white = label1_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(white);

    auto* playOpen = new QPushButton("open file", frame);
    playOpen->setObjectName("playOpen");
    playOpen->setGeometry(twipRect(4680, 705, 1065, 285));
    connect(playOpen, &QPushButton::clicked, this, [this] {
        if (player_) player_->onOpenFileClick();
    });

    using B = TransportButtons::Button;
    // Only Play and Stop are offered; the lambda below sends each back to its own handler.
    transport_ = new TransportButtons({B::Play, B::Stop}, frame);
    transport_->setObjectName("MMControl1");
    transport_->setGeometry(twipRect(960, 1080, 3240, 375));
    connect(transport_, &TransportButtons::clicked, this, [this](B which) {
        if (!player_) return;
        if (which == B::Play) player_->onPlayClick();
        if (which == B::Stop) player_->onStopClick();
    });
}

// Only the first call after a close runs onLoad; later calls just show the window again and bring
// it to the front.
void PlayerWindow::load() {
    if (!loaded_) {
        loaded_ = true;
        if (player_) player_->onLoad();
    }
    show();
    raise();
    activateWindow();
}

// The close is always accepted and only hides the window, so the next load finds loaded_ false and
// runs onLoad again.
void PlayerWindow::closeEvent(QCloseEvent* event) {
    if (loaded_) {
        loaded_ = false;
        if (player_) player_->onUnload();
    }
    event->accept();
}

void PlayerWindow::setDeviceList(const std::vector<std::string>& names, int selected,
                                 const std::string& shown) {
    cmbSD_->setDevices(names, selected, shown);
}

void PlayerWindow::setFileLabel(const std::string& text) {
    label1_->setText(q(text));
    label1_->setToolTip(q(text));
}

void PlayerWindow::setPlaying(bool playing) {
    // Play is shown pressed while playing; otherwise no button is.
    transport_->setPressed(playing ? std::optional(TransportButtons::Button::Play) : std::nullopt);
}

// A hooks openFile, when set, replaces the dialog. Otherwise only an existing file can be chosen,
// the filter shows *.wav, and cancelling gives no value.
std::optional<std::string> PlayerWindow::askOpenFile(const std::string& folder) {
    if (hooks_.openFile) return hooks_.openFile(QString(), q(folder));
    QFileDialog dialog(this, QString(), q(folder), "*.wav");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("wav");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// Messages go through the hooks with this window as their parent.
void PlayerWindow::showMessage(const std::string& text) { hooks_.showMessage(this, q(text)); }

}  // namespace veldrin::ui
