#include "platform/qt/QtSoundInput.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <functional>

#include "platform/qt/QtAudioText.h"

namespace veldrin {

// Takes what QAudioSource writes and hands it on, until it is cut off.
class CaptureTarget : public QIODevice {
public:
    CaptureTarget(std::function<void(std::string_view)> take, QObject* parent)
        : QIODevice(parent), take_(std::move(take)) {
        open(QIODevice::WriteOnly);
    }
    void cutOff() { take_ = nullptr; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (take_ && size > 0) take_(std::string_view(data, static_cast<std::size_t>(size)));
        return size;
    }

private:
    std::function<void(std::string_view)> take_;
};

QtSoundInput::QtSoundInput() {
    // Qt reports nothing when the sound server drops a capture (the card is pulled out): so
    // while one runs, the card must still be listed and samples must keep coming.
    watch_.setInterval(500);
    watch_.callOnTimeout(this, [this] {
        if (!source_) return;
        // A tick long overdue means this thread was busy (a long exchange with the radio), not
        // that the card fell silent; the server keeps what came meanwhile.
        if (sinceTick_.restart() > 3 * watch_.interval()) sinceData_.restart();
        if (!StillPresent(device_, QMediaDevices::audioInputs())) {
            fail("the sound device is no longer there");
        } else if (!paused_ && sinceData_.elapsed() > kSilentLimitMs) {
            fail("the sound device delivers no sound");
        }
    });
}

void QtSoundInput::fail(const std::string& why) {
    SoundInputEvents* events = events_;
    stop();
    if (events) events->captureFailed(why);
}

QtSoundInput::~QtSoundInput() { stop(); }

std::vector<std::string> QtSoundInput::deviceNames() {
    devices_ = QMediaDevices::audioInputs();
    std::vector<std::string> names;
    for (const QAudioDevice& device : devices_) names.push_back(device.description().toStdString());
    return names;
}

std::string QtSoundInput::start(int index, const PcmFormat& format, SoundInputEvents& events) {
    stop();
    if (index < 0 || index >= devices_.size()) return "there is no such sound input";
    const QAudioDevice& device = devices_.at(index);
    // Qt 6.4 waits for ever on a stream that the sound server refuses, as it does for a device
    // that has gone: so a device must still be there before it is opened.
    if (!StillPresent(device, QMediaDevices::audioInputs()))
        return device.description().toStdString() + " is no longer there";
    const QAudioFormat wanted = ToQAudioFormat(format);
    if (!device.isFormatSupported(wanted))
        return device.description().toStdString() + " cannot record " + DescribePcmFormat(format);
    source_ = new QAudioSource(device, wanted, this);
    target_ = new CaptureTarget(
        [this](std::string_view pcm) {
            sinceData_.restart();
            if (events_) events_->captured(pcm);
        },
        this);
    connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (state != QAudio::StoppedState || !source_ || source_->error() == QAudio::NoError) return;
        fail(AudioErrorText(source_->error()));
    });
    device_ = device;
    events_ = &events;
    paused_ = false;
    sinceData_.start();
    sinceTick_.start();
    // The buffer size stays Qt's: a larger one makes the server hand over the samples in larger
    // pieces, and Stop would lose the last of them. The server keeps what comes while this
    // thread waits out an exchange with the radio.
    source_->start(target_);
    if (source_->error() != QAudio::NoError || source_->state() == QAudio::StoppedState) {
        const std::string why = AudioErrorText(source_->error());
        stop();
        return device.description().toStdString() + ": " + why;
    }
    watch_.start();
    return {};
}

void QtSoundInput::pause() {
    if (!source_) return;
    paused_ = true;
    source_->suspend();
}

void QtSoundInput::resume() {
    if (!source_) return;
    paused_ = false;
    sinceData_.restart();
    source_->resume();
}

void QtSoundInput::stop() {
    watch_.stop();
    events_ = nullptr;
    if (!source_) return;
    disconnect(source_, nullptr, this, nullptr);
    target_->cutOff();
    source_->stop();
    // Possibly inside one of the source's own signals: it goes once that has returned.
    source_->deleteLater();
    target_->deleteLater();
    source_ = nullptr;
    target_ = nullptr;
}

}  // namespace veldrin
