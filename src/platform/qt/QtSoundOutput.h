#pragma once

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QThread>
#include <QTimer>

#include "platform/SoundOutput.h"

namespace veldrin {

class PlaybackWorker;

// The sound outputs through Qt Multimedia (PulseAudio on Linux). The samples are fed to the
// device from a thread of their own: the user-interface thread waits out every exchange with
// the radio (tens of milliseconds each, seconds during a memory transfer), and the sound must
// not break up meanwhile. QAudioSink pulls the samples of a wave file straight from the file,
// so a long file costs no memory.
//
// What the playback thread reports comes back to the user-interface thread, where the events
// are raised. While a playback runs, the device must still be listed and the thread must show
// signs of life: Qt reports nothing when the sound server drops a stream.
class QtSoundOutput : public QObject, public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    std::vector<std::string> deviceNames() override;
    std::string play(int index, const PcmSource& source, SoundOutputEvents& events) override;
    void stop() override;

private:
    // From the playback thread, about the playback numbered `generation`.
    void report(int generation, bool finished, const std::string& why);
    void fail(const std::string& why);

    // Without a sign of life from the playback thread for this long, it has failed.
    static constexpr qint64 kSilentThreadLimitMs = 5000;

    QList<QAudioDevice> devices_;
    QThread thread_;
    PlaybackWorker* worker_ = nullptr;
    int generation_ = 0;  // numbers the playbacks, so a late report of an old one is ignored
    bool playing_ = false;
    QAudioDevice device_;
    SoundOutputEvents* events_ = nullptr;
    QTimer watch_;
    QElapsedTimer sinceLife_;
    QElapsedTimer sinceTick_;
};

}  // namespace veldrin
