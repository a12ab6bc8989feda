#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veldrin::ui {

// The setup frame frmSetup ("Setup") below the display: only its controls and their places.
// The main window connects them to the logic.
class SetupFrame : public QGroupBox {
public:
    explicit SetupFrame(QWidget* parent = nullptr);

    static constexpr int kXTwips = 0, kYTwips = 4200, kWidthTwips = 8055, kHeightTwips = 2895;

    QComboBox* cmbComport;
    QPushButton* cmdSetup;
    QLineEdit* txtAddr;
    QComboBox* cmbTrx;
    QCheckBox* chkReset;
    QCheckBox* chkRts;
    QCheckBox* chkDtr;
    QCheckBox* chkLZ;
    QCheckBox* chkDigCng;
    QCheckBox* chkAR;
    QLineEdit* txtMaxMem;
    QComboBox* cmbTunePower;
    QComboBox* cmbUTC;
    QLabel* lblMsg;
    QLabel* lblPortError;  // why the port could not be opened, under lblMsg
    QLabel* lblDSPlayer;
    QPushButton* cmdBrowse;
    QPushButton* cmdReset;
};

}  // namespace veldrin::ui
