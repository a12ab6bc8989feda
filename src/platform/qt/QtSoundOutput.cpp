#include "platform/qt/QtSoundOutput.h"

#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>

#include "platform/qt/QtAudioText.h"

namespace veldrin {

// The samples of a wave file: `length` bytes from `offset` on, read as they are needed.
class SampleWindow : public QIODevice {
public:
    SampleWindow(const PcmSource& source, QObject* parent)
        : QIODevice(parent),
          file_(QString::fromStdString(source.file.string())),
          offset_(source.offset),
          length_(source.length) {}

    bool openSamples() {
        if (!file_.open(QIODevice::ReadOnly) || !file_.seek(static_cast<qint64>(offset_))) return false;
        return open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return read_ >= length_ && QIODevice::bytesAvailable() == 0; }
    qint64 bytesAvailable() const override {
        return static_cast<qint64>(length_ - read_) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 want = std::min<qint64>(maxSize, static_cast<qint64>(length_ - read_));
        if (want <= 0) return 0;
        const qint64 got = file_.read(data, want);
        if (got > 0) read_ += static_cast<quint64>(got);
        // A file cut short while playing simply ends here.
        if (got <= 0) read_ = length_;
        return std::max<qint64>(got, 0);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    quint64 offset_;
    quint64 length_;
    quint64 read_ = 0;
};

QtSoundOutput::QtSoundOutput() {
    // Qt reports nothing when the sound server drops a playback (the card is pulled out): so
    // while one runs, the card must still be listed and the playback must move on.
    watch_.setInterval(500);
    watch_.callOnTimeout(this, [this] {
        if (!sink_) return;
        const qint64 played = sink_->processedUSecs();
        if (played != lastPlayedUs_) {
            lastPlayedUs_ = played;
            sinceProgress_.restart();
        }
        if (!StillPresent(device_, QMediaDevices::audioOutputs())) {
            fail("Playback stopped: the sound device is no longer there.");
        } else if (sinceProgress_.elapsed() > kStuckLimitMs) {
            fail("Playback stopped: the sound device does not play.");
        }
    });
}

void QtSoundOutput::fail(const std::string& why) {
    SoundOutputEvents* events = events_;
    stop();
    if (events) events->playbackFailed(why);
}

QtSoundOutput::~QtSoundOutput() { stop(); }

std::vector<std::string> QtSoundOutput::deviceNames() {
    devices_ = QMediaDevices::audioOutputs();
    std::vector<std::string> names;
    for (const QAudioDevice& device : devices_) names.push_back(device.description().toStdString());
    return names;
}

std::string QtSoundOutput::play(int index, const PcmSource& source, SoundOutputEvents& events) {
    stop();
    if (index < 0 || index >= devices_.size()) return "There is no such sound output.";
    const QAudioDevice& device = devices_.at(index);
    // Qt 6.4 waits for ever on a stream that the sound server refuses, as it does for a device
    // that has gone: so a device must still be there before it is opened.
    if (!StillPresent(device, QMediaDevices::audioOutputs()))
        return device.description().toStdString() + ": the sound device is no longer there.";
    const QAudioFormat format = ToQAudioFormat(source.format);
    if (!format.isValid() || !device.isFormatSupported(format))
        return device.description().toStdString() + " cannot play " + DescribePcmFormat(source.format) + ".";
    samples_ = new SampleWindow(source, this);
    if (!samples_->openSamples()) {
        stop();
        return "The file " + source.file.string() + " cannot be read.";
    }
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (!sink_) return;
        if (state == QAudio::IdleState && samples_->atEnd()) {
            waitForTheLastSamples();
        } else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            fail("Playback stopped: " + AudioErrorText(sink_->error()) + ".");
        }
    });
    device_ = device;
    events_ = &events;
    lastPlayedUs_ = -1;
    sinceProgress_.start();
    durationUs_ =
        static_cast<qint64>(source.length / static_cast<std::uint64_t>(source.format.bytesPerFrame()) *
                            1000000 / static_cast<std::uint64_t>(source.format.sampleRate));
    sink_->start(samples_);
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        const std::string why =
            device.description().toStdString() + ": " + AudioErrorText(sink_->error()) + ".";
        stop();
        return why;
    }
    watch_.start();
    return {};
}

void QtSoundOutput::waitForTheLastSamples() {
    // The file is read to its end, but what the sound server holds is still to be heard: the
    // playback ends when the sink's clock has passed the last sample (or a little later at most).
    if (drain_.isActive()) return;
    drainStarted_.start();
    drain_.callOnTimeout(this, [this] {
        if (!sink_) return;
        const qint64 waited = drainStarted_.elapsed();
        if (sink_->processedUSecs() < durationUs_ && waited < kDrainLimitMs) return;
        SoundOutputEvents* events = events_;
        stop();
        if (events) events->playbackFinished();
    });
    drain_.start(20);
}

void QtSoundOutput::stop() {
    watch_.stop();
    drain_.stop();
    drain_.disconnect();
    events_ = nullptr;
    if (sink_) {
        disconnect(sink_, nullptr, this, nullptr);
        sink_->stop();
        // Possibly inside one of the sink's own signals: it goes once that has returned.
        sink_->deleteLater();
        sink_ = nullptr;
    }
    if (samples_) {
        samples_->deleteLater();
        samples_ = nullptr;
    }
}

}  // namespace veldrin
