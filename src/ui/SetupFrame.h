#pragma once

#include <QGroupBox>

#include "control/SetupPanelView.h"
#include "flrig/FlrigSetupView.h"
#include "rigctl/RigctlSetupView.h"

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veldrin {
class FlrigSetup;
class RigctlSetup;
class SetupPanel;
}  // namespace veldrin

namespace veldrin::ui {

struct DialogHooks;
class FindRadioWidgets;

// The setup frame frmSetup ("Setup") below the display: its controls at their places, shown as
// the setup panel's logic tells, and their events sent to it.
class SetupFrame : public QGroupBox, public SetupPanelView, public RigctlSetupView, public FlrigSetupView {
public:
    SetupFrame(QWidget* parent, const DialogHooks& hooks);

    // The controls' events go to `setup`; nowhere while it is null.
    void attach(SetupPanel* setup) { setup_ = setup; }
    // The box "rigctld server" sends its events to `rigctl`; nowhere while it is null.
    void attachRigctl(RigctlSetup* rigctl) { rigctl_ = rigctl; }
    // The box "flrig server" sends its events to `flrig`; nowhere while it is null.
    void attachFlrig(FlrigSetup* flrig) { flrig_ = flrig; }

    static constexpr int kXTwips = 0, kYTwips = 4200, kWidthTwips = 8055, kHeightTwips = 2895;

    // --- SetupPanelView ---
    void setPanelMessage(const std::string& text) override;
    void setPortErrorReason(const std::string& text) override;
    void setPortList(const std::vector<std::string>& names, const std::string& shown) override;
    void setAddressText(const std::string& text) override;
    void setAddressHint(const std::string& text) override;
    void setModelText(const std::string& text) override;
    void setCheckBox(SetupCheckBox box, bool ticked) override;
    void setMaxMemText(const std::string& text) override;
    void setTunePowerText(const std::string& text) override;
    void setUtcText(const std::string& text) override;
    void setPlayerPath(const std::string& path) override;
    std::optional<std::string> askOpenFile(const std::string& title, const std::string& folder) override;
    void showPortPropertiesDialog(const std::string& portName) override;
    bool operatorIsEditing() const override;

    // --- RigctlSetupView ---
    void setRigctldEnabled(bool on) override;
    void setRigctldPortText(const std::string& text) override;
    void setRigctldState(const std::string& text) override;

    // --- FlrigSetupView ---
    void setFlrigEnabled(bool on) override;
    void setFlrigPortText(const std::string& text) override;
    void setFlrigState(const std::string& text) override;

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
    QCheckBox* chkReconnect;
    QLineEdit* txtMaxMem;
    QComboBox* cmbTunePower;
    QComboBox* cmbUTC;
    QLabel* lblMsg;
    QLabel* lblPortError;  // why the port could not be opened, under lblMsg
    QLabel* lblAddrHint;   // why a typed address was refused
    QLabel* lblDSPlayer;
    QPushButton* cmdBrowse;
    QPushButton* cmdReset;
    QWidget* frmRigctld;
    QCheckBox* chkRigctld;
    QLineEdit* txtRigctldPort;
    QLabel* lblRigctld;
    QCheckBox* chkFlrig;
    QLineEdit* txtFlrigPort;
    QLabel* lblFlrig;
    FindRadioWidgets* findRadio;  // "Find radio" beside the port list, its line under lblMsg

private:
    void buildControls();
    void shareStateLine();
    void applyDarkLook();
    template <typename W>
    W* named(W* widget, const char* name);
    QLabel* caption(const char* name, const QString& text);
    void connectControls();
    QCheckBox* checkBoxFor(SetupCheckBox box) const;

    const DialogHooks& hooks_;
    SetupPanel* setup_ = nullptr;
    RigctlSetup* rigctl_ = nullptr;
    FlrigSetup* flrig_ = nullptr;
    QHBoxLayout* serverStates_ = nullptr;  // the two servers' state lines side by side
};

}  // namespace veldrin::ui
