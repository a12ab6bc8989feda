#pragma once

#include <optional>
#include <string>

#include "audio/SoundPlayerView.h"
#include "platform/SoundOutput.h"

namespace veldrin {

class ProgramSettings;

// The player window frmPlaySound: opens a wave file from the audio folder and plays it on the
// chosen sound output. When playback stops (Stop, the end of the file, a failure) the same file
// is opened again, so the next Play starts from its beginning.
class SoundPlayer : public SoundOutputEvents {
public:
    struct Parts {
        SoundPlayerView& view;
        SoundOutput& output;
        ProgramSettings& settings;
        std::string audioFolder;
    };
    explicit SoundPlayer(Parts parts) : p_(std::move(parts)) {}
    ~SoundPlayer() override;

    void onLoad();
    // The operator chose entry `index` of cmbSD, shown as `name`.
    void onDeviceChosen(int index, const std::string& name);
    void onOpenFileClick();  // playOpen
    void onPlayClick();
    void onStopClick();
    void onUnload();

    bool playing() const { return playing_; }
    // The file the control holds ("*.wav" before the first choice) and whether it opened.
    const std::string& fileName() const { return fileName_; }
    bool fileOpen() const { return source_.has_value(); }

    // --- SoundOutputEvents ---
    void playbackFinished() override;
    void playbackFailed(const std::string& why) override;

private:
    void closeFile();
    void openFile();
    void playbackStopped();

    Parts p_;
    int selected_ = -1;
    std::string label_;  // Label1
    std::string fileName_ = "*.wav";
    std::optional<PcmSource> source_;
    std::string openError_;
    bool playing_ = false;
};

}  // namespace veldrin
