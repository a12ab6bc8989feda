#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// Where the recorder stands, for its transport buttons (Pause, Stop, Record).
enum class RecorderTransport { Stopped, Recording, Paused };

// The recorder window frmRecSound.
class SoundRecorderView {
public:
    virtual ~SoundRecorderView() = default;
    // cmbSD: the devices, the selected entry (-1 for none) and the text shown.
    virtual void setDeviceList(const std::vector<std::string>& names, int selected,
                               const std::string& shown) = 0;
    virtual void setDeviceListEnabled(bool enabled) = 0;
    virtual void setSaveEnabled(bool enabled) = 0;      // cmdSave
    virtual void setRecordOnVisible(bool visible) = 0;  // lblRecOn
    virtual void setTransport(RecorderTransport state) = 0;
    // Save dialog in `folder`: default extension "wav", file name "*.wav", filter "*.wav".
    // Nothing when cancelled.
    virtual std::optional<std::string> askSaveFile(const std::string& title, const std::string& folder) = 0;
    // Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
    // Message box with an OK button.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace veldrin
