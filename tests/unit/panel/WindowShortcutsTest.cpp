// The menu handlers that show and hide windows or start the external sound player, and the
// presses on the notification icon.
#include <gtest/gtest.h>

#include "panel/MemorySelection.h"
#include "panel/WindowShortcuts.h"
#include "settings/Options.h"
#include "unit/support/WindowFakes.h"

namespace veldrin::test {
namespace {

using Calls = std::vector<std::string>;

// Builds the shortcuts over recording fakes so each test can read back the window calls, popups,
// dialog folders, messages and launches that the handlers made. The last argument is the base
// folder, and the file dialog opens in its audio subfolder.
class WindowShortcutsTest : public ::testing::Test {
protected:
    RecordingWindow mainWindow;
    RecordingWindow smeter;
    RecordingShortcutsView view;
    Options options;
    MemorySelection memory;
    FakeLauncher launcher;
    WindowShortcuts shortcuts{{mainWindow, smeter, view, options, memory, launcher, "/home/op/veldrin"}};

    // The start state shapes every expectation below. The main window counts as visible, yet a
    // left press still restores it. The history window begins minimised and hidden, so its first
    // click shows it.
    WindowShortcutsTest() {
        mainWindow.visible = true;  // shown at start
        smeter.minimised = true;    // loaded minimised and hidden
    }
};

TEST_F(WindowShortcutsTest, SmeterGraphicAlternatesBetweenShownAndMinimisedHidden) {
    shortcuts.onSmeterGraphicClick();
    EXPECT_TRUE(smeter.visible);
    EXPECT_FALSE(smeter.minimised);
    shortcuts.onSmeterGraphicClick();
    EXPECT_FALSE(smeter.visible);
    EXPECT_TRUE(smeter.minimised);
    // The log shows the order of calls: showing is a single showNormal, while hiding minimises
    // first and then hides.
    EXPECT_EQ(smeter.calls, (Calls{"showNormal", "minimise", "hide"}));
}

TEST_F(WindowShortcutsTest, LeftPressesFirstRestoreThenHideAndShowTheMainWindow) {
    shortcuts.onSmeterGraphicClick();  // the history window is shown
    // Button 1 is the left press. ShownByTray counts it up to 1, and showNormal is called even
    // though the main window was already visible.
    shortcuts.MouseDown(1);
    EXPECT_EQ(shortcuts.ShownByTray(), 1);
    EXPECT_TRUE(mainWindow.visible);
    EXPECT_EQ(mainWindow.calls, Calls{"showNormal"});

    // A second left press drops the count back to 0 and hides the main window. It also hides the
    // shown history window, without minimising it.
    shortcuts.MouseDown(1);
    EXPECT_EQ(shortcuts.ShownByTray(), 0);
    EXPECT_FALSE(mainWindow.visible);
    EXPECT_FALSE(smeter.visible);  // hidden with it, but not minimised
    EXPECT_FALSE(smeter.minimised);

    // A third press brings back only the main window, and no left press ever opens the popup.
    shortcuts.MouseDown(1);
    EXPECT_TRUE(mainWindow.visible);
    EXPECT_FALSE(smeter.visible);  // the history window stays hidden
    EXPECT_EQ(view.popups, 0);
}

TEST_F(WindowShortcutsTest, HidingLeavesAHiddenHistoryWindowAlone) {
    shortcuts.MouseDown(1);
    shortcuts.MouseDown(1);
    // A history window that is already hidden gets no call at all when the main window is hidden.
    EXPECT_EQ(smeter.calls, Calls{});
}

TEST_F(WindowShortcutsTest, RightPressShowsThePopupMenu) {
    // Button 2 only raises the popup count; the tray count and the main window are left untouched.
    shortcuts.MouseDown(2);
    EXPECT_EQ(view.popups, 1);
    EXPECT_EQ(shortcuts.ShownByTray(), 0);
    EXPECT_EQ(mainWindow.calls, Calls{});
}

TEST_F(WindowShortcutsTest, NothingHappensWhileTheMemoryManagerIsOpen) {
    // While the memory manager is open, presses of both buttons are ignored.
    memory.MemoryManagerOpen = true;
    shortcuts.MouseDown(2);
    shortcuts.MouseDown(1);
    EXPECT_EQ(view.popups, 0);
    EXPECT_EQ(mainWindow.calls, Calls{});
    EXPECT_EQ(shortcuts.ShownByTray(), 0);
}

TEST_F(WindowShortcutsTest, DefaultPlayerGetsTheChosenFileAsOneArgument) {
    options.DefaultPlayerPath = "/opt/my \"best\" player/play er";
    view.fileToChoose = "/home/op/veldrin/audio/band \"40m\" net; rm -rf x.wav";
    // The quotes, spaces and semicolon in both paths must reach the launcher unchanged. The
    // program is the stored path, and the chosen file is its one argument, never split apart or
    // joined into a command line.
    shortcuts.onPlayWithDefaultPlayerClick();
    EXPECT_EQ(view.dialogFolders, Calls{"/home/op/veldrin/audio"});
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, options.DefaultPlayerPath);
    EXPECT_EQ(launcher.starts[0].arguments, Calls{*view.fileToChoose});
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(WindowShortcutsTest, DefaultPlayerFailureIsReportedAndCancelDoesNothing) {
    options.DefaultPlayerPath = "/no/such/player";
    launcher.succeeds = false;
    // No file chosen counts as cancel: nothing is started and nothing is reported.
    shortcuts.onPlayWithDefaultPlayerClick();  // cancelled
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(view.messages.empty());

    view.fileToChoose = "/home/op/veldrin/audio/a.wav";
    // The fake launcher records this start even though it fails, and the failure is reported with
    // the message below.
    shortcuts.onPlayWithDefaultPlayerClick();
    EXPECT_EQ(view.messages, Calls{"Filename or Default Player not correct"});

    options.DefaultPlayerPath.clear();  // none chosen in the setup panel
    launcher.succeeds = true;
    // An empty player path is refused before the launcher is reached. A second message appears,
    // and the start count stays at the one failed attempt.
    shortcuts.onPlayWithDefaultPlayerClick();
    EXPECT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(launcher.starts.size(), 1u);
}

}  // namespace
}  // namespace veldrin::test
