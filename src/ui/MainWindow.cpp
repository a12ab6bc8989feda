#include "ui/MainWindow.h"

#include "control/MainController.h"
#include "ui/DisplayPanel.h"
#include "ui/PanelLabel.h"
#include "ui/PictureBox.h"
#include "ui/SetupFrame.h"
#include "ui/ShapeBox.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace veldrin::ui {

namespace {

constexpr int kWindowWidthTwips = 8175;
constexpr int kPanelHiddenHeightTwips = 4935;
// What the window frame and menu bar take of the window's size in the panel's design.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 720;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Shows `text` in a list box; a text the list lacks is shown without adding it to the list.
void showComboText(QComboBox* box, const QString& text) {
    const QSignalBlocker quiet(box);
    const int index = box->findText(text);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else {
        box->setPlaceholderText(text);
        box->setCurrentIndex(-1);
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmCom_Setup");
    setWindowTitle("VELDRIN");
    client_ = new QWidget(this);
    client_->setObjectName("frmCom_SetupClient");
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildDisplay();
    setup_ = new SetupFrame(client_);
    connectSetupFrame();
    buildMenus();
    setWindowSizeTwips(kWindowWidthTwips, kPanelHiddenHeightTwips);
}

MainWindow::~MainWindow() = default;

void MainWindow::attach(MainController* controller) { controller_ = controller; }

void MainWindow::connectSetupFrame() {
    SetupFrame* s = setup_;
    connect(s->cmbComport, &QComboBox::activated, this, [this, s](int index) {
        s->cmbComport->setToolTip(s->cmbComport->itemText(index));
        if (controller_) controller_->onPortChosen(s->cmbComport->itemText(index).toStdString());
    });
    // A typed path counts once the operator is done with it (Enter or leaving the box), and only
    // when the operator changed the text: text the program puts there is not modified.
    QLineEdit* typedPort = s->cmbComport->lineEdit();
    connect(typedPort, &QLineEdit::editingFinished, this, [this, typedPort] {
        if (!typedPort->isModified()) return;
        typedPort->setModified(false);
        const QString text = typedPort->text();
        setup_->cmbComport->setToolTip(text);
        if (!typedPort->hasFocus()) typedPort->setCursorPosition(0);
        if (controller_) controller_->onPortChosen(text.toStdString());
    });
    connect(s->cmdSetup, &QPushButton::clicked, this, [this] {
        if (controller_) controller_->onComPropertiesClick();
    });
    connect(s->txtAddr, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (controller_) controller_->onAddressChanged(text.toStdString());
    });
    connect(s->cmbTrx, &QComboBox::activated, this, [this, s](int index) {
        if (controller_) controller_->onModelChosen(s->cmbTrx->itemText(index).toStdString());
    });
    const std::array<std::pair<QCheckBox*, SetupCheckBox>, 6> boxes{{
        {s->chkReset, SetupCheckBox::Reset},
        {s->chkRts, SetupCheckBox::Rts},
        {s->chkDtr, SetupCheckBox::Dtr},
        {s->chkLZ, SetupCheckBox::LeadingZeros},
        {s->chkDigCng, SetupCheckBox::DigitChange},
        {s->chkAR, SetupCheckBox::AutoAdvance},
    }};
    for (const auto& [box, id] : boxes) {
        connect(box, &QCheckBox::clicked, this, [this, id = id](bool ticked) {
            if (controller_) controller_->onCheckBoxClicked(id, ticked);
        });
    }
    connect(s->txtMaxMem, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (controller_) controller_->onMaxMemChanged(text.toStdString());
    });
    connect(s->cmbTunePower, &QComboBox::activated, this, [this, s](int index) {
        if (controller_) controller_->onTunePowerChosen(s->cmbTunePower->itemText(index).toStdString());
    });
    connect(s->cmbUTC, &QComboBox::activated, this, [this, s](int index) {
        if (controller_) controller_->onUtcChosen(s->cmbUTC->itemText(index).toStdString());
    });
    connect(s->cmdBrowse, &QPushButton::clicked, this, [this] {
        if (controller_) controller_->onBrowseClick();
    });
    connect(s->cmdReset, &QPushButton::clicked, this, [this] {
        if (controller_) controller_->onSaveResetClick();
    });
}

// --- FrequencyView ---

void MainWindow::setDigitImage(int position, int digit) {
    if (position >= 0 && position < 9) digits_[static_cast<std::size_t>(position)]->setImage(images_.digit(digit));
}

void MainWindow::setDigitVisible(int position, bool visible) {
    if (position >= 0 && position < 9) digits_[static_cast<std::size_t>(position)]->setVisible(visible);
}

void MainWindow::setMarkerVisible(int k, bool visible) {
    if (k >= 0 && k < 9) markers_[static_cast<std::size_t>(k)]->setVisible(visible);
}

void MainWindow::setModePicture(int modeIndex) {
    if (const PanelImage* image = images_.mode(modeIndex)) picMode_->setImage(image);
}

void MainWindow::setFilterIndicatorVisible(int k, bool visible) {
    if (k >= 1 && k <= 3) filters_[static_cast<std::size_t>(k)]->setVisible(visible);
}

// --- StatusView ---

void MainWindow::setSmeterSegmentLit(int k, bool lit) {
    if (k >= 0 && k < 12) smeter_[static_cast<std::size_t>(k)]->setVisible(lit);
}

void MainWindow::setSliderThumb(int k, int topTwips, int valuePercent) {
    if (k < 0 || k >= 5) return;
    const auto i = static_cast<std::size_t>(k);
    thumbs_[i]->move(0, px(topTwips));
    sliderValues_[i]->setText(QString::number(valuePercent));
}

void MainWindow::setTxVisible(bool visible) {
    shpTxRx_->setVisible(visible);
    lblTXRX_->setVisible(visible);
}

void MainWindow::setSquelchOpenVisible(bool visible) {
    shpSQ_->setVisible(visible);
    lblSQ_->setVisible(visible);
}

void MainWindow::setFunctionButton(FunctionButton button, bool on) {
    const auto id = static_cast<ToggleId>(button);
    toggles_[static_cast<std::size_t>(button)]->setImage(images_.toggle(id, on));
}

void MainWindow::setLockVisible(bool visible) { imgLock_->setVisible(visible); }

void MainWindow::setPreamp(int stage) {
    if (const PanelImage* image = images_.preamp(stage)) imgPamp_->setImage(image);
}

// --- MainWindowView: window, messages, captions ---

void MainWindow::setCaption(const std::string& text) { setWindowTitle(q(text) + captionSuffix_); }

void MainWindow::setWindowSizeTwips(int width, int height) {
    heightTwips_ = height;
    client_->setFixedSize(px(width - kFrameWidthTwips), px(height - kFrameHeightTwips));
    layout()->activate();  // the window takes its new size now, not at the next layout pass
}

void MainWindow::setPanelMessage(const std::string& text) { setup_->lblMsg->setText(q(text)); }

void MainWindow::setPortErrorReason(const std::string& text) {
    setup_->lblPortError->setText(q(text));
    setup_->lblPortError->setToolTip(q(text));
    setup_->lblMsg->setToolTip(q(text));
}

void MainWindow::setLocalTime(const std::string& hhmm) { lblTime_->setText(q(hhmm)); }
void MainWindow::setUtcTime(const std::string& hhmm) { lblUTC_->setText(q(hhmm)); }
void MainWindow::setStepCaption(const std::string& text) { lblStep_->setText(q(text)); }
void MainWindow::setMemChannelCaption(const std::string& text) { lblMemCh_->setText(q(text)); }

void MainWindow::setVfoMemCaption(const std::string& text) { lblVfoMem_->setText(q(text)); }
void MainWindow::setScanLabelVisible(bool visible) { lblSelMemScan_->setVisible(visible); }

void MainWindow::setDialLockMenuVisible(bool visible) { mnuLock_->setVisible(visible); }

void MainWindow::setManualNotch2Visible(bool visible) {
    toggles_[static_cast<std::size_t>(FunctionButton::MNF2)]->setVisible(visible);
}

void MainWindow::setNoiseBlankerWidthVisible(bool visible) {
    toggles_[static_cast<std::size_t>(FunctionButton::NBW)]->setVisible(visible);
}

void MainWindow::setBrightnessSliderVisible(bool visible) {
    tracks_[4]->setVisible(visible);
    sliderValues_[4]->setVisible(visible);
    lblB_->setVisible(visible);
    lblR_->setVisible(visible);
}

// --- MainWindowView: setup panel controls ---

void MainWindow::setPortList(const std::vector<std::string>& names, const std::string& shown) {
    QComboBox* box = setup_->cmbComport;
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& name : names) box->addItem(q(name));
    // The box is editable: a port the list lacks is shown as its text, and setting the text
    // leaves it unmodified, so it is not taken as typed.
    box->setCurrentIndex(box->findText(q(shown)));
    box->setEditText(q(shown));
    box->lineEdit()->setCursorPosition(0);
    box->setToolTip(q(shown));
}

void MainWindow::setAddressText(const std::string& text) {
    const QSignalBlocker quiet(setup_->txtAddr);
    setup_->txtAddr->setText(q(text));
}

void MainWindow::setModelText(const std::string& text) { showComboText(setup_->cmbTrx, q(text)); }

void MainWindow::setCheckBox(SetupCheckBox box, bool ticked) {
    QCheckBox* target = nullptr;
    switch (box) {
        case SetupCheckBox::Reset: target = setup_->chkReset; break;
        case SetupCheckBox::Rts: target = setup_->chkRts; break;
        case SetupCheckBox::Dtr: target = setup_->chkDtr; break;
        case SetupCheckBox::LeadingZeros: target = setup_->chkLZ; break;
        case SetupCheckBox::DigitChange: target = setup_->chkDigCng; break;
        case SetupCheckBox::AutoAdvance: target = setup_->chkAR; break;
    }
    if (!target) return;
    const QSignalBlocker quiet(target);
    target->setChecked(ticked);
}

void MainWindow::setMaxMemText(const std::string& text) {
    const QSignalBlocker quiet(setup_->txtMaxMem);
    setup_->txtMaxMem->setText(q(text));
}

void MainWindow::setTunePowerText(const std::string& text) { showComboText(setup_->cmbTunePower, q(text)); }
void MainWindow::setUtcText(const std::string& text) { showComboText(setup_->cmbUTC, q(text)); }

void MainWindow::setPlayerPath(const std::string& path) {
    setup_->lblDSPlayer->setText(q(path));
    setup_->lblDSPlayer->setToolTip(q(path));
}

// --- MainWindowView: dialogs and hooks ---

void MainWindow::messageBox(const std::string& text) {
    if (messageHandler_) {
        messageHandler_(q(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "VELDRIN", q(text), QMessageBox::Ok, this);
    box.exec();
}

std::optional<std::string> MainWindow::askOpenFile(const std::string& title, const std::string& folder) {
    if (openFileHandler_) return openFileHandler_(q(title), q(folder));
    const QString chosen = QFileDialog::getOpenFileName(this, q(title), q(folder));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

void MainWindow::showPortPropertiesDialog(const std::string& portName) {
    // Linux serial devices have no driver dialog; the link's settings are fixed, so say what they are.
    messageBox("Port " + portName + "\n4800 baud, 8 data bits, no parity, 1 stop bit, no flow control.");
}

void MainWindow::resetKnob() { setKnobButtonAngle(0); }

void MainWindow::setKnobButtonAngle(double degrees) {
    knobAngle_ = degrees;
    mainPic_->update();
}

void MainWindow::unloadSecondaryWindows() {
    // The S-meter history, level popup, recorder and player windows are closed with the main window;
    // they have no state here that needs saving.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() && w != this) w->close();
    }
}

void MainWindow::closeMainWindow() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (controller_) controller_->onUnload();
    event->accept();
    emit unloaded();
}

}  // namespace veldrin::ui
