#pragma once

#include <memory>
#include <string>

#include "audio/RecordingTake.h"
#include "audio/SoundRecorderView.h"
#include "platform/SoundInput.h"

namespace veldrin {

class PollTimer;
class ProgramSettings;
class TimerFactory;

// The recorder window frmRecSound: records the chosen sound input into a new recording, pauses
// and stops it, blinks "Record On" while it records and saves it as a wave file in the audio
// folder, asking before an unsaved recording would be lost. It lives as long as the program;
// each load of the window opens a fresh recording.
class SoundRecorder : public SoundInputEvents {
public:
    struct Parts {
        SoundRecorderView& view;
        SoundInput& input;
        ProgramSettings& settings;
        TimerFactory& timers;
        std::string audioFolder;
    };
    explicit SoundRecorder(Parts parts);
    ~SoundRecorder() override;

    void onLoad();
    // The operator chose entry `index` of cmbSD, shown as `name`.
    void onDeviceChosen(int index, const std::string& name);
    void onRecordClick();
    void onPauseClick();
    void onStopClick();
    void onSaveClick();
    void onUnload();
    // Timer1, every second while it runs: lblRecOn on, off, on...
    void onTimer1Tick();

    bool RecordingUnsaved() const { return unsaved_; }
    RecorderTransport transport() const { return transport_; }
    bool recordingOpen() const { return take_.isOpen(); }
    const RecordingTake& take() const { return take_; }

    // --- SoundInputEvents ---
    void captured(std::string_view pcm) override;
    void captureFailed(const std::string& why) override;

private:
    void openNewRecording();
    void recordingStopped();
    void setTransport(RecorderTransport state);
    void setRecordOn(bool visible);

    Parts p_;
    std::unique_ptr<PollTimer> timer1_;
    RecordingTake take_;
    int selected_ = -1;
    bool unsaved_ = false;
    bool recordOnVisible_ = false;
    bool saveEnabled_ = false;
    RecorderTransport transport_ = RecorderTransport::Stopped;
};

// A new recording: 16-bit PCM, one channel, 44100 samples a second.
inline constexpr PcmFormat RecordingFormat{44100, 1, 16, false};

inline constexpr const char* NoSoundcardText = "No selected soundcard";

}  // namespace veldrin
