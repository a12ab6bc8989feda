/*
 * Builds the fixed-size About dialog from a title, the version line, a note and an OK button
 * stacked top to bottom, giving each widget an object name it can be found by.
 */
#include "ui/AboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PanelLook.h"
#include "version/Version.h"

namespace veldrin::ui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("About VELDRIN");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("VELDRIN");
    title->setObjectName("lblTitle");
    title->setFont(look::font(22, true));
    // VersionText is read as Latin-1 into the "Version %1" line.
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QString::fromLatin1(VersionText)));
    version->setObjectName("lblVersion");
    auto* note = new QLabel(
        "Control program for Icom IC-7000, IC-746PRO and IC-756PROIII transceivers.\n"
        "Free to use, copy and share; no warranty of any kind.");
    note->setObjectName("lblDisclaimer");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // Fixed to the size the layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

}  // namespace veldrin::ui
