#pragma once

#include <QWidget>

#include "audio/SoundPlayerView.h"

class QLabel;
class QPushButton;

namespace veldrin {
class SoundPlayer;
}

namespace veldrin::ui {

struct DialogHooks;
class SoundDeviceBox;
class TransportButtons;

// frmPlaySound, "VELDRIN Play Sound": the output device list, the open file with its "open
// file" button, and the transport buttons Play and Stop. Its logic is SoundPlayer; the window
// is loaded by "Play Audio" and unloaded when it closes or the main window goes.
class PlayerWindow : public QWidget, public SoundPlayerView {
    Q_OBJECT
public:
    PlayerWindow(QWidget* mainWindow, const DialogHooks& hooks);

    void attach(SoundPlayer* player) { player_ = player; }
    // "Play Audio": loads the window and shows it, or brings it forward when it is loaded.
    void load();
    bool loaded() const { return loaded_; }

    // --- SoundPlayerView ---
    void setDeviceList(const std::vector<std::string>& names, int selected,
                       const std::string& shown) override;
    void setFileLabel(const std::string& text) override;
    void setPlaying(bool playing) override;
    std::optional<std::string> askOpenFile(const std::string& folder) override;
    void showMessage(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const DialogHooks& hooks_;
    SoundPlayer* player_ = nullptr;
    bool loaded_ = false;
    SoundDeviceBox* cmbSD_ = nullptr;
    QLabel* label1_ = nullptr;
    TransportButtons* transport_ = nullptr;
};

}  // namespace veldrin::ui
