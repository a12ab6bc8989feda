#include "platform/qt/QtSoundInput.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include "platform/qt/QtAudioText.h"

namespace veldrin {

// Takes what QAudioSource writes and hands it to the events, until it is cut off.
class CaptureTarget : public QIODevice {
public:
    CaptureTarget(SoundInputEvents* events, QObject* parent) : QIODevice(parent), events_(events) {
        open(QIODevice::WriteOnly);
    }
    void cutOff() { events_ = nullptr; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (events_ && size > 0) events_->captured(std::string_view(data, static_cast<std::size_t>(size)));
        return size;
    }

private:
    SoundInputEvents* events_;
};

QtSoundInput::QtSoundInput() = default;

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
    const QAudioFormat wanted = ToQAudioFormat(format);
    if (!device.isFormatSupported(wanted))
        return device.description().toStdString() + " cannot record " + DescribePcmFormat(format);
    source_ = new QAudioSource(device, wanted, this);
    target_ = new CaptureTarget(&events, this);
    connect(source_, &QAudioSource::stateChanged, this, [this, &events](QAudio::State state) {
        if (state != QAudio::StoppedState || !source_ || source_->error() == QAudio::NoError) return;
        const std::string why = AudioErrorText(source_->error());
        stop();
        events.captureFailed(why);
    });
    source_->start(target_);
    if (source_->error() != QAudio::NoError || source_->state() == QAudio::StoppedState) {
        const std::string why = AudioErrorText(source_->error());
        stop();
        return device.description().toStdString() + ": " + why;
    }
    return {};
}

void QtSoundInput::pause() {
    if (source_) source_->suspend();
}

void QtSoundInput::resume() {
    if (source_) source_->resume();
}

void QtSoundInput::stop() {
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
