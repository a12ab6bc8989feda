/*
 * Runs the recorder window. onLoad picks the stored or first input device and opens a fresh
 * RecordingTake. Record starts SoundInput with this object as its receiver, and captured appends
 * each block to the take while recording. Stop, a failed start during a capture, a failed append
 * and a capture failure all end in recordingStopped, which re-enables Save and the device list.
 * unsaved_ marks a take whose samples are not yet in a wave file; Save and unload consult it.
 */
#include "audio/SoundRecorder.h"

#include "audio/SoundDeviceChoice.h"
#include "platform/PollTimer.h"
#include "platform/TimerFactory.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

SoundRecorder::SoundRecorder(Parts parts) : p_(std::move(parts)) {
    // This one-second timer is started by Record and stopped by stop, save and unload.
    timer1_ = p_.timers.makeTimer("frmRecSound.Timer1", 1000, [this] { onTimer1Tick(); });
}

SoundRecorder::~SoundRecorder() { p_.input.stop(); }

void SoundRecorder::onLoad() {
    p_.view.setDeviceListEnabled(true);
    saveEnabled_ = false;
    p_.view.setSaveEnabled(false);
    setRecordOn(false);
    setTransport(RecorderTransport::Stopped);

    const std::vector<std::string> names = p_.input.deviceNames();
    const SoundDeviceChoice choice = ChooseSoundDevice(names, p_.settings.read(kKeyRecSoundDevice));
    selected_ = choice.selected;
    if (choice.loadEnds) {
        // No card at all: nothing is opened, and Record will say so.
        p_.view.setDeviceList(names, -1, {});
        return;
    }
    p_.view.setDeviceList(names, choice.selected, choice.shown);
    openNewRecording();
}

void SoundRecorder::openNewRecording() {
    // Capture is stopped before the take closes, so no captured block reaches a closed take.
    p_.input.stop();
    take_.close();
    // A take that cannot be created leaves no recording open; Record then reports it.
    take_.open(p_.audioFolder, RecordingFormat);
}

void SoundRecorder::onDeviceChosen(int index, const std::string& name) {
    selected_ = index;
    p_.settings.save(kKeyRecSoundDevice, name);
}

void SoundRecorder::onRecordClick() {
    // This keeps Save's state so it can be restored when the start fails with nothing running.
    const bool saveWas = saveEnabled_;
    p_.view.setSaveEnabled(false);
    p_.view.setDeviceListEnabled(false);
    const std::string error =
        take_.isOpen() && selected_ >= 0 ? p_.input.start(selected_, take_.format(), *this) : "no device";
    if (!error.empty()) {
        p_.view.showMessage(NoSoundcardText);
        if (transport_ != RecorderTransport::Stopped) {
            // The capture that ran has ended with the failed start.
            recordingStopped();
        } else {
            // The operator must be able to choose another card after a failure.
            p_.view.setDeviceListEnabled(true);
            p_.view.setSaveEnabled(saveWas);
        }
        return;
    }
    saveEnabled_ = false;
    unsaved_ = true;
    timer1_->start();
    setTransport(RecorderTransport::Recording);
}

void SoundRecorder::onPauseClick() {
    if (transport_ == RecorderTransport::Recording) {
        // While paused, captured blocks are dropped, so the take continues from where it paused.
        p_.input.pause();
        setTransport(RecorderTransport::Paused);
    } else if (transport_ == RecorderTransport::Paused) {
        p_.input.resume();
        setTransport(RecorderTransport::Recording);
    }
}

void SoundRecorder::onStopClick() {
    p_.input.stop();
    recordingStopped();
}

void SoundRecorder::recordingStopped() {
    timer1_->stop();
    setRecordOn(false);
    saveEnabled_ = true;
    p_.view.setSaveEnabled(true);
    p_.view.setDeviceListEnabled(true);
    setTransport(RecorderTransport::Stopped);
}

void SoundRecorder::onSaveClick() {
    // After a successful save this stays false, so Save does nothing until Record runs again.
    if (!unsaved_) return;
    const std::optional<std::string> file = p_.view.askSaveFile("Save Audio ?", p_.audioFolder);
    // A cancelled dialog still holds its initial "*.wav".
    if (!file || file->empty() || file->front() == '*') return;
    unsaved_ = false;
    const FileResult saved = take_.saveAs(*file);
    timer1_->stop();
    setRecordOn(false);
    if (!saved) {
        // Nothing was written, so the recording is still unsaved.
        unsaved_ = true;
        p_.view.showMessage("The recording was not saved: " + saved.error);
    }
}

void SoundRecorder::onUnload() {
    // What is still coming in belongs to the recording the operator is asked about.
    p_.input.stop();
    timer1_->stop();
    setRecordOn(false);
    setTransport(RecorderTransport::Stopped);
    if (unsaved_) {
        // Save is enabled before the question is answered, whatever the answer.
        const bool yes = p_.view.askYesNo(" Save Audio ?", "Audio file exist");
        p_.view.setSaveEnabled(true);
        if (yes) onSaveClick();
    }
    // Whatever the answer, the take is dropped; the next onLoad opens a new one.
    unsaved_ = false;
    take_.close();
}

void SoundRecorder::onTimer1Tick() { setRecordOn(!recordOnVisible_); }

void SoundRecorder::captured(std::string_view pcm) {
    if (transport_ != RecorderTransport::Recording) return;
    const FileResult stored = take_.append(pcm);
    // A full wave size or a write error ends the capture. The samples already stored stay in the
    // take and can still be saved.
    if (!stored) {
        p_.input.stop();
        recordingStopped();
        p_.view.showMessage("Recording stopped: " + stored.error);
    }
}

void SoundRecorder::captureFailed(const std::string& why) {
    recordingStopped();
    p_.view.showMessage("Recording stopped: " + why);
}

void SoundRecorder::setTransport(RecorderTransport state) {
    transport_ = state;
    p_.view.setTransport(state);
}

void SoundRecorder::setRecordOn(bool visible) {
    recordOnVisible_ = visible;
    p_.view.setRecordOnVisible(visible);
}

}  // namespace veldrin
