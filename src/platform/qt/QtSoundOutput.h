#pragma once

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "platform/SoundOutput.h"

class QAudioSink;

namespace veldrin {

class SampleWindow;

// The sound outputs through Qt Multimedia (PulseAudio on Linux): QAudioSink pulls the samples
// of a wave file straight from the file, so a long file costs no memory.
class QtSoundOutput : public QObject, public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    std::vector<std::string> deviceNames() override;
    std::string play(int index, const PcmSource& source, SoundOutputEvents& events) override;
    void stop() override;

private:
    void waitForTheLastSamples();
    void fail(const std::string& why);

    // How long the end of a playback may wait for the server's buffer at most.
    static constexpr qint64 kDrainLimitMs = 3000;
    // A playback whose clock stands still this long has failed.
    static constexpr qint64 kStuckLimitMs = 3000;

    QList<QAudioDevice> devices_;
    QAudioSink* sink_ = nullptr;
    SampleWindow* samples_ = nullptr;
    qint64 durationUs_ = 0;
    QAudioDevice device_;
    SoundOutputEvents* events_ = nullptr;
    QTimer watch_;
    QElapsedTimer sinceProgress_;
    qint64 lastPlayedUs_ = -1;
    QTimer drain_;
    QElapsedTimer drainStarted_;
};

}  // namespace veldrin
