/*
 * Builds the record window from fixed twip rectangles. It forwards the device choice, the Pause,
 * Stop and Record clicks and Save to the attached SoundRecorder, which drives the window back
 * through the SoundRecorderView setters. Every forward checks recorder_, so nothing happens before
 * attach. "Record On" starts hidden and Save disabled; only the logic shows and enables them. load
 * and closeEvent share loaded_, so onLoad and onUnload alternate. Save, yes/no and message prompts
 * go through DialogHooks when those are set.
 */
#include "ui/RecorderWindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "audio/SoundRecorder.h"
#include "ui/DialogHooks.h"
#include "ui/SoundDeviceBox.h"
#include "ui/TransportButtons.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

constexpr int kClientWidthTwips = 3375;
constexpr int kClientHeightTwips = 1815;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Qt::Window makes this a top-level window of its own, where the play window is a dialog.
RecorderWindow::RecorderWindow(QWidget* mainWindow, const DialogHooks& hooks)
    : QWidget(mainWindow,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      hooks_(hooks) {
    setObjectName("frmRecSound");
    setWindowTitle("VELDRIN RecAudio");
    setFixedSize(px(kClientWidthTwips), px(kClientHeightTwips));
    // A fixed spot given in twips, not relative to the main window.
    move(px(7845), px(1020));

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setGeometry(0, 0, width(), height());
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    frame->setPalette(grey);

    cmbSD_ = new SoundDeviceBox("<select soundcard>", frame);
    cmbSD_->setGeometry(twipRect(120, 360, 3135, 315));
    connect(cmbSD_, &SoundDeviceBox::chosen, this, [this](int index, const std::string& name) {
        if (recorder_) recorder_->onDeviceChosen(index, name);
    });

    // The runs of spaces set each word over its button; the white text shows on the grey frame.
    auto* caption = new QLabel(" Pause              Stop              Record", frame);
    caption->setObjectName("Label1");
    caption->setGeometry(twipRect(300, 720, 3000, 240));
    QPalette white = caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(white);
    // Small enough that the three words stand over their buttons.
    QFont small = caption->font();
    small.setPixelSize(11);
    caption->setFont(small);

    using B = TransportButtons::Button;
    transport_ = new TransportButtons({B::Pause, B::Stop, B::Record}, frame);
    transport_->setObjectName("MMControl2");
    transport_->setGeometry(twipRect(120, 960, 3120, 375));
    connect(transport_, &TransportButtons::clicked, this, [this](B which) {
        if (!recorder_) return;
        if (which == B::Record) recorder_->onRecordClick();
        if (which == B::Pause) recorder_->onPauseClick();
        if (which == B::Stop) recorder_->onStopClick();
    });

    lblRecOn_ = new QLabel("Record On", frame);
    lblRecOn_->setObjectName("lblRecOn");
    lblRecOn_->setGeometry(twipRect(240, 1440, 900, 285));
    lblRecOn_->setFont(small);
    lblRecOn_->setAlignment(Qt::AlignCenter);
    lblRecOn_->setFrameShape(QFrame::Box);
    lblRecOn_->setAutoFillBackground(true);
    QPalette red = lblRecOn_->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    // Keeps the window's normal text colour on the red ground.
    red.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    lblRecOn_->setPalette(red);
    lblRecOn_->hide();

    cmdSave_ = new QPushButton("Save", frame);
    cmdSave_->setObjectName("cmdSave");
    cmdSave_->setGeometry(twipRect(1200, 1440, 975, 315));
    // Disabled until the logic calls setSaveEnabled(true).
    cmdSave_->setEnabled(false);
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        if (recorder_) recorder_->onSaveClick();
    });
}

// Only the first call after a close runs onLoad; later calls show the window and bring it forward.
void RecorderWindow::load() {
    if (!loaded_) {
        loaded_ = true;
        if (recorder_) recorder_->onLoad();
    }
    show();
    raise();
    activateWindow();
}

// The close is always accepted and only hides the window. onUnload runs once, and the next load
// runs onLoad again.
void RecorderWindow::closeEvent(QCloseEvent* event) {
    if (loaded_) {
        loaded_ = false;
        if (recorder_) recorder_->onUnload();
    }
    event->accept();
}

void RecorderWindow::setDeviceList(const std::vector<std::string>& names, int selected,
                                   const std::string& shown) {
    cmbSD_->setDevices(names, selected, shown);
}

void RecorderWindow::setDeviceListEnabled(bool enabled) { cmbSD_->setEnabled(enabled); }

void RecorderWindow::setSaveEnabled(bool enabled) { cmdSave_->setEnabled(enabled); }

void RecorderWindow::setRecordOnVisible(bool visible) { lblRecOn_->setVisible(visible); }

// Stop never shows pressed: the stopped state releases every button, recording presses Record and
// pausing presses Pause.
void RecorderWindow::setTransport(RecorderTransport state) {
    using B = TransportButtons::Button;
    switch (state) {
        case RecorderTransport::Stopped:
            transport_->setPressed(std::nullopt);
            break;
        case RecorderTransport::Recording:
            transport_->setPressed(B::Record);
            break;
        case RecorderTransport::Paused:
            transport_->setPressed(B::Pause);
            break;
    }
}

// A hooks saveFile, when set, replaces the dialog. Otherwise the dialog saves, adds "wav" to a
// name typed without a suffix, and a cancel gives no value.
std::optional<std::string> RecorderWindow::askSaveFile(const std::string& title, const std::string& folder) {
    if (hooks_.saveFile) return hooks_.saveFile(q(title), q(folder));
    QFileDialog dialog(this, q(title), q(folder), "*.wav");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("wav");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// QMessageBox takes the title before the text. Any answer but Yes, including closing the box,
// counts as no.
bool RecorderWindow::askYesNo(const std::string& text, const std::string& title) {
    if (hooks_.question) return hooks_.question(q(text), q(title));
    return QMessageBox::question(this, q(title), q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void RecorderWindow::showMessage(const std::string& text) { hooks_.showMessage(this, q(text)); }

}  // namespace veldrin::ui
