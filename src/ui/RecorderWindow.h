#pragma once

#include <QWidget>

#include "audio/SoundRecorderView.h"

class QLabel;
class QPushButton;

namespace veldrin {
class SoundRecorder;
}

namespace veldrin::ui {

struct DialogHooks;
class SoundDeviceBox;
class TransportButtons;

// frmRecSound, "VELDRIN RecAudio": the input device list, the transport buttons Pause, Stop
// and Record, the blinking "Record On" and "Save". Its logic is SoundRecorder; the window is
// loaded by "Rec Audio" and unloaded when it closes or the main window goes.
class RecorderWindow : public QWidget, public SoundRecorderView {
    Q_OBJECT
public:
    RecorderWindow(QWidget* mainWindow, const DialogHooks& hooks);

    void attach(SoundRecorder* recorder) { recorder_ = recorder; }
    // "Rec Audio": loads the window and shows it, or brings it forward when it is loaded.
    void load();
    bool loaded() const { return loaded_; }

    // --- SoundRecorderView ---
    void setDeviceList(const std::vector<std::string>& names, int selected,
                       const std::string& shown) override;
    void setDeviceListEnabled(bool enabled) override;
    void setSaveEnabled(bool enabled) override;
    void setRecordOnVisible(bool visible) override;
    void setTransport(RecorderTransport state) override;
    std::optional<std::string> askSaveFile(const std::string& title, const std::string& folder) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    void showMessage(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const DialogHooks& hooks_;
    SoundRecorder* recorder_ = nullptr;
    bool loaded_ = false;
    SoundDeviceBox* cmbSD_ = nullptr;
    TransportButtons* transport_ = nullptr;
    QLabel* lblRecOn_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
};

}  // namespace veldrin::ui
