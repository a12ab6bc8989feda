#include "ui/SetupFrame.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>

#include "control/SetupPanel.h"
#include "link/RadioModels.h"
#include "ui/DialogHooks.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

template <typename W>
W* place(W* w, QWidget* parent, const char* name, int x, int y, int width, int height) {
    w->setParent(parent);
    w->setObjectName(name);
    w->setGeometry(twipRect(x, y, width, height));
    return w;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
    return place(new QLabel(text), parent, name, x, y, width, 255);
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
    return place(new QCheckBox(text), parent, name, x, y, width, 285);
}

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

SetupFrame::SetupFrame(QWidget* parent, const DialogHooks& hooks)
    : QGroupBox(QStringLiteral("Setup"), parent), hooks_(hooks) {
    buildControls();
    connectControls();
}

void SetupFrame::buildControls() {
    setObjectName("frmSetup");
    setGeometry(twipRect(kXTwips, kYTwips, kWidthTwips, kHeightTwips));
    // The panel's design measures its captions in a small dialog font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    cmbComport = place(new QComboBox, this, "cmbComport", 240, 360, 1140, 315);
    // A port the list lacks (a pseudo-terminal, a by-id link not plugged in yet) can be typed in;
    // typed paths are taken as they are, never added to the list.
    cmbComport->setEditable(true);
    cmbComport->setInsertPolicy(QComboBox::NoInsert);
    // Completing inline would turn a typed "/dev/ttyS1" into a listed "/dev/ttyS10".
    cmbComport->setCompleter(nullptr);
    // Device paths are long; the closed box shows the start, the open list shows them whole.
    cmbComport->view()->setMinimumWidth(px(4800));
    cmbComport->setToolTip("Serial port of the radio's CI-V interface");
    cmdSetup = place(new QPushButton("Com.Properties"), this, "cmdSetup", 1440, 360, 1230, 345);

    caption(this, "Label2", "TRX addr", 2760, 405, 840);
    txtAddr = place(new QLineEdit("70"), this, "txtAddr", 3600, 360, 420, 315);
    txtAddr->setMaxLength(2);
    txtAddr->setAlignment(Qt::AlignCenter);
    lblAddrHint = place(new QLabel, this, "lblAddrHint", 2760, 660, 3300, 195);
    lblAddrHint->setStyleSheet("color: rgb(255, 110, 110); font-size: 10px;");
    lblAddrHint->hide();
    caption(this, "Label1", "Radio", 4080, 405, 480);
    cmbTrx = place(new QComboBox, this, "cmbTrx", 4560, 360, 1500, 315);
    for (const RadioModelInfo& model : KnownRadioModels) cmbTrx->addItem(QString::fromLatin1(model.name));
    chkReset = checkBox(this, "chkReset", "VFO A at startup", 6240, 480, 1800);

    chkRts = checkBox(this, "chkRts", "RTS High", 360, 840, 1560);
    chkDtr = checkBox(this, "chkDtr", "DTR High", 360, 1200, 1560);
    chkLZ = checkBox(this, "chkLZ", "Leading zeros", 2640, 840, 1500);
    chkDigCng = checkBox(this, "chkDigCng", "Change Freq by Click", 2160, 1200, 2400);
    chkAR = checkBox(this, "chkAR", "Auto Advance", 2640, 1560, 1800);
    chkAR->setToolTip("Auto Advance to the right if numeriek input");

    QLabel* label3 = caption(this, "Label3", "Max Ch / Bank", 4200, 840, 1200);
    label3->setToolTip("Max  Channels per Bank");
    txtMaxMem = place(new QLineEdit("99"), this, "txtMaxMem", 5400, 840, 420, 315);
    txtMaxMem->setMaxLength(2);
    txtMaxMem->setAlignment(Qt::AlignCenter);
    caption(this, "Label12", "TunePower", 6000, 900, 1080);
    cmbTunePower = place(new QComboBox, this, "cmbTunePower", 7080, 840, 900, 315);
    cmbTunePower->addItems({"10%", "20%", "30%", "40%", "50%", "75%"});

    caption(this, "Label13", "UTC = Localtime", 120, 1850, 1320);
    cmbUTC = place(new QComboBox, this, "cmbUTC", 1440, 1800, 810, 315);
    for (int half = -24; half <= 24; ++half) {
        cmbUTC->addItem(half % 2 == 0 ? QString::number(half / 2) : QString::number(half / 2.0, 'f', 1));
    }
    caption(this, "Label16", "hour", 2280, 1845, 480);

    lblMsg = place(new QLabel("    "), this, "lblMsg", 3720, 1920, 4200, 285);
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    lblMsg->setStyleSheet("color: rgb(255, 60, 60);");
    // Two short lines fit between the message and the buttons below; the tooltip holds all of it.
    lblPortError = place(new QLabel, this, "lblPortError", 3720, 2190, 3060, 330);
    lblPortError->setStyleSheet("color: rgb(255, 110, 110); font-size: 10px;");
    lblPortError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPortError->setWordWrap(true);

    caption(this, "Label17", "Default SoundPlayer", 1920, 2280, 1800);
    lblDSPlayer = place(new QLabel, this, "lblDSPlayer", 240, 2520, 4560, 285);
    lblDSPlayer->setFrameShape(QFrame::Panel);
    lblDSPlayer->setFrameShadow(QFrame::Sunken);
    cmdBrowse = place(new QPushButton("Browse"), this, "cmdBrowse", 4920, 2520, 1050, 345);
    cmdReset = place(new QPushButton("Save/Reset"), this, "cmdReset", 6840, 2400, 1080, 420);
}

void SetupFrame::connectControls() {
    connect(cmbComport, &QComboBox::activated, this, [this](int index) {
        cmbComport->setToolTip(cmbComport->itemText(index));
        if (setup_) setup_->onPortChosen(cmbComport->itemText(index).toStdString());
    });
    // A typed path counts once the operator is done with it (Enter or leaving the box), and only
    // when the operator changed the text: text the program puts there is not modified.
    QLineEdit* typedPort = cmbComport->lineEdit();
    connect(typedPort, &QLineEdit::editingFinished, this, [this, typedPort] {
        if (!typedPort->isModified()) return;
        typedPort->setModified(false);
        const QString text = typedPort->text();
        cmbComport->setToolTip(text);
        if (!typedPort->hasFocus()) typedPort->setCursorPosition(0);
        if (setup_) setup_->onPortChosen(text.toStdString());
    });
    connect(cmdSetup, &QPushButton::clicked, this, [this] {
        if (setup_) setup_->onComPropertiesClick();
    });
    connect(txtAddr, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (setup_) setup_->onAddressChanged(text.toStdString());
    });
    connect(cmbTrx, &QComboBox::activated, this, [this](int index) {
        if (setup_) setup_->onModelChosen(cmbTrx->itemText(index).toStdString());
    });
    for (SetupCheckBox id :
         {SetupCheckBox::Reset, SetupCheckBox::Rts, SetupCheckBox::Dtr, SetupCheckBox::LeadingZeros,
          SetupCheckBox::DigitChange, SetupCheckBox::AutoAdvance}) {
        connect(checkBoxFor(id), &QCheckBox::clicked, this, [this, id](bool ticked) {
            if (setup_) setup_->onCheckBoxClicked(id, ticked);
        });
    }
    connect(txtMaxMem, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (setup_) setup_->onMaxMemChanged(text.toStdString());
    });
    connect(cmbTunePower, &QComboBox::activated, this, [this](int index) {
        if (setup_) setup_->onTunePowerChosen(cmbTunePower->itemText(index).toStdString());
    });
    connect(cmbUTC, &QComboBox::activated, this, [this](int index) {
        if (setup_) setup_->onUtcChosen(cmbUTC->itemText(index).toStdString());
    });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        if (setup_) setup_->onBrowseClick();
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        if (setup_) setup_->onSaveResetClick();
    });
}

QCheckBox* SetupFrame::checkBoxFor(SetupCheckBox box) const {
    switch (box) {
        case SetupCheckBox::Reset:
            return chkReset;
        case SetupCheckBox::Rts:
            return chkRts;
        case SetupCheckBox::Dtr:
            return chkDtr;
        case SetupCheckBox::LeadingZeros:
            return chkLZ;
        case SetupCheckBox::DigitChange:
            return chkDigCng;
        case SetupCheckBox::AutoAdvance:
            return chkAR;
    }
    return nullptr;
}

void SetupFrame::setPanelMessage(const std::string& text) { lblMsg->setText(q(text)); }

void SetupFrame::setPortErrorReason(const std::string& text) {
    lblPortError->setText(q(text));
    lblPortError->setToolTip(q(text));
    lblMsg->setToolTip(q(text));
}

void SetupFrame::setPortList(const std::vector<std::string>& names, const std::string& shown) {
    const QSignalBlocker quiet(cmbComport);
    cmbComport->clear();
    for (const std::string& name : names) cmbComport->addItem(q(name));
    // The box is editable: a port the list lacks is shown as its text, and setting the text
    // leaves it unmodified, so it is not taken as typed.
    cmbComport->setCurrentIndex(cmbComport->findText(q(shown)));
    cmbComport->setEditText(q(shown));
    cmbComport->lineEdit()->setCursorPosition(0);
    cmbComport->setToolTip(q(shown));
}

void SetupFrame::setAddressText(const std::string& text) {
    const QSignalBlocker quiet(txtAddr);
    txtAddr->setText(q(text));
}

void SetupFrame::setAddressHint(const std::string& text) {
    lblAddrHint->setText(q(text));
    lblAddrHint->setVisible(!text.empty());
    txtAddr->setProperty("refused", !text.empty());
    txtAddr->setToolTip(q(text));
    txtAddr->setStyleSheet(text.empty() ? QString() : QStringLiteral("border: 1px solid rgb(255, 80, 80);"));
}

void SetupFrame::setModelText(const std::string& text) { showComboText(cmbTrx, q(text)); }

void SetupFrame::setCheckBox(SetupCheckBox box, bool ticked) {
    QCheckBox* target = checkBoxFor(box);
    if (!target) return;
    const QSignalBlocker quiet(target);
    target->setChecked(ticked);
}

void SetupFrame::setMaxMemText(const std::string& text) {
    const QSignalBlocker quiet(txtMaxMem);
    txtMaxMem->setText(q(text));
}

void SetupFrame::setTunePowerText(const std::string& text) { showComboText(cmbTunePower, q(text)); }
void SetupFrame::setUtcText(const std::string& text) { showComboText(cmbUTC, q(text)); }

void SetupFrame::setPlayerPath(const std::string& path) {
    lblDSPlayer->setText(q(path));
    lblDSPlayer->setToolTip(q(path));
}

std::optional<std::string> SetupFrame::askOpenFile(const std::string& title, const std::string& folder) {
    if (hooks_.openFile) return hooks_.openFile(q(title), q(folder));
    const QString chosen = QFileDialog::getOpenFileName(window(), q(title), q(folder));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

void SetupFrame::showPortPropertiesDialog(const std::string& portName) {
    // Linux serial devices have no driver dialog; the link's settings are fixed, so say what they are.
    const QString text =
        "Port " + q(portName) + "\n4800 baud, 8 data bits, no parity, 1 stop bit, no flow control.";
    if (hooks_.messageBox) {
        hooks_.messageBox(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "VELDRIN", text, QMessageBox::Ok, window());
    box.exec();
}

}  // namespace veldrin::ui
