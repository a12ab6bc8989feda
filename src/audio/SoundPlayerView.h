#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// The player window frmPlaySound.
class SoundPlayerView {
public:
    virtual ~SoundPlayerView() = default;
    // cmbSD: the devices, the selected entry (-1 for none) and the text shown.
    virtual void setDeviceList(const std::vector<std::string>& names, int selected,
                               const std::string& shown) = 0;
    virtual void setFileLabel(const std::string& text) = 0;  // Label1
    // Play and Stop: `playing` while a file plays.
    virtual void setPlaying(bool playing) = 0;
    // Open dialog in `folder`: default extension "wav", file name "*.wav", filter "*.wav".
    // Nothing when cancelled.
    virtual std::optional<std::string> askOpenFile(const std::string& folder) = 0;
    // Message box with an OK button.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace veldrin
