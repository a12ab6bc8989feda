#pragma once

#include <QAudioDevice>
#include <QList>
#include <QObject>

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
    QList<QAudioDevice> devices_;
    QAudioSink* sink_ = nullptr;
    SampleWindow* samples_ = nullptr;
};

}  // namespace veldrin
