// Mode list, VFO/memory label, channel arrows, call channels, the memory manager and the scan label.
#include <gtest/gtest.h>

#include "panel/ChannelSelection.h"
#include "panel/ModeSelection.h"
#include "panel/VfoSelection.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

class SelectionTest : public PanelControlsFixture {
protected:
    // The memory-channel state the channel arrows, the memory manager and ChannelSelect read and
    // write.
    MemorySelection& memory() { return logic->memorySelection(); }
};

TEST_F(SelectionTest, ModeListSetsTheChosenModeAndShowsItAtOnce) {
    start("IC-7000");
    selectionView.modeToPick = 2;  // "CW", e.g. one click then the close button
    logic->modeSelection().onModePictureClick();
    // The list opens at the same place each time.
    EXPECT_EQ(selectionView.modePlaces, (std::vector<PopupPlace>{{360, 720}}));
    EXPECT_EQ(sent(), Commands{"060301"});
    // The mode picture and the two filter marks change as soon as the choice is made, not on a
    // later reply from the radio.
    EXPECT_EQ(frequencyView.modePicture, 3);
    EXPECT_TRUE(frequencyView.filterVisible[1]);
    EXPECT_FALSE(frequencyView.filterVisible[2]);

    const struct {
        int position;
        const char* command;
    } cases[] = {{0, "060002"}, {1, "060102"}, {3, "060701"}, {4, "060501"},
                 {5, "060601"}, {6, "060202"}, {7, "060402"}, {8, "060802"}};
    for (const auto& c : cases) {
        selectionView.modeToPick = c.position;
        logic->modeSelection().onModePictureClick();
        EXPECT_EQ(sent(), Commands{c.command}) << c.position;
    }
    // Closed without a choice: nothing is sent, and the picture keeps the -1 set just before.
    selectionView.modeToPick.reset();
    frequencyView.modePicture = -1;
    logic->modeSelection().onModePictureClick();
    EXPECT_EQ(sent(), Commands{});
    EXPECT_EQ(frequencyView.modePicture, -1);
}

TEST_F(SelectionTest, ModeListGivesTheMemoryEditorANameWhileACellIsEdited) {
    start("IC-7000");
    // While a memory cell is being edited, the list only names the mode for the editor: nothing is
    // sent, a closing without a choice keeps the old name, and the list opens at the place given.
    logic->pickerResults().CellEditActive = true;
    selectionView.modeToPick = 3;
    logic->modeSelection().showModeList({5000, 100});
    EXPECT_EQ(logic->pickerResults().PickedModeName, "CW-R");
    selectionView.modeToPick.reset();
    logic->modeSelection().showModeList({5000, 100});
    EXPECT_EQ(logic->pickerResults().PickedModeName, "CW-R");
    EXPECT_EQ(sent(), Commands{});
    EXPECT_EQ(selectionView.modePlaces.back(), (PopupPlace{5000, 100}));
}

TEST_F(SelectionTest, DoubleClickStepsVfoAVfoBMemAndTheScanLabelFollows) {
    start("IC-7000");
    const struct {
        const char* caption;
        Commands sent;
        bool scanLabel;
        VfoMemMode mode;
    } steps[] = {{"VFOB", {"0701"}, false, VfoMemMode::VfoB},
                 {"MEM", {"08"}, true, VfoMemMode::Memory},
                 {"VFOA", {"0700"}, false, VfoMemMode::VfoA}};
    // The steps start from VFOA, the caption right after start; only MEM shows the scan label.
    for (const auto& s : steps) {
        logic->vfoSelection().onVfoMemDoubleClick();
        EXPECT_EQ(view.vfoMem, s.caption);
        EXPECT_EQ(sent(), s.sent) << s.caption;
        EXPECT_EQ(view.visible["lblSelMemScan"], s.scanLabel) << s.caption;
        EXPECT_EQ(session().status().vfoMem, s.mode) << s.caption;
    }
}

TEST_F(SelectionTest, DoubleClickOnTheIc756ProIiiStepsMainAndSub) {
    start("IC-756PROIII");
    ASSERT_EQ(view.vfoMem, "MAIN");
    logic->vfoSelection().onVfoMemDoubleClick();
    EXPECT_EQ(view.vfoMem, "SUB");
    EXPECT_EQ(sent(), Commands{"07D1"});
    logic->vfoSelection().onVfoMemDoubleClick();
    EXPECT_EQ(view.vfoMem, "MAIN");
    EXPECT_EQ(sent(), Commands{"07D0"});
    // Puts the radio in memory mode; the sent() that follows throws its commands away.
    logic->channelSelection().onChannelUp();  // memory mode
    sent();
    logic->vfoSelection().onVfoMemDoubleClick();
    EXPECT_EQ(view.vfoMem, "MAIN");
    // From memory, stepping back to MAIN also sends 07.
    EXPECT_EQ(sent(), (Commands{"07D0", "07"}));
}

TEST_F(SelectionTest, VfoListsPerModel) {
    const struct {
        const char* model;
        const char* entry;  // nullptr: closed without a choice
        Commands sent;
        const char* caption;
    } cases[] = {
        {"IC-7000", "VFOA", {"0700"}, "VFOA"},
        {"IC-7000", "VFOB", {"0701"}, "VFOB"},
        {"IC-7000", "MEM", {"08"}, "MEM"},
        {"IC-746PRO", "A>B", {"07A0"}, "VFOA"},
        {"IC-746PRO", "A<>B", {"07B0"}, "VFOA"},
        {"IC-746PRO", "M>A/B", {"0A"}, "VFOA"},
        {"IC-7000", nullptr, {}, "VFOA"},
        {"IC-756PROIII", "SUB", {"07D1"}, "SUB"},
        {"IC-756PROIII", "MEM", {"08"}, "MEM"},
        {"IC-756PROIII", "MAIN<>SUB", {"07B0"}, "MAIN"},
        {"IC-756PROIII", "MAIN=SUB", {"07B1"}, "MAIN"},
        {"IC-756PROIII", "VFO", {"07", "07D0"}, "MAIN"},
        {"IC-756PROIII", "MEM>VFO", {"0A"}, "MAIN"},
    };
    for (const auto& c : cases) {
        // Set to VFOA before start, so each case's caption after start is the one start shows for
        // that model.
        view.vfoMem = "VFOA";
        start(c.model);
        // Lists opened during start are dropped so that only the mouse-downs below are counted.
        selectionView.vfoLists.clear();
        selectionView.vfoToPick = c.entry ? std::optional<std::string>(c.entry) : std::nullopt;
        logic->vfoSelection().onVfoMemMouseDown(MouseButton::Left);
        EXPECT_TRUE(selectionView.vfoLists.empty());
        logic->vfoSelection().onVfoMemMouseDown(MouseButton::Right);
        ASSERT_EQ(selectionView.vfoLists.size(), 1u);
        EXPECT_EQ(selectionView.vfoLists[0].first, (PopupPlace{1920, 6045}));
        // The second flag is true only for the IC-756PROIII.
        EXPECT_EQ(selectionView.vfoLists[0].second, std::string(c.model) == "IC-756PROIII");
        EXPECT_EQ(sent(), c.sent) << c.model << " " << (c.entry ? c.entry : "-");
        EXPECT_EQ(view.vfoMem, c.caption) << c.model << " " << (c.entry ? c.entry : "-");
    }
}

TEST_F(SelectionTest, ChannelArrowsWrapInsideTheBank) {
    const struct {
        const char* model;
        const char* number;
        bool up;
        const char* after;
        const char* caption;
        Commands sent;
    } cases[] = {
        {"IC-7000", "599", true, "501", "E01", {"08A005", "0801", "08"}},
        {"IC-7000", "101", false, "199", "A99", {"08A001", "0899", "08"}},
        {"IC-7000", "312", true, "313", "C13", {"08A003", "0813", "08"}},
        {"IC-746PRO", "99", true, "01", "01", {"0801", "08"}},
        {"IC-746PRO", "01", false, "99", "99", {"0899", "08"}},
        {"IC-756PROIII", "09", true, "10", "10", {"0810", "08"}},
    };
    for (const auto& c : cases) {
        start(c.model);
        memory().MemChannelNumber = c.number;
        // Hidden first, so the check below proves the step shows it.
        view.visible["lblSelMemScan"] = false;
        if (c.up)
            logic->channelSelection().onChannelUp();
        else
            logic->channelSelection().onChannelDown();
        EXPECT_EQ(memory().MemChannelNumber, c.after) << c.model << " " << c.number;
        EXPECT_EQ(view.memChannel, c.caption) << c.model << " " << c.number;
        EXPECT_EQ(sent(), c.sent) << c.model << " " << c.number;
        EXPECT_EQ(view.vfoMem, "MEM");
        EXPECT_TRUE(view.visible["lblSelMemScan"]);
        EXPECT_TRUE(memory().ChannelSelectPending);
    }
    const MemoryChannel last{1, 10, false};
    // The last case, 09 up to 10 on the IC-756PROIII, is the one the session keeps.
    EXPECT_EQ(session().status().memoryChannel, last);
    // A single digit steps and comes back padded to two digits.
    EXPECT_EQ(ChannelNumberUp("7", false), "08");
    EXPECT_EQ(ChannelNumberDown("10", false), "09");
}

TEST_F(SelectionTest, MemoryManagerSelectsItsChannelUnlessLeftThroughExit) {
    start("IC-7000");
    memory().MemSelectCommand = CallChannel::Ic7000First;
    // Left through "Exit": the manager clears the flag; nothing is sent.
    selectionView.inMemoryManager = [this] {
        // Reads the command from inside the manager: openMemoryManager clears it before showing.
        EXPECT_FALSE(memory().MemSelectCommand);  // emptied before it opens
        memory().ChannelSelectPending = false;
        // The number changes, but with nothing pending no channel is selected.
        memory().MemChannelNumber = "203";
    };
    logic->channelSelection().openMemoryManager();
    EXPECT_EQ(selectionView.memoryManagerShown, 1);
    EXPECT_EQ(sent(), Commands{});

    // Closed with a channel chosen.
    selectionView.inMemoryManager = [this] { memory().ChannelSelectPending = true; };
    logic->channelSelection().openMemoryManager();
    // 203 is sent as bank 02 and channel 03, and shown as B03.
    EXPECT_EQ(sent(), (Commands{"08A002", "0803", "08"}));
    EXPECT_EQ(view.memChannel, "B03");

    // Call channel 1 of the IC-7000.
    selectionView.inMemoryManager = [this] {
        memory().ChannelSelectPending = true;
        memory().MemSelectCommand = CallChannel::Ic7000Second;
    };
    logic->channelSelection().openMemoryManager();
    EXPECT_EQ(sent(), (Commands{"08", "080107", "08"}));
    EXPECT_EQ(view.memChannel, "C2");
    EXPECT_EQ(view.vfoMem, "MEM");
    // The arrows step on from the last regular channel, B03, and leave the call channel.
    logic->channelSelection().onChannelUp();
    EXPECT_EQ(sent(), (Commands{"08A002", "0804", "08"}));
    EXPECT_EQ(memory().MemChannelNumber, "204");
    EXPECT_EQ(view.memChannel, "B04");
    EXPECT_FALSE(memory().MemSelectCommand);
    logic->channelSelection().onChannelDown();
    EXPECT_EQ(sent(), (Commands{"08A002", "0803", "08"}));
    EXPECT_EQ(view.memChannel, "B03");

    // Not at all during a memory transfer.
    linkState().MemoryTransferActive = true;
    logic->channelSelection().openMemoryManager();
    // Still three: during a transfer the manager is not shown, and the command stays empty.
    EXPECT_EQ(selectionView.memoryManagerShown, 3);
    EXPECT_FALSE(memory().MemSelectCommand);
}

TEST_F(SelectionTest, CallChannelCaptionPerModel) {
    const struct {
        const char* model;
        CallChannel chosen;
        const char* command;
        const char* caption;
    } cases[] = {{"IC-7000", CallChannel::Ic7000First, "080106", "C1"},
                 {"IC-7000", CallChannel::Ic7000Second, "080107", "C2"},
                 {"IC-746PRO", CallChannel::Ic746Pro, "080102", "Call"},
                 {"IC-756PROIII", CallChannel::Ic746Pro, "080102", "01"}};
    for (const auto& c : cases) {
        start(c.model);
        memory().MemSelectCommand = c.chosen;
        // Called directly: the result depends only on MemSelectCommand and the model.
        logic->channelSelection().ChannelSelect();
        EXPECT_EQ(sent(), (Commands{"08", c.command, "08"})) << c.model;
        EXPECT_EQ(view.memChannel, c.caption) << c.model;
    }
}

TEST_F(SelectionTest, ScanLabelStartsAndStopsTheSelectedMemoryScan) {
    start("IC-7000");
    logic->channelSelection().onScanLabelClick();
    // Each click flips between starting and stopping, and the caption and colour follow.
    EXPECT_EQ(sent(), Commands{"0E23"});
    EXPECT_EQ(selectionView.scanCaption, "Stop SMS");
    EXPECT_TRUE(selectionView.scanRed);
    logic->channelSelection().onScanLabelClick();
    EXPECT_EQ(sent(), Commands{"0E00"});
    EXPECT_EQ(selectionView.scanCaption, "Start SMS");
    EXPECT_FALSE(selectionView.scanRed);
}

}  // namespace
}  // namespace veldrin::test
