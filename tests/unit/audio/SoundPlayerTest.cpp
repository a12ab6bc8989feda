// The player window's logic against a recording sound output, with real wave files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/SoundPlayer.h"
#include "audio/WaveFile.h"
#include "settings/ProgramSettings.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/SoundFakes.h"

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// The fake output lists two cards, and the constructor writes a real wave file, with a space in
// its name, for the player to open. The player is declared last because it is built from the view,
// output, settings and folder above it.
class SoundPlayerTest : public ::testing::Test {
protected:
    TempFolder folder;
    MemorySettings store;
    ProgramSettings settings{store};
    FakeSoundOutput output;
    RecordingPlayerView view;
    SoundPlayer player{{view, output, settings, folder.path().string()}};
    std::string wav;

    SoundPlayerTest() {
        output.names = {"Built-in Audio", "USB Audio CODEC"};
        wav = (folder.path() / "qso 20m.wav").string();
        // Six data bytes behind an 8 kHz 16-bit mono header, which is why the plays below expect
        // offset 44 and length 6.
        std::ofstream(wav, std::ios::binary) << WaveHeader({8000, 1, 16, false}, 6) << "abcdef";
    }
};

TEST_F(SoundPlayerTest, FirstStartSelectsTheFirstCardAndAChoiceIsStored) {
    player.onLoad();
    EXPECT_EQ(view.list.selected, 0);
    EXPECT_EQ(view.list.shown, "Built-in Audio");
    EXPECT_EQ(view.fileLabel, "");
    player.onDeviceChosen(1, "USB Audio CODEC");
    EXPECT_EQ(store.stored("PlaySoundDevice"), "USB Audio CODEC");
    player.onLoad();
    EXPECT_EQ(view.list.selected, 1);
    store.set("PlaySoundDevice", "Gone Card");
    player.onLoad();
    EXPECT_EQ(view.list.selected, 1);  // the last entry
}

// With no file chosen, the label falls back to "*.wav", and Play explains itself instead of
// calling the output.
TEST_F(SoundPlayerTest, CancelledFirstDialogShowsTheWildcardAndPlaySaysWhy) {
    player.onLoad();
    player.onOpenFileClick();
    // The open dialog starts in the folder the player was given.
    EXPECT_EQ(view.openDialogs, Calls{folder.path().string()});
    EXPECT_EQ(view.fileLabel, "*.wav");
    EXPECT_FALSE(player.fileOpen());
    player.onPlayClick();
    EXPECT_TRUE(output.plays.empty());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("Cannot play *.wav: ", 0), 0u);
}

TEST_F(SoundPlayerTest, PlayStopAndPlayAgainStartsFromTheBeginning) {
    player.onLoad();
    player.onDeviceChosen(1, "USB Audio CODEC");
    view.fileToOpen = wav;
    player.onOpenFileClick();
    EXPECT_EQ(view.fileLabel, wav);
    ASSERT_TRUE(player.fileOpen());

    player.onPlayClick();
    ASSERT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(output.plays[0].index, 1);
    EXPECT_EQ(output.plays[0].source.file, wav);
    // The output is told where the samples lie, past the 44-byte header, rather than getting the
    // data itself.
    EXPECT_EQ(output.plays[0].source.offset, 44u);
    EXPECT_EQ(output.plays[0].source.length, 6u);
    EXPECT_EQ(output.plays[0].source.format, (PcmFormat{8000, 1, 16, false}));
    EXPECT_TRUE(view.playing);

    player.onPlayClick();  // already playing
    EXPECT_EQ(output.plays.size(), 1u);

    player.onStopClick();
    EXPECT_FALSE(view.playing);
    // Stop opens the file again, which is why the second Play starts back at offset 44.
    EXPECT_TRUE(player.fileOpen());  // opened again
    player.onPlayClick();
    ASSERT_EQ(output.plays.size(), 2u);
    EXPECT_EQ(output.plays[1].source.offset, 44u);
}

TEST_F(SoundPlayerTest, PlayingToTheEndOpensTheFileAgainAndAFailureIsShown) {
    player.onLoad();
    view.fileToOpen = wav;
    player.onOpenFileClick();
    player.onPlayClick();
    // The end and failures of playback come back through output.events, the callbacks the player
    // handed the output. After a failure the player can still play, which makes three plays in
    // all.
    output.events->playbackFinished();
    EXPECT_FALSE(player.playing());
    EXPECT_TRUE(player.fileOpen());
    EXPECT_TRUE(view.messages.empty());

    player.onPlayClick();
    output.events->playbackFailed("Playback stopped: the sound device stopped working");
    EXPECT_EQ(view.messages, Calls{"Playback stopped: the sound device stopped working"});
    EXPECT_FALSE(view.playing);
    player.onPlayClick();
    EXPECT_EQ(output.plays.size(), 3u);
}

TEST_F(SoundPlayerTest, DeviceErrorsAreShownAndNothingPlays) {
    // With no card listed, Play reports that no device is selected. After a card appears and
    // onLoad runs again, the output's own play error is shown word for word.
    output.names.clear();
    player.onLoad();
    view.fileToOpen = wav;
    player.onOpenFileClick();
    player.onPlayClick();
    EXPECT_EQ(view.messages, Calls{"No sound output device is selected."});

    output.names = {"Built-in Audio"};
    player.onLoad();
    player.onOpenFileClick();
    output.playError = "Built-in Audio: the sound device could not be opened";
    player.onPlayClick();
    EXPECT_EQ(view.messages.back(), output.playError);
    EXPECT_FALSE(view.playing);
}

}  // namespace
}  // namespace veldrin::test
