// The read without a window: what it takes from the settings, what it prints and how it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "memory/HeadlessMemoryRead.h"
#include "memory/WorkingListFile.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;

class HeadlessRead : public ::testing::Test {
protected:
    test::RadioLikePort port;
    test::MemorySettings settings;
    test::TempFolder folder;
    std::vector<std::string> out, err;

    // Output and error lines are collected in order, so tests can check them by index. The last
    // argument is left empty.
    int run() {
        return ReadMemoriesHeadless({port,
                                     settings,
                                     folder.path(),
                                     [this](const std::string& line) { out.push_back(line); },
                                     [this](const std::string& line) { err.push_back(line); },
                                     {}});
    }
    void storeRadio(const std::string& model, const std::string& maxMem) {
        // Only port, model and MaxMem are stored here; the first test adds TxAdr and RTS itself.
        settings.set("CommPort", "/dev/ttyUSB7");
        settings.set("Radio", model);
        settings.set("MaxMem", maxMem);
    }
};

TEST_F(HeadlessRead, ReadsTheStoredRadioAndSaysWhatItWrote) {
    storeRadio("IC-746PRO", "3");
    settings.set("TxAdr", "5a");
    settings.set("RTS", "1");
    port.address = "5A";
    test::RecordSide side;
    const std::string record = test::Ic746ProRecord("0002", "00", side, test::FixedBSide(side, false), "TWO");
    // Channel 2 answers with the built record minus its first five characters. Channels 1 and 3
    // answer FF, and the output lists them as empty.
    port.data = {{"1A000001", "FF"}, {"1A000002", record.substr(5)}, {"1A000003", "FF"}};

    EXPECT_EQ(run(), ReadComplete);
    EXPECT_EQ(port.opened, std::vector<std::string>{"/dev/ttyUSB7"});
    EXPECT_NE(std::find(port.lines.begin(), port.lines.end(), "rts 1"), port.lines.end());
    // There is one read per channel, channels 1 to 3 as MaxMem sets, between one command sent
    // before the reads and one sent after.
    EXPECT_EQ(port.commands,
              (std::vector<std::string>{"1A053600", "1A000001", "1A000002", "1A000003", "1A053601"}));
    // Only the channel with data reaches the file, followed by CR LF.
    EXPECT_EQ(Contents(folder.path() / MemchFileName), record + "\r\n");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0],
              "Reading the memories of the IC-746PRO at CI-V address 5A on /dev/ttyUSB7, channels 1 to 3.");
    EXPECT_EQ(out[1], "[    1/3] 1: empty");
    EXPECT_EQ(out[2], "[    2/3] 2: data");
    EXPECT_NE(out[4].find("1 channel with data written to"), std::string::npos);
    EXPECT_TRUE(err.empty());
}

TEST_F(HeadlessRead, EndsNonZeroWithAReasonWhenItCannotReadOrTheRadioFallsShort) {
    // Nothing set up yet.
    EXPECT_EQ(run(), ReadNotPossible);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("No serial port is set up"), std::string::npos);
    EXPECT_TRUE(port.opened.empty());

    err.clear();
    storeRadio("IC-9700", "2");
    EXPECT_EQ(run(), ReadNotPossible);
    // An unknown model is named in quotes in the reason.
    EXPECT_NE(err.at(0).find("\"IC-9700\""), std::string::npos);

    err.clear();
    storeRadio("IC-7000", "2");
    port.openSucceeds = false;
    EXPECT_EQ(run(), ReadNotPossible);
    EXPECT_EQ(err.at(0), "The serial port /dev/ttyUSB7 cannot be opened: No such device: /dev/ttyS0");

    // Silent: nothing written.
    err.clear();
    port.openSucceeds = true;
    port.silent = true;
    EXPECT_EQ(run(), RadioNeverAnswered);
    EXPECT_NE(err.at(0).find("The radio did not answer"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / MemchFileName));

    // One channel of ten without an answer: written, but not complete.
    err.clear();
    port.silent = false;
    // The IC-7000 with MaxMem 2 is read as five banks of two channels. That gives ten reads,
    // 1A00010001 to 1A00050002, each answering FF.
    for (int bank = 1; bank <= 5; ++bank)
        for (int channel = 1; channel <= 2; ++channel)
            port.data["1A000" + std::to_string(bank) + "000" + std::to_string(channel)] = "FF";
    port.silentFor = {"1A00030002"};
    EXPECT_EQ(run(), ReadIncomplete);
    // The nine channels that answered were all empty, so the file exists but holds nothing.
    EXPECT_EQ(Contents(folder.path() / MemchFileName), "");
    EXPECT_NE(err.at(0).find("1 of 10 channels gave no answer"), std::string::npos);
}

}  // namespace
}  // namespace veldrin
