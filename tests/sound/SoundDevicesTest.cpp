// The recorder and the player on a real sound server: a known tone played into a null output
// is recorded from its monitor through the program's recorder, and the player plays a wave
// file to its end on the chosen output while the monitor listens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "SoundServer.h"
#include "audio/SoundPlayer.h"
#include "audio/SoundRecorder.h"
#include "platform/qt/QtSoundInput.h"
#include "platform/qt/QtSoundOutput.h"
#include "settings/ProgramSettings.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeTimerFactory.h"
#include "unit/support/SoundFakes.h"

namespace veldrin::soundtest {
namespace {

namespace fs = std::filesystem;
using test::FakeTimerFactory;
using test::MemorySettings;
using test::RecordingPlayerView;
using test::RecordingRecorderView;

// Sample rate of the generated tones and of the raw monitor capture; it must match the --rate
// given to parec, since the heard bytes are measured with it.
constexpr int kRate = 44100;
constexpr double kAmplitude = 0.5;
// A sine's RMS is its peak over √2, so a tone at half of full scale has an RMS of about 0.5 ×
// 32767 / 1.4142 ≈ 11585, the level MeasureTone looks for and that both tone tests accept within
// 10%.
const double kExpectedRms = kAmplitude * 32767.0 / std::sqrt(2.0);

// Creates the Qt application only once per process, and only if no other test made one. argc and
// argv are static because QCoreApplication keeps references to them for as long as it lives.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "sound_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// Each test first looks for a sound server and fails or skips before any Qt or device object is
// made. The members give it a fresh temporary folder, in-memory settings and fake timers.
class SoundDevicesTest : public ::testing::Test {
protected:
    // FAIL() and GTEST_SKIP() both return from SetUp, so the application is not created and the
    // test body does not run when the server is missing.
    void SetUp() override {
        const SoundServer server = FindSoundServer();
        if (!server.reachable) {
            if (server.required) FAIL() << server.why;
            GTEST_SKIP() << "Sound tests skipped: " << server.why;
        }
        EnsureApplication();
        ASSERT_TRUE(dir.isValid());
    }
    // Joins a file name onto the temporary folder, so the test's files go away with the fixture.
    fs::path path(const char* name) const { return fs::path(dir.path().toStdString()) / name; }

    QTemporaryDir dir;
    MemorySettings store;
    // Built over store, which is declared just above it and so is constructed first. Members are
    // initialised in declaration order, so that order must be kept.
    ProgramSettings settings{store};
    FakeTimerFactory timers;
};

// The recorder takes the test input, which hears the null output. paplay plays a 1.5 s, 1 kHz tone
// into that output, and the saved file is then measured.
TEST_F(SoundDevicesTest, RecorderTakesAToneFromTheMonitorIntoAWaveFile) {
    QtSoundInput input;
    RecordingRecorderView view;
    SoundRecorder recorder({view, input, settings, timers, dir.path().toStdString()});
    // The stored device name has to be in place before onLoad, which reads it to choose the list
    // entry.
    store.set("RecSoundDevice", TestInputName);
    recorder.onLoad();
    ASSERT_EQ(view.list.shown, TestInputName);
    ASSERT_TRUE(recorder.recordingOpen());

    // Recording is already running before paplay starts, so the start of the tone is not lost and
    // the 1.5 s length check can hold.
    recorder.onRecordClick();
    ASSERT_TRUE(view.messages.empty()) << view.messages.front();
    ASSERT_EQ(recorder.transport(), RecorderTransport::Recording);

    WriteWave(path("tone.wav"), Tone(1000, kAmplitude, 1.5));
    QProcess paplay;
    paplay.start("paplay", {"--device", TestSinkName, QString::fromStdString(path("tone.wav").string())});
    ASSERT_TRUE(paplay.waitForStarted(5000));
    // Events keep being processed while paplay runs, so the Qt input can hand captured data to the
    // recorder in the meantime.
    ASSERT_TRUE(RunEventsUntil([&] { return paplay.state() == QProcess::NotRunning; }, 15000));
    ASSERT_EQ(paplay.exitCode(), 0) << paplay.readAllStandardError().toStdString();
    RunEventsUntil({}, 400);  // the tail of the tone reaches the recorder
    recorder.onStopClick();
    EXPECT_TRUE(view.saveEnabled);
    EXPECT_GT(recorder.take().size(), 2u * kRate);

    view.fileToSave = path("recorded tone.wav").string();
    recorder.onSaveClick();
    ASSERT_TRUE(view.messages.empty()) << view.messages.front();
    EXPECT_FALSE(recorder.RecordingUnsaved());

    // The saved file is read back through the program's own wave reader. The format must be 44.1
    // kHz, mono and 16-bit, with the last field false (the float case in WaveFileTest sets it
    // true).
    PcmFormat format;
    const std::vector<std::int16_t> samples = ReadWaveSamples(path("recorded tone.wav"), &format);
    EXPECT_EQ(format, (PcmFormat{44100, 1, 16, false}));
    const ToneFound tone = MeasureTone(samples, format.sampleRate, kExpectedRms);
    // The tolerances allow for MeasureTone's 50 ms block steps and for the server's latency.
    EXPECT_NEAR(tone.seconds, 1.5, 0.2);
    EXPECT_NEAR(tone.rms, kExpectedRms, kExpectedRms * 0.10);
    EXPECT_NEAR(tone.hz, 1000, 50);
}

TEST_F(SoundDevicesTest, PlayerPlaysAWaveToItsEndOnTheChosenOutput) {
    WriteWave(path("qso.wav"), Tone(600, kAmplitude, 1.0));
    // The monitor of the chosen output hears what is played on it.
    QProcess parec;
    // Raw little-endian 16-bit mono at 44100 Hz, so the bytes below can be turned straight into
    // samples and measured with kRate.
    parec.start("parec", {"--device", QString(TestSinkName) + ".monitor", "--raw", "--format=s16le",
                          "--rate=44100", "--channels=1", "--latency-msec=20"});
    ASSERT_TRUE(parec.waitForStarted(5000));
    // Gives parec time to connect before anything plays, so the start of the tone reaches it.
    RunEventsUntil({}, 300);

    QtSoundOutput output;
    RecordingPlayerView view;
    SoundPlayer player({view, output, settings, dir.path().toStdString()});
    store.set("PlaySoundDevice", TestOutputName);
    player.onLoad();
    ASSERT_EQ(view.list.shown, TestOutputName);
    view.fileToOpen = path("qso.wav").string();
    player.onOpenFileClick();
    ASSERT_TRUE(player.fileOpen());

    // Timed from Play until the player reports it has stopped. A 1 s file cut off early would end
    // in under 1000 ms.
    QElapsedTimer clock;
    clock.start();
    player.onPlayClick();
    ASSERT_TRUE(view.messages.empty()) << view.messages.front();
    ASSERT_TRUE(player.playing());
    ASSERT_TRUE(RunEventsUntil([&] { return !player.playing(); }, 10000)) << "still playing";
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 1000);  // played through, not cut off
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(player.fileOpen());  // opened again for the next Play
    // Lets the last of the tone reach parec before it is stopped.
    RunEventsUntil({}, 300);
    parec.terminate();
    parec.waitForFinished(5000);

    const QByteArray raw = parec.readAllStandardOutput();
    // Pairs the bytes little-endian: the low byte first, the high byte shifted up. For example,
    // 0x34 then 0x12 gives 0x1234. Going through unsigned char keeps a high low-byte from
    // sign-extending, and a trailing odd byte is dropped.
    std::vector<std::int16_t> heard(static_cast<std::size_t>(raw.size() / 2));
    for (std::size_t i = 0; i < heard.size(); ++i)
        heard[i] = static_cast<std::int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                             (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    const ToneFound tone = MeasureTone(heard, kRate, kExpectedRms);
    EXPECT_NEAR(tone.seconds, 1.0, 0.15);
    EXPECT_NEAR(tone.rms, kExpectedRms, kExpectedRms * 0.10);
    EXPECT_NEAR(tone.hz, 600, 30);

    // Played again, it starts from the beginning and ends by itself once more.
    player.onPlayClick();
    ASSERT_TRUE(player.playing());
    EXPECT_TRUE(RunEventsUntil([&] { return !player.playing(); }, 10000));
}

// Searches every input and output device Qt currently lists, matching on the description text that
// SpareCard sets with device.description.
bool Listed(const QString& description) {
    for (const QAudioDevice& d : QMediaDevices::audioInputs() + QMediaDevices::audioOutputs())
        if (d.description() == description) return true;
    return false;
}
// True once the system lists a device of that description, or no longer does.
bool Appeared(const QString& description) {
    // Keeps processing events for up to 5 s while asking again; false on timeout.
    return RunEventsUntil([&] { return Listed(description); }, 5000);
}
bool Gone(const QString& description) {
    return RunEventsUntil([&] { return !Listed(description); }, 5000);
}

// A card of its own that the test can pull out, so the tests sharing the server keep theirs.
class SpareCard {
public:
    // Loads a null sink "<name>_out", described as "<name>Output", and a source remapped from that
    // sink's monitor, described as "<name>Input". Pactl returns the module index pactl prints, or
    // an empty string on failure, so an empty id means that module did not load.
    explicit SpareCard(const std::string& name) : name_(name) {
        const QString sink = QString::fromStdString(name + "_out");
        sinkModule_ =
            Pactl({"load-module", "module-null-sink", "sink_name=" + sink, "channels=1",
                   QString::fromStdString("sink_properties=device.description=" + name + "Output")});
        sourceModule_ =
            Pactl({"load-module", "module-remap-source", "master=" + sink + ".monitor",
                   QString::fromStdString("source_name=" + name + "_in"), "channels=1",
                   QString::fromStdString("source_properties=device.description=" + name + "Input")});
    }
    // Unloads whatever is still loaded, so a test that stops at a failed assertion leaves no extra
    // card on the shared server.
    ~SpareCard() { pullOut(); }
    bool plugged() const { return !sinkModule_.empty() && !sourceModule_.empty(); }
    // The source, which reads the sink's monitor, is unloaded before the sink. Clearing the ids
    // makes a second call, such as the destructor's after an explicit pullOut, do nothing.
    void pullOut() {
        if (!sourceModule_.empty()) Pactl({"unload-module", QString::fromStdString(sourceModule_)});
        if (!sinkModule_.empty()) Pactl({"unload-module", QString::fromStdString(sinkModule_)});
        sourceModule_.clear();
        sinkModule_.clear();
    }

private:
    std::string name_;
    std::string sinkModule_;
    std::string sourceModule_;
};

TEST_F(SoundDevicesTest, CardPulledOutBeforeRecordGivesAMessageAtOnce) {
    SpareCard card("VeldrinSpare");
    ASSERT_TRUE(card.plugged());
    ASSERT_TRUE(Appeared("VeldrinSpareInput"));
    QtSoundInput input;
    RecordingRecorderView view;
    SoundRecorder recorder({view, input, settings, timers, dir.path().toStdString()});
    store.set("RecSoundDevice", "VeldrinSpareInput");
    recorder.onLoad();
    ASSERT_EQ(view.list.shown, "VeldrinSpareInput");
    // Pulled out after onLoad, so the list still shows the card while the system no longer has it.
    card.pullOut();
    ASSERT_TRUE(Gone("VeldrinSpareInput"));

    QElapsedTimer clock;
    clock.start();
    recorder.onRecordClick();
    // Record must report the missing card promptly rather than wait on the device.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(view.messages, std::vector<std::string>{"No selected soundcard"});
    EXPECT_TRUE(view.listEnabled);
}

TEST_F(SoundDevicesTest, CardPulledOutWhileRecordingStopsTheRecordingWithAMessage) {
    SpareCard card("VeldrinLost");
    ASSERT_TRUE(card.plugged());
    ASSERT_TRUE(Appeared("VeldrinLostInput"));
    QtSoundInput input;
    RecordingRecorderView view;
    SoundRecorder recorder({view, input, settings, timers, dir.path().toStdString()});
    store.set("RecSoundDevice", "VeldrinLostInput");
    recorder.onLoad();
    recorder.onRecordClick();
    ASSERT_TRUE(view.messages.empty()) << view.messages.front();
    // Lets capture actually run before the card goes.
    RunEventsUntil({}, 300);
    card.pullOut();
    // The recorder learns of the loss through the input's events, which can take a while to
    // arrive, hence the 8 s limit.
    EXPECT_TRUE(RunEventsUntil([&] { return recorder.transport() == RecorderTransport::Stopped; }, 8000));
    ASSERT_EQ(view.messages.size(), 1u);
    // rfind(prefix, 0) == 0 means the message starts with that prefix.
    EXPECT_EQ(view.messages[0].rfind("Recording stopped: ", 0), 0u) << view.messages[0];
    EXPECT_TRUE(view.saveEnabled);
}

TEST_F(SoundDevicesTest, PlayingOnAPulledOutCardGivesAMessageAtOnce) {
    SpareCard card("VeldrinGone");
    ASSERT_TRUE(card.plugged());
    ASSERT_TRUE(Appeared("VeldrinGoneOutput"));
    WriteWave(path("short.wav"), Tone(440, 0.2, 0.3));
    QtSoundOutput output;
    RecordingPlayerView view;
    SoundPlayer player({view, output, settings, dir.path().toStdString()});
    store.set("PlaySoundDevice", "VeldrinGoneOutput");
    player.onLoad();
    ASSERT_EQ(view.list.shown, "VeldrinGoneOutput");
    view.fileToOpen = path("short.wav").string();
    player.onOpenFileClick();
    // Pulled out after the file is opened, so only Play meets the missing device.
    card.pullOut();
    ASSERT_TRUE(Gone("VeldrinGoneOutput"));

    QElapsedTimer clock;
    clock.start();
    player.onPlayClick();
    // The failure may only come back through the event loop, so the loop runs until a message
    // shows up.
    RunEventsUntil([&] { return !view.messages.empty(); }, 5000);
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("sound device"), std::string::npos) << view.messages[0];
    EXPECT_FALSE(player.playing());
}

TEST_F(SoundDevicesTest, CardPulledOutWhilePlayingStopsThePlaybackWithAMessage) {
    SpareCard card("VeldrinDropped");
    ASSERT_TRUE(card.plugged());
    ASSERT_TRUE(Appeared("VeldrinDroppedOutput"));
    // Five seconds, so playback is still going when the card is pulled out 300 ms in.
    WriteWave(path("long.wav"), Tone(440, 0.2, 5.0));
    QtSoundOutput output;
    RecordingPlayerView view;
    SoundPlayer player({view, output, settings, dir.path().toStdString()});
    store.set("PlaySoundDevice", "VeldrinDroppedOutput");
    player.onLoad();
    view.fileToOpen = path("long.wav").string();
    player.onOpenFileClick();
    player.onPlayClick();
    ASSERT_TRUE(player.playing());
    RunEventsUntil({}, 300);
    card.pullOut();
    EXPECT_TRUE(RunEventsUntil([&] { return !player.playing(); }, 8000));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("Playback stopped: ", 0), 0u) << view.messages[0];
}

}  // namespace
}  // namespace veldrin::soundtest
