#include "platform/qt/QtSoundOutput.h"

#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <algorithm>
#include <functional>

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

// Lives in the playback thread: one QAudioSink at a time, its end and its stalls. Every report
// (finished, failed, or alive with an empty reason) goes to `report` in that thread.
class PlaybackWorker : public QObject {
public:
    using Report = std::function<void(int generation, bool finished, const std::string& why)>;
    explicit PlaybackWorker(Report report) : report_(std::move(report)) {}

    void start(const QAudioDevice& device, const QAudioFormat& format, const PcmSource& source,
               int generation) {
        stop();
        generation_ = generation;
        samples_ = new SampleWindow(source, this);
        if (!samples_->openSamples()) {
            fail("The file " + source.file.string() + " cannot be read.");
            return;
        }
        durationUs_ =
            static_cast<qint64>(source.length / static_cast<std::uint64_t>(source.format.bytesPerFrame()) *
                                1000000 / static_cast<std::uint64_t>(source.format.sampleRate));
        sink_ = new QAudioSink(device, format, this);
        // Some room in hand for a busy computer.
        sink_->setBufferSize(format.bytesForDuration(250000));
        QObject::connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (!sink_) return;
            if (state == QAudio::IdleState && samples_->atEnd()) {
                draining_ = true;
                drainStarted_.start();
            } else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
                fail("Playback stopped: " + AudioErrorText(sink_->error()) + ".");
            }
        });
        sink_->start(samples_);
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            fail(device.description().toStdString() + ": " + AudioErrorText(sink_->error()) + ".");
            return;
        }
        lastPlayedUs_ = -1;
        sinceProgress_.start();
        draining_ = false;
        if (!tick_) {
            tick_ = new QTimer(this);
            tick_->setInterval(20);
            tick_->callOnTimeout(this, [this] { onTick(); });
        }
        tick_->start();
    }

    void stop() {
        if (tick_) tick_->stop();
        if (sink_) {
            sink_->disconnect(this);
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

private:
    void onTick() {
        if (!sink_) return;
        const qint64 played = sink_->processedUSecs();
        if (draining_) {
            // The file is read to its end, but what the sound server holds is still to be heard:
            // the playback ends when the sink's clock has passed the last sample.
            if (played >= durationUs_ || drainStarted_.elapsed() > kDrainLimitMs) {
                const int generation = generation_;
                stop();
                report_(generation, true, {});
            }
            return;
        }
        if (played != lastPlayedUs_) {
            lastPlayedUs_ = played;
            sinceProgress_.restart();
        } else if (sinceProgress_.elapsed() > kStuckLimitMs) {
            fail("Playback stopped: the sound device does not play.");
            return;
        }
        if (sinceAlive_.isValid() && sinceAlive_.elapsed() < 500) return;
        sinceAlive_.start();
        report_(generation_, false, {});
    }

    void fail(const std::string& why) {
        const int generation = generation_;
        stop();
        report_(generation, false, why);
    }

    // How long the end of a playback may wait for the server's buffer at most.
    static constexpr qint64 kDrainLimitMs = 3000;
    // A playback whose clock stands still this long has failed.
    static constexpr qint64 kStuckLimitMs = 3000;

    Report report_;
    int generation_ = 0;
    QAudioSink* sink_ = nullptr;
    SampleWindow* samples_ = nullptr;
    QTimer* tick_ = nullptr;
    qint64 durationUs_ = 0;
    qint64 lastPlayedUs_ = -1;
    bool draining_ = false;
    QElapsedTimer drainStarted_;
    QElapsedTimer sinceProgress_;
    QElapsedTimer sinceAlive_;
};

QtSoundOutput::QtSoundOutput() {
    thread_.setObjectName("VELDRIN playback");
    QPointer<QtSoundOutput> self(this);
    worker_ = new PlaybackWorker([self](int generation, bool finished, const std::string& why) {
        // Into the user-interface thread; dropped when this object is gone by then.
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, finished, why] {
                if (self) self->report(generation, finished, why);
            },
            Qt::QueuedConnection);
    });
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();

    watch_.setInterval(500);
    watch_.callOnTimeout(this, [this] {
        if (!playing_) return;
        // A tick long overdue means this thread was busy (a long exchange with the radio): the
        // playback thread's signs of life may still be waiting in line.
        if (sinceTick_.restart() > 3 * watch_.interval()) sinceLife_.restart();
        if (!StillPresent(device_, QMediaDevices::audioOutputs())) {
            fail("Playback stopped: the sound device is no longer there.");
        } else if (sinceLife_.elapsed() > kSilentThreadLimitMs) {
            fail("Playback stopped: the sound device does not answer.");
        }
    });
}

QtSoundOutput::~QtSoundOutput() {
    stop();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->stop(); }, Qt::QueuedConnection);
    thread_.quit();
    // A thread caught in a sound server that never answers is not waited for without end.
    if (!thread_.wait(3000)) {
        thread_.terminate();
        thread_.wait();
    }
}

std::vector<std::string> QtSoundOutput::deviceNames() {
    devices_ = QMediaDevices::audioOutputs();
    std::vector<std::string> names;
    for (const QAudioDevice& device : devices_) names.push_back(device.description().toStdString());
    return names;
}

std::string QtSoundOutput::play(int index, const PcmSource& source, SoundOutputEvents& events) {
    stop();
    if (index < 0 || index >= devices_.size()) return "There is no such sound output.";
    const QAudioDevice device = devices_.at(index);
    // Qt 6.4 waits for ever on a stream that the sound server refuses, as it does for a device
    // that has gone: so a device must still be there before it is opened.
    if (!StillPresent(device, QMediaDevices::audioOutputs()))
        return device.description().toStdString() + ": the sound device is no longer there.";
    const QAudioFormat format = ToQAudioFormat(source.format);
    if (!format.isValid() || !device.isFormatSupported(format))
        return device.description().toStdString() + " cannot play " + DescribePcmFormat(source.format) + ".";
    if (!QFile::exists(QString::fromStdString(source.file.string())))
        return "The file " + source.file.string() + " cannot be read.";

    const int generation = ++generation_;
    playing_ = true;
    device_ = device;
    events_ = &events;
    sinceLife_.start();
    sinceTick_.start();
    watch_.start();
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, device, format, source, generation] {
            worker->start(device, format, source, generation);
        },
        Qt::QueuedConnection);
    return {};
}

void QtSoundOutput::stop() {
    if (!playing_) return;
    playing_ = false;
    events_ = nullptr;
    ++generation_;
    watch_.stop();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->stop(); }, Qt::QueuedConnection);
}

void QtSoundOutput::report(int generation, bool finished, const std::string& why) {
    if (!playing_ || generation != generation_) return;
    sinceLife_.restart();
    if (finished) {
        SoundOutputEvents* events = events_;
        stop();
        if (events) events->playbackFinished();
    } else if (!why.empty()) {
        fail(why);
    }
}

void QtSoundOutput::fail(const std::string& why) {
    SoundOutputEvents* events = events_;
    stop();
    if (events) events->playbackFailed(why);
}

}  // namespace veldrin
