#pragma once

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "platform/SoundInput.h"

class QAudioSource;

namespace veldrin {

class CaptureTarget;

// The sound inputs through Qt Multimedia (PulseAudio on Linux): QAudioSource writes what it
// captures into a small device of ours that hands it on as it comes.
class QtSoundInput : public QObject, public SoundInput {
public:
    QtSoundInput();
    ~QtSoundInput() override;

    std::vector<std::string> deviceNames() override;
    std::string start(int index, const PcmFormat& format, SoundInputEvents& events) override;
    void pause() override;
    void resume() override;
    void stop() override;

private:
    void fail(const std::string& why);

    // A running capture that brings nothing for this long has failed.
    static constexpr qint64 kSilentLimitMs = 3000;

    QList<QAudioDevice> devices_;
    QAudioSource* source_ = nullptr;
    CaptureTarget* target_ = nullptr;
    QAudioDevice device_;
    SoundInputEvents* events_ = nullptr;
    bool paused_ = false;
    QTimer watch_;
    QElapsedTimer sinceData_;
    QElapsedTimer sinceTick_;
};

}  // namespace veldrin
