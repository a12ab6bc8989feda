/*
 * Drives the setup panel's handlers on a normally started program and checks where each change
 * lands: the view fields, the stored settings, and the running link state or options. Check boxes,
 * address, tune power, UTC and player path take effect at once. A chosen port or model is only
 * stored until onSaveResetClick reopens the port and lays the panel out again. The tests also fix
 * which input is refused or cleaned, and show that link failures can open the panel but never hide
 * it.
 */
#include "link/CommandCatalogue.h"
#include "settings/SetupRules.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {
namespace {

using SetupPanelTest = ProgramFixture;

// Hiding brings the height back to 4935, the same height a normal start ends with. The port list
// puts the by-id link before plain device names, but the shown entry is still the port the program
// started on.
TEST_F(SetupPanelTest, SetupMenuShowsAndHidesThePanelAndFillsThePortList) {
    startNormally();
    setup().onSetupMenuClick();
    EXPECT_TRUE(setup().shown());
    EXPECT_EQ(view.height, 7930);
    // by-id links first
    EXPECT_EQ(view.portList, (std::vector<std::string>{"/dev/serial/by-id/usb-CI-V", "/dev/ttyUSB0"}));
    EXPECT_EQ(view.portShown, "/dev/ttyUSB0");
    setup().onSetupMenuClick();
    EXPECT_FALSE(setup().shown());
    EXPECT_EQ(view.height, 4935);
}

TEST_F(SetupPanelTest, ChosenPortIsStoredAndTakesEffectAtSaveReset) {
    startNormally();
    struct Case {
        const char* entry;
        const char* stored;
    };
    // A by-id path is stored exactly as typed, but a "COM12:" entry is stored as just its number,
    // "12". Both reach the link state's ComPortNumber at once.
    for (const Case& c :
         {Case{"/dev/serial/by-id/usb-CI-V", "/dev/serial/by-id/usb-CI-V"}, Case{"COM12:", "12"}}) {
        setup().onPortChosen(c.entry);
        EXPECT_EQ(settings.stored("CommPort"), c.stored);
        EXPECT_EQ(linkState().ComPortNumber, c.stored);
    }
    setup().onPortChosen("");  // an empty entry would make the next start a first start
    EXPECT_EQ(settings.stored("CommPort"), "12");

    EXPECT_EQ(port.opened.size(), 1u);  // not reopened by the choice
    // Only Save/Reset opens the newly chosen port; port.opened.back() is the latest open.
    setup().onPortChosen("/dev/ttyACM0");
    setup().onSaveResetClick();
    EXPECT_EQ(port.opened.back(), "/dev/ttyACM0");
}

TEST_F(SetupPanelTest, AddressBoxTakesHexDigitsOnlyInUpperCase) {
    startNormally();
    struct Case {
        const char* typed;
        const char* shown;         // what the box shows afterwards ("" when unchanged by the logic)
        const char* radioAddress;  // what the frames carry afterwards
    };
    // view.address is cleared before each case, so an empty shown value means the handler left the
    // box alone. Traced: "g7" loses the non-hex g and shows "7", but one digit is not taken as an
    // address, so 6E stays. "1234" is cut to "12". "" changes nothing, so 7A stays.
    for (const Case& c : {Case{"6e", "6E", "6E"}, Case{"g7", "7", "6E"}, Case{"7a", "7A", "7A"},
                          Case{"", "", "7A"}, Case{"5C", "", "5C"}, Case{"1234", "12", "12"}}) {
        view.address.clear();
        setup().onAddressChanged(c.typed);
        EXPECT_EQ(view.address, c.shown) << c.typed;
        EXPECT_EQ(linkState().RadioAddress, c.radioAddress) << c.typed;
        // TxAdr stores whatever the box ends with, so "g7" stores "7" and "" stores "", even
        // though the link keeps its previous address in both cases.
        EXPECT_EQ(settings.stored("TxAdr"), std::string(*c.shown ? c.shown : c.typed)) << c.typed;
    }
    // The next frame carries the new address.
    CoreOf(session()).Send(cmd::ReadFrequency);
    // In FEFE120003FD the byte after FEFE is the address 12 from the last case, followed by 00 and
    // the read-frequency body 03.
    EXPECT_EQ(ToHex(port.frames.back()), "FEFE120003FD");
}

TEST_F(SetupPanelTest, AddressesNoRadioCanHaveAreRefusedWithAHint) {
    startNormally();
    setup().onAddressChanged("6E");
    // Lower-case "e0" is refused just like "E0", and each refusal leaves both the link address and
    // the stored TxAdr at 6E.
    for (const char* reserved : {"E0", "e0", "FD", "FE"}) {
        setup().onAddressChanged(reserved);
        EXPECT_FALSE(view.addressHint.empty()) << reserved;
        EXPECT_EQ(linkState().RadioAddress, "6E") << reserved;
        EXPECT_EQ(settings.stored("TxAdr"), "6E") << reserved;
    }
    // The hint is rewritten on each refusal, so after the last one it names FE.
    EXPECT_NE(view.addressHint.find("FE"), std::string::npos);
    setup().onAddressChanged("70");
    EXPECT_TRUE(view.addressHint.empty());
    EXPECT_EQ(linkState().RadioAddress, "70");

    // Nor is one taken from a hand-edited settings file.
    settings.set("TxAdr", "FD");
    // Save/Reset rereads the hand-written FD, refuses it too, and keeps 70.
    setup().onSaveResetClick();
    EXPECT_EQ(linkState().RadioAddress, "70");
}

TEST_F(SetupPanelTest, ChoosingAModelSetsItsAddressButKeepsTheLayoutUntilSaveReset) {
    startNormally("IC-7000");
    // Choosing a model at once writes its address into the box and the settings.
    // options().RadioModel and the IC-7000's picMNF2 control stay unchanged until Save/Reset.
    setup().onModelChosen("IC-756PROIII");
    EXPECT_EQ(view.address, "6E");
    EXPECT_EQ(settings.stored("TxAdr"), "6E");
    EXPECT_EQ(settings.stored("Radio"), "IC-756PROIII");
    EXPECT_EQ(logic->options().RadioModel, "IC-7000");
    EXPECT_TRUE(view.visible["picMNF2"]);

    setup().onSaveResetClick();
    EXPECT_EQ(logic->options().RadioModel, "IC-756PROIII");
    EXPECT_FALSE(view.visible["picMNF2"]);
    EXPECT_EQ(linkState().RadioAddress, "6E");
    // After Save/Reset, vfoMem follows the model: MAIN on the IC-756PROIII, and VFOA on the
    // IC-7000 below.
    EXPECT_EQ(view.vfoMem, "MAIN");

    // And back: the IC-7000's first VFO again.
    setup().onModelChosen("IC-7000");
    setup().onSaveResetClick();
    EXPECT_EQ(view.vfoMem, "VFOA");
    EXPECT_FALSE(view.visible["lblSelMemScan"]);
}

TEST_F(SetupPanelTest, CheckBoxesStoreTheirValueAndTakeEffectAtOnce) {
    startNormally();
    struct Case {
        SetupCheckBox box;
        const char* key;
    };
    // Each box is ticked and then cleared, storing "1" and then "0" under its key, so the loop
    // ends with every box off.
    for (const Case& c :
         {Case{SetupCheckBox::Reset, "Reset"}, Case{SetupCheckBox::Rts, "RTS"},
          Case{SetupCheckBox::Dtr, "DTR"}, Case{SetupCheckBox::LeadingZeros, "LeadingZeros"},
          Case{SetupCheckBox::DigitChange, "DigChange"}, Case{SetupCheckBox::AutoAdvance, "AR"}}) {
        for (bool ticked : {true, false}) {
            setup().onCheckBoxClicked(c.box, ticked);
            EXPECT_EQ(settings.stored(c.key), ticked ? "1" : "0") << c.key;
        }
    }
    // Ticking four boxes again shows the effect is immediate: RTS and then DTR are driven on the
    // open port, and the options change without Save/Reset.
    setup().onCheckBoxClicked(SetupCheckBox::Rts, true);
    setup().onCheckBoxClicked(SetupCheckBox::Dtr, true);
    setup().onCheckBoxClicked(SetupCheckBox::DigitChange, true);
    setup().onCheckBoxClicked(SetupCheckBox::AutoAdvance, true);
    EXPECT_EQ(linkState().RtsHigh, 1);
    EXPECT_EQ(linkState().DtrHigh, 1);
    EXPECT_EQ(logic->options().ChangeByClick, 1);
    EXPECT_EQ(logic->options().AutoAdvance, 1);
    EXPECT_EQ(std::vector<std::string>(port.lines.end() - 2, port.lines.end()),
              (std::vector<std::string>{"rts 1", "dtr 1"}));
}

TEST_F(SetupPanelTest, LeadingZerosOffShowsHiddenPositionsUntilTheNextFrequencyReply) {
    startNormally();
    // With leading zeros off, the unused positions of the nine-character display are drawn as
    // dashes.
    logic->frequencyDisplay().ConfFreqStatus(7'074'000);
    EXPECT_EQ(frequencyView.shown(), "--7074000");
    setup().onCheckBoxClicked(SetupCheckBox::LeadingZeros, true);
    // Clearing the box redraws those positions as zeros; only the next frequency passed to
    // ConfFreqStatus brings the dashes back.
    setup().onCheckBoxClicked(SetupCheckBox::LeadingZeros, false);
    EXPECT_EQ(frequencyView.shown(), "007074000");
    logic->frequencyDisplay().ConfFreqStatus(7'074'000);
    EXPECT_EQ(frequencyView.shown(), "--7074000");
}

TEST_F(SetupPanelTest, MaxMemTakesDigitsOnlyAndEmptyOrZeroMeansNinetyNine) {
    startNormally();
    struct Case {
        const char* typed;
        const char* stored;
        int channels;
    };
    // MaxMem keeps only digits, so "1x2" becomes "12". Empty, "0" and "00" are stored as typed,
    // but ChannelsPerBank reads each of them as 99.
    for (const Case& c : {Case{"5", "5", 5}, Case{"1x2", "12", 12}, Case{"", "", 99}, Case{"0", "0", 99},
                          Case{"00", "00", 99}, Case{"99", "99", 99}}) {
        setup().onMaxMemChanged(c.typed);
        EXPECT_EQ(settings.stored("MaxMem"), c.stored) << c.typed;
        EXPECT_EQ(logic->options().MaxChannelsPerBank, c.stored) << c.typed;
        EXPECT_EQ(ChannelsPerBank(logic->options().MaxChannelsPerBank), c.channels) << c.typed;
    }
    // The later cases were already clean, so the box keeps the one text the handler had to
    // rewrite.
    EXPECT_EQ(view.maxMem, "12");  // the only text the logic had to clean
}

TEST_F(SetupPanelTest, TunePowerUtcAndPlayer) {
    startNormally();
    setup().onTunePowerChosen("75%");
    // The stored setting keeps the percent sign, while TunePowerPercent drops it.
    EXPECT_EQ(logic->options().TunePowerPercent, "75");
    EXPECT_EQ(settings.stored("TunePower"), "75%");

    setup().onUtcChosen("-5.5");
    EXPECT_EQ(settings.stored("UTC"), "-5.5");
    EXPECT_EQ(logic->options().UtcOffset, "-5.5");

    view.fileToChoose.reset();  // cancelled
    // A cancelled browse stores no DefaultPlayer key at all and leaves the path box empty.
    setup().onBrowseClick();
    EXPECT_FALSE(settings.stored("DefaultPlayer").has_value());
    EXPECT_EQ(view.playerPath, "");
    view.fileToChoose = "/usr/bin/vlc";
    setup().onBrowseClick();
    EXPECT_EQ(settings.stored("DefaultPlayer"), "/usr/bin/vlc");
    EXPECT_EQ(view.playerPath, "/usr/bin/vlc");
    EXPECT_EQ(logic->options().DefaultPlayerPath, "/usr/bin/vlc");
}

TEST_F(SetupPanelTest, ComPropertiesOpensThePortAgainBeforePollingResumes) {
    startNormally();
    setup().onComPropertiesClick();
    // The properties dialog is given the current port. The port is closed for it, opened a second
    // time, and polling resumes with commands 04 and then 03.
    EXPECT_EQ(view.propertiesDialogs, std::vector<std::string>{"/dev/ttyUSB0"});
    // The four entries after "close" are the line settings made when the port is reopened.
    EXPECT_EQ(port.lines[port.lines.size() - 5], "close")
        << "closed for the dialog, then opened with its lines";
    EXPECT_EQ(port.opened, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB0"}));
    EXPECT_TRUE(linkState().PortOpen);
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(tickCommands(2), (std::vector<std::string>{"04", "03"}));
    EXPECT_FALSE(linkState().LinkHalted);

    // A port that cannot be opened again is reported like any other, and polling waits.
    port.openSucceeds = false;
    port.reason = "Permission denied: /dev/ttyUSB0";
    setup().onComPropertiesClick();
    EXPECT_FALSE(timer1.active);
    EXPECT_EQ(view.message, " No ComPort ");
    EXPECT_EQ(view.portErrorReason, "Permission denied: /dev/ttyUSB0");
    // After the failed reopen, the panel stays shown.
    EXPECT_TRUE(setup().shown());
}

TEST_F(SetupPanelTest, ComPropertiesOnAFirstStartWaitsForSaveReset) {
    make().startUp().run();
    ASSERT_TRUE(setup().shown());
    // On a first start no port has been opened yet, so this click opens nothing, starts no polling
    // and sends no command.
    setup().onComPropertiesClick();
    EXPECT_TRUE(port.opened.empty());
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(setup().shown());
    EXPECT_TRUE(port.commands.empty());
}

TEST_F(SetupPanelTest, TheLinksTroublesShowAnOpenPanelNeverHideIt) {
    startNormally();
    setup().onSetupMenuClick();
    ASSERT_TRUE(setup().shown());
    // Another model chosen while polling: the radio at the new address does not answer.
    setup().onModelChosen("IC-756PROIII");
    // The new model brings a new address. With the fake port silent, four ticks end in No
    // Transceiver, and the panel, already open, stays at ShownHeight.
    port.silent = true;
    tickCommands(4);
    EXPECT_EQ(view.message, " No Transceiver ");
    EXPECT_TRUE(setup().shown());
    EXPECT_EQ(view.height, SetupPanel::ShownHeight);

    // So does a tick that finds the link halted.
    linkState().LinkHalted = true;
    timer1.start();
    tickCommands(1);
    EXPECT_TRUE(setup().shown());
}

}  // namespace
}  // namespace veldrin::test
