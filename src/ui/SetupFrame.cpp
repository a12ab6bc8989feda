#include "ui/SetupFrame.h"

#include "link/RadioModels.h"

#include "ui/PanelLook.h"
#include "ui/Twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

}  // namespace

SetupFrame::SetupFrame(QWidget* parent) : QGroupBox(QStringLiteral("Setup"), parent) {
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

}  // namespace veldrin::ui
