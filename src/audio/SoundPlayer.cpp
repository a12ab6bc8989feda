/*
 * Drives the player window through its view and the SoundOutput. onLoad resets the state and picks
 * the device. Opening a file closes any playback and reads the chosen wave file. Play hands that
 * source to the output, with this object receiving its events. Whenever playback stops,
 * playbackStopped reopens the file named by the label, so the next Play starts again from the
 * beginning.
 */
#include "audio/SoundPlayer.h"

#include "audio/SoundDeviceChoice.h"
#include "audio/WaveFile.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

// The output is stopped here because it was given this object to report its events to.
SoundPlayer::~SoundPlayer() { p_.output.stop(); }

void SoundPlayer::onLoad() {
    label_.clear();
    fileName_ = "*.wav";
    source_.reset();
    openError_.clear();
    playing_ = false;
    p_.view.setFileLabel(label_);
    p_.view.setPlaying(false);

    const std::vector<std::string> names = p_.output.deviceNames();
    const SoundDeviceChoice choice = ChooseSoundDevice(names, p_.settings.read(kKeyPlaySoundDevice));
    selected_ = choice.selected;
    p_.view.setDeviceList(names, choice.selected, choice.shown);
}

void SoundPlayer::onDeviceChosen(int index, const std::string& name) {
    selected_ = index;
    p_.settings.save(kKeyPlaySoundDevice, name);
}

void SoundPlayer::closeFile() {
    if (playing_) {
        p_.output.stop();
        playing_ = false;
        p_.view.setPlaying(false);
    }
    source_.reset();
}

void SoundPlayer::openFile() {
    // A name that is no wave file ("*.wav" after a cancelled dialog) simply stays unopened.
    source_ = ReadWaveFile(fileName_, openError_);
}

void SoundPlayer::onOpenFileClick() {
    closeFile();
    // A cancelled or empty choice keeps the previous name, so the same file is reopened.
    if (std::optional<std::string> chosen = p_.view.askOpenFile(p_.audioFolder); chosen && !chosen->empty())
        fileName_ = *chosen;
    label_ = fileName_;
    p_.view.setFileLabel(label_);
    openFile();
}

void SoundPlayer::onPlayClick() {
    if (playing_) return;
    // Both the device check and the file check come before the output is touched; each failure
    // only shows a message.
    if (selected_ < 0) {
        p_.view.showMessage("No sound output device is selected.");
        return;
    }
    if (!source_) {
        p_.view.showMessage("Cannot play " + fileName_ + ": " + openError_);
        return;
    }
    const std::string error = p_.output.play(selected_, *source_, *this);
    if (!error.empty()) {
        p_.view.showMessage(error);
        return;
    }
    playing_ = true;
    p_.view.setPlaying(true);
}

void SoundPlayer::onStopClick() {
    if (!playing_) return;
    p_.output.stop();
    playbackStopped();
}

void SoundPlayer::playbackStopped() {
    playing_ = false;
    p_.view.setPlaying(false);
    source_.reset();
    // An empty label means no file was ever chosen, so there is nothing to reopen.
    if (!label_.empty()) {
        fileName_ = label_;
        openFile();
    }
}

void SoundPlayer::playbackFinished() {
    // An end reported after Stop or unload has already cleared playing_ is ignored.
    if (playing_) playbackStopped();
}

void SoundPlayer::playbackFailed(const std::string& why) {
    if (!playing_) return;
    playbackStopped();
    p_.view.showMessage(why);
}

void SoundPlayer::onUnload() {
    p_.output.stop();
    playing_ = false;
}

}  // namespace veldrin
