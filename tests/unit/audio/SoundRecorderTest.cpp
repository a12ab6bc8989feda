// The recorder window's logic against a hand-fed sound input, with real files for the saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/SoundRecorder.h"
#include "audio/WaveFile.h"
#include "settings/ProgramSettings.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/SoundFakes.h"

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;
// The name under which the recorder makes its blink timer in the fake timer factory. Tests look it
// up to see whether it runs and to tick it.
const char* kBlink = "frmRecSound.Timer1";

class SoundRecorderTest : public ::testing::Test {
protected:
    TempFolder folder;
    MemorySettings store;
    ProgramSettings settings{store};
    FakeTimerFactory timers;
    FakeSoundInput input;
    RecordingRecorderView view;
    // Kept in a unique_ptr so that load() creates it on the first call and later calls run onLoad
    // again on the same recorder.
    std::unique_ptr<SoundRecorder> recorder;

    SoundRecorderTest() { input.names = {"Built-in Audio", "USB Audio CODEC"}; }

    SoundRecorder& load() {
        if (!recorder)
            recorder = std::make_unique<SoundRecorder>(
                SoundRecorder::Parts{view, input, settings, timers, folder.path().string()});
        recorder->onLoad();
        return *recorder;
    }
    // Reads a whole saved file as bytes, for comparison with a header plus the expected data.
    std::string saved(const std::string& name) {
        std::ifstream in(folder.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The cases run in order on one recorder: an empty name picks entry 0 and a match picks its own
// index. An unknown name leaves the previous selection, which here is the last entry.
TEST_F(SoundRecorderTest, DeviceListTakesTheStoredCardOrTheFirstOrTheLast) {
    struct Case {
        std::string stored;
        int selected;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"", 0, "Built-in Audio"},
        {"USB Audio CODEC", 1, "USB Audio CODEC"},
        {"Gone Card", 1, "USB Audio CODEC"},  // no match: the last entry stays selected
    };
    // Each pass stores a name directly rather than through onDeviceChosen, so store.saves stays
    // empty until the explicit choice below.
    for (const Case& c : cases) {
        store.set("RecSoundDevice", c.stored);
        load();
        EXPECT_EQ(view.list.names, input.names);
        EXPECT_EQ(view.list.selected, c.selected) << c.stored;
        EXPECT_EQ(view.list.shown, c.shown) << c.stored;
        EXPECT_TRUE(recorder->recordingOpen()) << c.stored;
    }
    // Only the operator's choice is stored.
    EXPECT_EQ(store.saves, Calls{});
    recorder->onDeviceChosen(0, "Built-in Audio");
    EXPECT_EQ(store.saves, Calls{"RecSoundDevice=Built-in Audio"});
}

TEST_F(SoundRecorderTest, WithoutAnyCardNothingOpensAndRecordSaysSo) {
    // With no cards, load opens no recording, and Record leaves nothing unsaved and no timer
    // running.
    input.names.clear();
    load();
    EXPECT_FALSE(recorder->recordingOpen());
    recorder->onRecordClick();
    EXPECT_EQ(view.messages, Calls{"No selected soundcard"});
    EXPECT_FALSE(recorder->RecordingUnsaved());
    EXPECT_FALSE(timers.running(kBlink));
    EXPECT_TRUE(view.listEnabled);  // another card can still be chosen
}

TEST_F(SoundRecorderTest, RecordBlinksUntilStopAndEnablesSaveAfterwards) {
    load();
    recorder->onDeviceChosen(1, "USB Audio CODEC");
    recorder->onRecordClick();
    EXPECT_EQ(input.calls.back(), "start 1");
    // The recorder asks the input for 44.1 kHz, mono, 16-bit samples.
    EXPECT_EQ(input.format, (PcmFormat{44100, 1, 16, false}));
    EXPECT_FALSE(view.saveEnabled);
    EXPECT_FALSE(view.listEnabled);
    EXPECT_TRUE(recorder->RecordingUnsaved());
    EXPECT_EQ(view.transport, RecorderTransport::Recording);
    ASSERT_TRUE(timers.running(kBlink));
    EXPECT_EQ(timers.made[kBlink].intervalMs, 1000);
    // Each tick toggles the record light: on, off, on, so three changes end with it lit.
    for (int i = 0; i < 3; ++i) timers.tick(kBlink);
    EXPECT_TRUE(view.recordOn);  // on, off, on
    EXPECT_EQ(view.recordOnChanges, 3);

    recorder->onStopClick();
    EXPECT_EQ(input.calls.back(), "stop");
    EXPECT_FALSE(timers.running(kBlink));
    EXPECT_FALSE(view.recordOn);
    EXPECT_TRUE(view.saveEnabled);
    EXPECT_TRUE(view.listEnabled);
    EXPECT_EQ(view.transport, RecorderTransport::Stopped);
}

// A card that fails to start is reported with the same words as a missing card, not with the
// device's own error text.
TEST_F(SoundRecorderTest, FailingCardSaysNoSelectedSoundcardAndLeavesTheListUsable) {
    load();
    input.startError = "device busy";
    recorder->onRecordClick();
    EXPECT_EQ(view.messages, Calls{"No selected soundcard"});
    EXPECT_FALSE(recorder->RecordingUnsaved());
    EXPECT_FALSE(timers.running(kBlink));
    EXPECT_TRUE(view.listEnabled);
    EXPECT_FALSE(view.saveEnabled);
}

// The "XX" delivered while paused must not reach the file, so the save holds a header for 4 bytes
// followed by "abcd". The save dialog gets its title and starting folder joined by '|'.
TEST_F(SoundRecorderTest, SavedFileHoldsWhatWasRecordedButNotWhatCameWhilePaused) {
    load();
    recorder->onRecordClick();
    input.deliver("ab");
    recorder->onPauseClick();
    EXPECT_EQ(input.calls.back(), "pause");
    EXPECT_EQ(view.transport, RecorderTransport::Paused);
    EXPECT_TRUE(timers.running(kBlink));  // still between Record and Stop
    input.deliver("XX");
    recorder->onPauseClick();
    EXPECT_EQ(input.calls.back(), "resume");
    input.deliver("cd");
    recorder->onStopClick();

    view.fileToSave = (folder.path() / "net 40m.wav").string();
    recorder->onSaveClick();
    EXPECT_EQ(view.saveDialogs, Calls{"Save Audio ?|" + folder.path().string()});
    EXPECT_FALSE(recorder->RecordingUnsaved());
    EXPECT_EQ(saved("net 40m.wav"), WaveHeader({44100, 1, 16, false}, 4) + "abcd");

    // Saved: closing asks nothing.
    recorder->onUnload();
    EXPECT_EQ(view.questions, Calls{});
}

TEST_F(SoundRecorderTest, CancelledSaveKeepsTheRecordingUnsavedAndCloseAsks) {
    load();
    recorder->onRecordClick();
    input.deliver("ab");
    recorder->onStopClick();
    // Three ways to cancel: no answer, the "*.wav" wildcard and an empty name. Each opens a dialog
    // and leaves the recording unsaved.
    for (std::optional<std::string> cancel :
         {std::optional<std::string>{}, std::optional<std::string>{"*.wav"},
          std::optional<std::string>{""}}) {
        view.fileToSave = cancel;
        recorder->onSaveClick();
        EXPECT_TRUE(recorder->RecordingUnsaved());
    }
    EXPECT_EQ(view.saveDialogs.size(), 3u);

    // Answering No on close discards the take. Nothing is left unsaved and the folder stays empty,
    // so the take never showed up there as a file.
    view.answerYes = false;
    recorder->onUnload();
    EXPECT_EQ(view.questions, Calls{" Save Audio ?|Audio file exist"});
    EXPECT_EQ(view.saveDialogs.size(), 3u);  // No: no dialog
    EXPECT_FALSE(recorder->RecordingUnsaved());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Closing while recording stops the input first and then, on Yes, saves through the save dialog's
// answer.
TEST_F(SoundRecorderTest, CloseWhileRecordingStopsTheCardAndYesSaves) {
    load();
    recorder->onRecordClick();
    input.deliver("abcd");
    view.answerYes = true;
    view.fileToSave = (folder.path() / "last.wav").string();
    recorder->onUnload();
    EXPECT_EQ(input.calls.back(), "stop");
    EXPECT_FALSE(timers.running(kBlink));
    EXPECT_EQ(saved("last.wav"), WaveHeader({44100, 1, 16, false}, 4) + "abcd");

    // The next load opens a fresh recording.
    load();
    // The second file must hold only "zz", nothing from the take closed before.
    recorder->onRecordClick();
    input.deliver("zz");
    recorder->onStopClick();
    view.fileToSave = (folder.path() / "next.wav").string();
    recorder->onSaveClick();
    EXPECT_EQ(saved("next.wav"), WaveHeader({44100, 1, 16, false}, 2) + "zz");
}

TEST_F(SoundRecorderTest, LostCardStopsTheRecordingWithItsReason) {
    load();
    recorder->onRecordClick();
    // The input's failure reason is shown after "Recording stopped: ". What was captured stays
    // unsaved and can still be saved.
    input.events->captureFailed("the sound device stopped working");
    EXPECT_EQ(view.messages, Calls{"Recording stopped: the sound device stopped working"});
    EXPECT_FALSE(timers.running(kBlink));
    EXPECT_TRUE(view.saveEnabled);
    EXPECT_TRUE(recorder->RecordingUnsaved());
}

TEST_F(SoundRecorderTest, FailedSaveIsReportedAndTheRecordingStaysUnsaved) {
    load();
    recorder->onRecordClick();
    input.deliver("ab");
    recorder->onStopClick();
    // A folder that does not exist makes the save fail, so the reason is shown and the take stays
    // unsaved.
    view.fileToSave = (folder.path() / "no such folder" / "a.wav").string();
    recorder->onSaveClick();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("The recording was not saved: ", 0), 0u);
    EXPECT_TRUE(recorder->RecordingUnsaved());
}

}  // namespace
}  // namespace veldrin::test
