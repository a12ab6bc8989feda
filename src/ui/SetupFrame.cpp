#include "ui/SetupFrame.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "control/SetupPanel.h"
#include "flrig/FlrigSetup.h"
#include "link/RadioModels.h"
#include "rigctl/RigctlSetup.h"
#include "ui/DialogHooks.h"
#include "ui/FindRadioWidgets.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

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
    setFont(look::font(11));
    applyDarkLook();

    // Rows laid out by Qt rather than at fixed places: every control gets the room its text
    // needs, at any scale and with any font the system substitutes.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);

    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(6);
    cmbComport = named(new QComboBox, "cmbComport");
    // A port the list lacks (a pseudo-terminal, a by-id link not plugged in yet) can be typed in;
    // typed paths are taken as they are, never added to the list.
    cmbComport->setEditable(true);
    cmbComport->setInsertPolicy(QComboBox::NoInsert);
    // Completing inline would turn a typed "/dev/ttyS1" into a listed "/dev/ttyS10".
    cmbComport->setCompleter(nullptr);
    // Device paths are long; the closed box shows a usual path whole, the open list every path.
    cmbComport->setMinimumContentsLength(16);
    cmbComport->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbComport->view()->setMinimumWidth(px(4800));
    cmbComport->setToolTip("Serial port of the radio's CI-V interface");
    cmdSetup = named(new QPushButton("Com.Properties"), "cmdSetup");
    txtAddr = named(new QLineEdit("70"), "txtAddr");
    txtAddr->setMaxLength(2);
    txtAddr->setAlignment(Qt::AlignCenter);
    txtAddr->setFixedWidth(txtAddr->fontMetrics().horizontalAdvance("WWW") + 10);
    cmbTrx = named(new QComboBox, "cmbTrx");
    for (const RadioModelInfo& model : KnownRadioModels) cmbTrx->addItem(QString::fromLatin1(model.name));
    portRow->addWidget(caption("Label0", "Port"));
    portRow->addWidget(cmbComport, 1);
    // "Find radio" fills the port, the address and the model: beside the port list. The port's
    // own settings button, seldom needed on Linux, goes to the line below.
    findRadio = new FindRadioWidgets(this, hooks_);
    portRow->addWidget(findRadio->cmdFindRadio);
    portRow->addWidget(findRadio->cmdFindStop);
    portRow->addSpacing(6);
    portRow->addWidget(caption("Label2", "TRX addr"));
    portRow->addWidget(txtAddr);
    portRow->addSpacing(6);
    portRow->addWidget(caption("Label1", "Radio"));
    portRow->addWidget(cmbTrx);
    grid->addLayout(portRow, 0, 0, 1, 6);
    grid->addWidget(cmdSetup, 1, 3, 1, 3, Qt::AlignRight);

    chkRts = named(new QCheckBox("RTS High"), "chkRts");
    chkDtr = named(new QCheckBox("DTR High"), "chkDtr");
    chkLZ = named(new QCheckBox("Leading zeros"), "chkLZ");
    chkDigCng = named(new QCheckBox("Change Freq by Click"), "chkDigCng");
    chkReset = named(new QCheckBox("VFO A at startup"), "chkReset");
    chkAR = named(new QCheckBox("Auto Advance"), "chkAR");
    chkAR->setToolTip("Auto Advance to the right if numeriek input");
    chkReconnect = named(new QCheckBox("Reconnect by itself"), "chkReconnect");
    chkReconnect->setToolTip("While the radio or its cable is away, try the port again every 2 seconds");
    for (QCheckBox* box : {chkRts, chkDtr, chkLZ, chkDigCng, chkReset, chkAR, chkReconnect})
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(chkRts, 1, 0);
    grid->addWidget(chkDtr, 2, 0);
    grid->addWidget(chkLZ, 1, 1);
    grid->addWidget(chkDigCng, 2, 1);
    grid->addWidget(chkReset, 1, 2);
    grid->addWidget(chkAR, 2, 2);

    QLabel* label3 = caption("Label3", "Max Ch / Bank");
    label3->setToolTip("Max  Channels per Bank");
    txtMaxMem = named(new QLineEdit("99"), "txtMaxMem");
    txtMaxMem->setMaxLength(2);
    txtMaxMem->setAlignment(Qt::AlignCenter);
    txtMaxMem->setFixedWidth(txtAddr->width());
    cmbTunePower = named(new QComboBox, "cmbTunePower");
    cmbTunePower->addItems({"10%", "20%", "30%", "40%", "50%", "75%"});

    auto* utcRow = new QHBoxLayout;
    utcRow->setSpacing(6);
    cmbUTC = named(new QComboBox, "cmbUTC");
    for (int half = -24; half <= 24; ++half) {
        cmbUTC->addItem(half % 2 == 0 ? QString::number(half / 2) : QString::number(half / 2.0, 'f', 1));
    }
    utcRow->addWidget(caption("Label13", "UTC = Localtime"));
    utcRow->addWidget(cmbUTC);
    utcRow->addWidget(caption("Label16", "hour"));
    utcRow->addStretch(1);
    utcRow->addWidget(label3);
    utcRow->addWidget(txtMaxMem);
    utcRow->addSpacing(10);
    utcRow->addWidget(caption("Label12", "TunePower"));
    utcRow->addWidget(cmbTunePower);
    grid->addLayout(utcRow, 5, 0, 1, 6);

    // The link's message, and beside it why the port could not be opened or why an address was
    // refused, in up to two lines; the tooltip holds all of it.
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(10);
    lblMsg = named(new QLabel("    "), "lblMsg");
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    lblMsg->setStyleSheet("color: rgb(255, 96, 96);");
    auto* details = new QVBoxLayout;
    details->setSpacing(0);
    lblPortError = named(new QLabel, "lblPortError");
    lblPortError->setStyleSheet("color: rgb(255, 150, 150); font-size: 10px;");
    lblPortError->setWordWrap(true);
    lblPortError->hide();  // until there is a reason: its line is the search's otherwise
    lblAddrHint = named(new QLabel, "lblAddrHint");
    lblAddrHint->setStyleSheet("color: rgb(255, 150, 150); font-size: 10px;");
    lblAddrHint->hide();
    details->addWidget(lblAddrHint);
    details->addWidget(lblPortError);
    details->addWidget(findRadio->lblFindRadio);
    statusRow->addWidget(lblMsg);
    statusRow->addLayout(details, 1);

    // The servers for other programs, rigctld and flrig: each on or off and its port, with the
    // reconnect option at the end of the row; below them a line of the panel's whole width says
    // what each server does, so that a reason it cannot listen shows whole.
    frmRigctld = named(new QWidget, "frmRigctld");
    auto* serverRow = new QHBoxLayout(frmRigctld);
    serverRow->setContentsMargins(0, 0, 0, 0);
    serverRow->setSpacing(4);
    auto portBox = [this](const char* name, const char* text) {
        auto* box = named(new QLineEdit(text), name);
        box->setMaxLength(5);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("655350") + 10);
        return box;
    };
    auto stateLine = [this](const char* name) {
        auto* line = named(new QLabel("Off"), name);
        line->setStyleSheet("color: rgb(200, 204, 210); font-size: 10px;");
        // Never wider than its half of the panel: a reason longer than the line wraps rather
        // than widen it.
        line->setWordWrap(true);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        return line;
    };
    chkRigctld = named(new QCheckBox("rigctld server, port"), "chkRigctld");
    chkRigctld->setToolTip("Let programs set to \"Hamlib NET rigctl\" work the radio through VELDRIN");
    txtRigctldPort = portBox("txtRigctldPort", "4532");
    lblRigctld = stateLine("lblRigctld");
    chkFlrig = named(new QCheckBox("flrig server, port"), "chkFlrig");
    chkFlrig->setToolTip(
        "Let programs that work the radio through flrig (fldigi, WSJT-X's \"FLRig\", loggers) work it "
        "through VELDRIN");
    txtFlrigPort = portBox("txtFlrigPort", "12345");
    lblFlrig = stateLine("lblFlrig");
    serverRow->addWidget(chkRigctld);
    serverRow->addWidget(txtRigctldPort);
    serverRow->addSpacing(12);
    serverRow->addWidget(chkFlrig);
    serverRow->addWidget(txtFlrigPort);
    serverRow->addStretch(1);
    serverRow->addWidget(chkReconnect);
    auto* states = named(new QWidget, "frmServerStates");
    serverStates_ = new QHBoxLayout(states);
    serverStates_->setContentsMargins(0, 0, 0, 0);
    serverStates_->setSpacing(12);
    serverStates_->addWidget(lblRigctld, 1);
    serverStates_->addWidget(lblFlrig, 1);
    grid->addWidget(frmRigctld, 3, 0, 1, 6);
    grid->addWidget(states, 4, 0, 1, 6);

    grid->addLayout(statusRow, 6, 0, 1, 6);
    grid->setRowStretch(6, 1);

    auto* playerRow = new QHBoxLayout;
    playerRow->setSpacing(6);
    lblDSPlayer = named(new QLabel, "lblDSPlayer");
    lblDSPlayer->setFrameShape(QFrame::Panel);
    lblDSPlayer->setFrameShadow(QFrame::Sunken);
    lblDSPlayer->setMinimumWidth(px(2400));
    cmdBrowse = named(new QPushButton("Browse"), "cmdBrowse");
    cmdReset = named(new QPushButton("Save/Reset"), "cmdReset");
    QFont strong = cmdReset->font();
    strong.setBold(true);
    cmdReset->setFont(strong);
    playerRow->addWidget(caption("Label17", "Default SoundPlayer"));
    playerRow->addWidget(lblDSPlayer, 1);
    playerRow->addWidget(cmdBrowse);
    playerRow->addSpacing(12);
    playerRow->addWidget(cmdReset);
    grid->addLayout(playerRow, 7, 0, 1, 6);
    grid->setColumnStretch(3, 1);
}

void SetupFrame::applyDarkLook() {
    // The frame belongs to the dark front above it: light text on the panel's grey, fields a
    // shade darker than the frame.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, look::kPanelBottom);
    dark.setColor(QPalette::WindowText, look::kPanelText);
    dark.setColor(QPalette::Base, QColor(52, 56, 63));
    dark.setColor(QPalette::AlternateBase, QColor(40, 44, 50));
    dark.setColor(QPalette::Text, QColor(236, 238, 240));
    dark.setColor(QPalette::Button, QColor(64, 70, 78));
    dark.setColor(QPalette::ButtonText, QColor(236, 238, 240));
    dark.setColor(QPalette::PlaceholderText, QColor(150, 154, 160));
    dark.setColor(QPalette::Highlight, look::kMarker.lighter(160));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, look::kCream);
    dark.setColor(QPalette::ToolTipText, look::kInk);
    setPalette(dark);
    setAutoFillBackground(true);
}

template <typename W>
W* SetupFrame::named(W* widget, const char* name) {
    widget->setParent(this);
    widget->setObjectName(name);
    return widget;
}

QLabel* SetupFrame::caption(const char* name, const QString& text) { return named(new QLabel(text), name); }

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
    connect(txtAddr, &QLineEdit::editingFinished, this, [this] { txtAddr->setModified(false); });
    connect(cmbTrx, &QComboBox::activated, this, [this](int index) {
        if (setup_) setup_->onModelChosen(cmbTrx->itemText(index).toStdString());
    });
    for (SetupCheckBox id :
         {SetupCheckBox::Reset, SetupCheckBox::Rts, SetupCheckBox::Dtr, SetupCheckBox::LeadingZeros,
          SetupCheckBox::DigitChange, SetupCheckBox::AutoAdvance, SetupCheckBox::Reconnect}) {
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
    connect(chkRigctld, &QCheckBox::clicked, this, [this](bool ticked) {
        if (rigctl_) rigctl_->onEnableClicked(ticked);
    });
    connect(txtRigctldPort, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (rigctl_) rigctl_->onPortEdited(text.toStdString());
    });
    connect(txtRigctldPort, &QLineEdit::editingFinished, this, [this] {
        if (!txtRigctldPort->isModified()) return;
        txtRigctldPort->setModified(false);
        if (rigctl_) rigctl_->onPortFinished();
    });
    connect(chkFlrig, &QCheckBox::clicked, this, [this](bool ticked) {
        if (flrig_) flrig_->onEnableClicked(ticked);
    });
    connect(txtFlrigPort, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (flrig_) flrig_->onPortEdited(text.toStdString());
    });
    connect(txtFlrigPort, &QLineEdit::editingFinished, this, [this] {
        if (!txtFlrigPort->isModified()) return;
        txtFlrigPort->setModified(false);
        if (flrig_) flrig_->onPortFinished();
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
        case SetupCheckBox::Reconnect:
            return chkReconnect;
    }
    return nullptr;
}

void SetupFrame::setPanelMessage(const std::string& text) { lblMsg->setText(q(text)); }

void SetupFrame::setPortErrorReason(const std::string& text) {
    lblPortError->setText(q(text));
    lblPortError->setToolTip(q(text));
    lblPortError->setVisible(!text.empty());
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

bool SetupFrame::operatorIsEditing() const {
    // Typed into and not finished yet (Enter or leaving the box finishes); a box that merely holds
    // the focus is not in use.
    auto typing = [](const QLineEdit* box) { return box->hasFocus() && box->isModified(); };
    return isVisible() && (typing(cmbComport->lineEdit()) || typing(txtAddr));
}

void SetupFrame::setRigctldEnabled(bool on) {
    const QSignalBlocker quiet(chkRigctld);
    chkRigctld->setChecked(on);
}

void SetupFrame::setRigctldPortText(const std::string& text) {
    const QSignalBlocker quiet(txtRigctldPort);
    txtRigctldPort->setText(q(text));
}

void SetupFrame::setRigctldState(const std::string& text) {
    lblRigctld->setText(q(text));
    lblRigctld->setToolTip(q(text));
    shareStateLine();
}

void SetupFrame::setFlrigEnabled(bool on) {
    const QSignalBlocker quiet(chkFlrig);
    chkFlrig->setChecked(on);
}

void SetupFrame::setFlrigPortText(const std::string& text) {
    const QSignalBlocker quiet(txtFlrigPort);
    txtFlrigPort->setText(q(text));
}

void SetupFrame::setFlrigState(const std::string& text) {
    lblFlrig->setText(q(text));
    lblFlrig->setToolTip(q(text));
    shareStateLine();
}

void SetupFrame::shareStateLine() {
    // Each server's text gets a share of the line by its length, so that a reason beside an "Off"
    // shows on one line rather than wrap in half the width.
    serverStates_->setStretch(0, std::max<int>(1, static_cast<int>(lblRigctld->text().size())));
    serverStates_->setStretch(1, std::max<int>(1, static_cast<int>(lblFlrig->text().size())));
}

void SetupFrame::showPortPropertiesDialog(const std::string& portName) {
    // Linux serial devices have no driver dialog; the link's settings are fixed, so say what they are.
    const QString text =
        "Port " + q(portName) + "\n4800 baud, 8 data bits, no parity, 1 stop bit, no flow control.";
    hooks_.showMessage(window(), text);
}

}  // namespace veldrin::ui
