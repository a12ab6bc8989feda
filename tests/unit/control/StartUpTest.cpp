/*
 * Runs StartUp with varied stored settings, port lists, failing saves or opens, and demo
 * overrides. It then checks which settings were read, what the view shows, what the fake port saw,
 * and whether timer1 polls. A first start opens the setup panel and sends nothing until
 * Save/Reset. A normal start opens the stored port, adapts the panel to the model and may select
 * VFO A. Further tests cover the backup of the memory list in the program folder, symlinks planted
 * at the backup's names, and exit closing the port, timers and window.
 */
#include <fstream>

#include "control/AppFolder.h"
#include "control/StartUp.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as text; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using StartUpTest = ProgramFixture;

TEST_F(StartUpTest, FirstStartProposesTheFirstByIdDeviceOpensThePanelAndSendsNothing) {
    make().startUp().run();

    EXPECT_EQ(settings.stored("CommPort"), "/dev/serial/by-id/usb-CI-V");
    EXPECT_TRUE(setup().shown());
    EXPECT_EQ(view.height, 7930);
    EXPECT_EQ(view.width, 8175);
    EXPECT_EQ(view.portList, (std::vector<std::string>{"/dev/serial/by-id/usb-CI-V", "/dev/ttyUSB0"}));
    EXPECT_EQ(view.portShown, "/dev/serial/by-id/usb-CI-V");
    EXPECT_TRUE(port.opened.empty());
    EXPECT_TRUE(port.commands.empty());
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(linkState().LinkHalted);
    // On a first start only the keys in the second list are read; the model, address, step and the
    // rest are never consulted.
    for (const char* key : {"TunePower", "MaxMem", "Radio", "TxAdr", "DefaultPlayer", "Step", "Reset"})
        EXPECT_FALSE(settings.wasRead(key)) << key;
    for (const char* key : {"CommPort", "UTC", "DigChange", "LeadingZeros", "DTR", "RTS", "AR"})
        EXPECT_TRUE(settings.wasRead(key)) << key;
    EXPECT_EQ(view.caption, "VELDRIN  (V2.3.6)");
    // Icon, tooltip, then visible: one add carries all three.
    EXPECT_EQ(tray.calls, (std::vector<std::string>{"modify tip=VELDRIN", "add cb icon tip=VELDRIN"}));
    EXPECT_FALSE(view.radioLive);

    // "Save/Reset" then opens it and polls.
    setup().onSaveResetClick();
    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/serial/by-id/usb-CI-V"});
    EXPECT_FALSE(setup().shown());
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(view.message, " ");
}

TEST_F(StartUpTest, FirstStartWithoutAByIdDeviceStoresPortOne) {
    port.ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
    make().startUp().run();
    // With no by-id link, CommPort is stored as "1", which maps to the first port in the list.
    EXPECT_EQ(settings.stored("CommPort"), "1");
    EXPECT_EQ(view.portShown, "/dev/ttyS0");  // CommPort "1": the first built-in port
    setup().onSaveResetClick();
    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyS0"});
}

TEST_F(StartUpTest, SettingsThatCannotBeKeptAreToldOnceAndHoldForTheRun) {
    settings.failSaves = true;
    make().startUp().run();  // a first start: CommPort "1" cannot be stored
    // The failed save is reported in a single message box naming the settings file and the error.
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_NE(view.boxes[0].find("/home/op/.config/VELDRIN/veldrin.ini: Permission denied"),
              std::string::npos);

    setup().onPortChosen("/dev/ttyUSB0");
    setup().onModelChosen("IC-746PRO");
    EXPECT_EQ(view.boxes.size(), 1u) << "told once";
    setup().onSaveResetClick();
    // The typed port and model hold for this run: no first start again.
    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(setup().shown());
    EXPECT_EQ(logic->options().RadioModel, "IC-746PRO");
    // The IC-746PRO's address 66 is applied from the model choice even though nothing could be
    // stored.
    EXPECT_EQ(linkState().RadioAddress, "66");
}

TEST_F(StartUpTest, PortThatCannotBeOpenedKeepsThePanelOpenWithTheReason) {
    // The true argument matches ModelCase's "VFO A at startup ticked" case.
    storeRadio("IC-756PROIII", true);
    settings.set("TxAdr", "6E");
    port.openSucceeds = false;
    make().startUp().run();

    // A failed open leaves the link closed, timer1 stopped and the panel shown, and puts the
    // port's own reason text beside the No ComPort message.
    EXPECT_EQ(view.message, " No ComPort ");
    EXPECT_EQ(view.portErrorReason, port.reason);
    EXPECT_TRUE(setup().shown());
    EXPECT_FALSE(timer1.active);
    EXPECT_FALSE(linkState().PortOpen);
    EXPECT_TRUE(port.commands.empty());
    // The panel shows the stored radio, not the default one, and a reconnect would talk to it.
    EXPECT_EQ(view.model, "IC-756PROIII");
    EXPECT_EQ(view.address, "6E");
    EXPECT_EQ(linkState().RadioAddress, "6E");

    setup().onSetupMenuClick();  // "&Setup" cannot hide it now
    EXPECT_TRUE(setup().shown());

    port.openSucceeds = true;
    // Once the port opens, Save/Reset clears both messages, hides the panel and starts polling.
    setup().onSaveResetClick();
    EXPECT_EQ(view.message, " ");
    EXPECT_EQ(view.portErrorReason, "");
    EXPECT_FALSE(setup().shown());
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(port.commands, (std::vector<std::string>{"0700"}));  // no banks on this radio
}

// Expected start-up results for one model: the commands sent, which model-specific controls are
// visible, the memory channel caption and number, and the VFO caption.
struct ModelCase {
    const char* model;
    std::vector<std::string> sentAtStart;  // with "VFO A at startup" ticked
    bool lockMenu, notch2, nbWidth, brightness;
    const char* memChannelCaption;
    const char* memChannelNumber;
    const char* vfoCaption;
};

// Parameterised fixture, so each ModelCase runs the same normal start.
class StartUpModelTest : public ProgramFixture, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(StartUpModelTest, NormalPathAdaptsThePanelAndSelectsVfoA) {
    const ModelCase& c = GetParam();
    storeRadio(c.model, true);
    make().startUp().run();

    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(port.commands, c.sentAtStart);
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(setup().shown());
    EXPECT_EQ(view.height, 4935);
    EXPECT_EQ(view.caption, std::string("VELDRIN  (V2.3.6)  ") + c.model);
    EXPECT_EQ(view.visible["mnuLock"], c.lockMenu);
    EXPECT_EQ(view.visible["picMNF2"], c.notch2);
    EXPECT_EQ(view.visible["picNBW"], c.nbWidth);
    EXPECT_EQ(view.visible["brightness"], c.brightness);
    EXPECT_EQ(view.memChannel, c.memChannelCaption);
    EXPECT_EQ(logic->memorySelection().MemChannelNumber, c.memChannelNumber);
    EXPECT_EQ(view.vfoMem, c.vfoCaption);
    EXPECT_EQ(logic->options().RadioModel, c.model);
    EXPECT_EQ(view.model, c.model);
    // Both poll slots start at 0 after a normal start.
    EXPECT_EQ(session().FastPollSlot(), 0);
    EXPECT_EQ(session().SlowPollSlot(), 0);
    // The knob's red button drawn once, at the top.
    ASSERT_EQ(view.knobButtons.size(), 1u);
    EXPECT_DOUBLE_EQ(view.knobButtons[0].first, 675);
    EXPECT_DOUBLE_EQ(view.knobButtons[0].second, 192.5);
    // The S-meter window is minimised and then hidden, in that order.
    EXPECT_EQ(smeterView.windowCalls, (std::vector<std::string>{"minimise", "hide"}));
}

INSTANTIATE_TEST_SUITE_P(
    Models, StartUpModelTest,
    ::testing::Values(ModelCase{"IC-7000", {"0700", "08A001"}, true, true, true, true, "A01", "101", "VFOA"},
                      ModelCase{"IC-756PROIII", {"0700"}, true, false, false, true, "01", "01", "MAIN"},
                      ModelCase{"IC-746PRO", {"0700"}, false, false, false, false, "01", "01", "VFOA"}),
    [](const auto& info) {
        // gtest parameter names may not contain '-', so the dashes are removed; for example,
        // IC-756PROIII becomes IC756PROIII.
        std::string name = info.param.model;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST_F(StartUpTest, WithoutVfoAAtStartNothingIsSentBeforePolling) {
    storeRadio("IC-7000", false);
    make().startUp().run();
    EXPECT_TRUE(port.commands.empty());
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(view.memChannel, "A01");
}

TEST_F(StartUpTest, VfoACommandOnAVanishedPortHaltsTheLinkWithoutPolling) {
    storeRadio("IC-7000", true);
    // The fake port fails once 0700 is sent, so the VFO A step breaks. A box names the port and
    // its reason, the link halts before 08A001 is sent, and timer1 never starts.
    port.unusableFor = {"0700"};
    make().startUp().run();

    EXPECT_EQ(view.boxes, std::vector<std::string>{"No Port or Transciever\n\n/dev/ttyUSB0\ngone"});
    EXPECT_FALSE(view.radioLive);
    EXPECT_EQ(view.noRadioReason, "No Port or Transciever");
    EXPECT_TRUE(linkState().LinkHalted);
    EXPECT_EQ(port.commands, std::vector<std::string>{"0700"});  // no "08A001"
    EXPECT_FALSE(timer1.active);
    EXPECT_EQ(view.memChannel, "");
    EXPECT_FALSE(setup().shown());
    // The memory channel number is still the IC-7000's 101, even though its caption is left blank.
    EXPECT_EQ(logic->memorySelection().MemChannelNumber, "101");
}

TEST_F(StartUpTest, StoredOptionsAndTheirDefaults) {
    storeRadio("IC-7000");
    settings.set("Step", "0");
    settings.set("TunePower", "75%");
    settings.set("MaxMem", "");
    settings.set("TxAdr", "6e");
    settings.set("UTC", "-0.5");
    settings.set("LeadingZeros", "1");
    settings.set("RTS", "1");
    settings.set("DefaultPlayer", "/usr/bin/aplay");
    make().startUp().run();

    const Options& o = logic->options();
    // Step "0" is out of range, so TuneStep falls back to 2, shown as 10 Hz. The empty MaxMem
    // becomes 99, and "6e" is upper-cased to 6E.
    EXPECT_EQ(o.TuneStep, 2);
    EXPECT_EQ(view.stepCaption, "10 Hz");
    EXPECT_EQ(o.TunePowerPercent, "75");
    EXPECT_EQ(view.tunePower, "75%");
    EXPECT_EQ(o.MaxChannelsPerBank, "99");
    EXPECT_EQ(view.maxMem, "99");
    EXPECT_EQ(linkState().RadioAddress, "6E");
    EXPECT_EQ(view.address, "6E");
    EXPECT_EQ(o.UtcOffset, "-0.5");
    EXPECT_EQ(view.utc, "-0.5");
    EXPECT_EQ(o.ShowLeadingZeros, 1);
    EXPECT_TRUE(view.checks[SetupCheckBox::LeadingZeros]);
    EXPECT_FALSE(view.checks[SetupCheckBox::DigitChange]);
    EXPECT_EQ(o.DefaultPlayerPath, "/usr/bin/aplay");
    EXPECT_EQ(view.playerPath, "/usr/bin/aplay");
    // RTS low, then to its wanted level, right after opening.
    EXPECT_EQ(port.lines, (std::vector<std::string>{"rts 0", "dtr 0", "rts 1", "dtr 0"}));
    // Reading options does not write them back.
    EXPECT_TRUE(settings.saves.empty());
}

TEST_F(StartUpTest, TuningStepsAndAddressesOutOfRangeFallBackToTheirDefaults) {
    struct Case {
        const char* step;
        int tuneStep;
        const char* caption;
    };
    // Steps 1 to 4 are taken with their own captions; "", "12" and "x" all fall back to 2 and 10
    // Hz.
    for (const Case& c : {Case{"1", 1, "1 Hz"}, Case{"3", 3, "100 Hz"}, Case{"4", 4, "1 KHz"},
                          Case{"", 2, "10 Hz"}, Case{"12", 2, "10 Hz"}, Case{"x", 2, "10 Hz"}}) {
        // Settings are cleared on each pass, so one case's values cannot carry into the next
        // start.
        settings.values.clear();
        storeRadio("IC-7000");
        settings.set("Step", c.step);
        settings.set("TxAdr", "7");  // half an address cannot be sent
        make().startUp().run();
        EXPECT_EQ(logic->options().TuneStep, c.tuneStep) << c.step;
        EXPECT_EQ(view.stepCaption, c.caption) << c.step;
        // The one-digit TxAdr "7" comes out as address 70 on every pass.
        EXPECT_EQ(linkState().RadioAddress, "70");
    }
}

TEST_F(StartUpTest, MemoryListIsBackedUpAndFoldersCreated) {
    std::ofstream(folder.path() / "memch.txt") << "0001;00112233\n";
    std::ofstream(folder.path() / "memch_bu.txt") << "old backup\n";
    startNormally();

    EXPECT_TRUE(fs::is_directory(folder.path() / "memory"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "audio"));
    // The existing memch.txt is copied over the old backup and is itself left unchanged.
    EXPECT_EQ(readFile(folder.path() / "memch_bu.txt"), "0001;00112233\n");
    EXPECT_EQ(readFile(folder.path() / "memch.txt"), "0001;00112233\n");
    // Only the list and its backup beside the two folders: no temporary file left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    // The four entries are memory, audio, memch.txt and memch_bu.txt.
    EXPECT_EQ(entries, 4);
}

TEST_F(StartUpTest, LinksPlantedWhereTheBackupIsWrittenChangeNoFileOutside) {
    TempFolder outside;
    const fs::path victim = outside.path() / "victim.txt";
    std::ofstream(victim) << "precious\n";
    std::ofstream(folder.path() / "memch.txt") << "0001;00112233\n";
    // The backup's own name, the name an earlier version wrote through, and a few more guesses.
    for (const char* name : {"memch_bu.txt", "memch_bu.txt.partial", "memch_bu.txt.tmp", ".memch_bu.txt"})
        fs::create_symlink(victim, folder.path() / name);
    startNormally();
    EXPECT_EQ(readFile(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(folder.path() / "memch_bu.txt")) << "the link itself is replaced";
    EXPECT_EQ(readFile(folder.path() / "memch_bu.txt"), "0001;00112233\n");
}

TEST_F(StartUpTest, MissingMemoryListWritesNoBackupAndStartUpGoesOn) {
    startNormally();
    // With no memch.txt there is nothing to copy, and start-up still goes on to polling.
    EXPECT_FALSE(fs::exists(folder.path() / "memch_bu.txt"));
    EXPECT_TRUE(timer1.active);
}

TEST_F(StartUpTest, UnusableProgramFolderIsSkippedSilently) {
    // A folder below a plain file can never be created, whoever runs the test.
    std::ofstream(folder.path() / "plain") << "x";
    storeRadio("IC-7000");
    // The app folder below a plain file cannot be created, yet start-up still polls, and
    // PrepareAppFolder on the plain file does not throw either.
    EXPECT_NO_THROW(make({}, folder.path() / "plain" / "app").startUp().run());
    EXPECT_TRUE(timer1.active);
    EXPECT_NO_THROW(PrepareAppFolder(folder.path() / "plain"));
}

TEST_F(StartUpTest, DemoOverridesUseThePortAndModelWithoutStoringThem) {
    StartUp::Overrides demo;
    demo.port = "/dev/pts/7";
    demo.model = "IC-756PROIII";
    demo.captionSuffix = "  Demo";
    make(demo).startUp().run();

    // The override port and model apply to this run only: the caption gains the suffix, and
    // settings.saves stays empty.
    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/pts/7"});
    EXPECT_EQ(logic->options().RadioModel, "IC-756PROIII");
    EXPECT_EQ(linkState().RadioAddress, "6E");
    EXPECT_EQ(view.caption, "VELDRIN  (V2.3.6)  IC-756PROIII  Demo");
    EXPECT_TRUE(timer1.active);
    EXPECT_TRUE(settings.saves.empty());
}

TEST_F(StartUpTest, ExitClosesThePortStopsBothTimersAndClosesTheWindow) {
    startNormally();
    timer2.start();
    // onExit closes the port, stops timer1 and timer2, and closes the window once; onUnload is
    // counted separately.
    logic->shutdown().onExit();
    EXPECT_EQ(port.lines.back(), "close");
    EXPECT_FALSE(timer1.active);
    EXPECT_FALSE(timer2.active);
    EXPECT_EQ(view.closes, 1);
    logic->shutdown().onUnload();
    EXPECT_EQ(view.unloads, 1);
}

}  // namespace
}  // namespace veldrin::test
