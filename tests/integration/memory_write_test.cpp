// Writing memory channels to the simulated radios through the memory manager's upload, over a
// real pseudo-terminal into real files: a round trip per model changes only what was edited, and a
// channel the radio refuses is reported, stays marked and leaves the radio as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "MemoryRecord.h"
#include "SimulatedRadio.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "platform/qt/QtSerialPort.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "support/Pty.h"
#include "unit/memory/RecordingMemoryView.h"
#include "unit/support/FakeTimer.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;

std::string HexByte(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// Fixture shared by every test here: a temporary folder, one simulated radio, the session over its
// pseudo-terminal and a memory manager. The looped tests call TearDown and SetUp by hand between
// cases, so each case gets its own folder and radio.
class MemWriteToRadio : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, so the path is built in a writable string and only
    // copied into folder once that has succeeded.
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        std::string pattern = (fs::temp_directory_path() / "veldrin-write-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // Each step also copes with a fixture that is already torn down or never started: reset on
        // an empty pointer does nothing, the radio is checked, and remove_all with an error code
        // does not throw on a missing folder.
        manager.reset();
        if (radio) radio->stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The simulator with its sample channels, and the memory manager open on its model with the
    // radio's channels read into the list.
    void start(sim::Model model) {
        sim::SimConfig config;
        config.model = model;
        radio = std::make_unique<sim::SimulatedRadio>(config);
        // start() returns the path of the pseudo-terminal the session is pointed at.
        const std::string path = radio->start();
        session.setPortNumber(path);
        // The session takes the CI-V address as two hex digits, so an address of 0x66 becomes
        // "66".
        session.setRadioAddress(HexByte(radio->address()));
        session.openPort();
        ASSERT_TRUE(session.link().PortOpen) << session.link().PortError;
        options.RadioModel = radio->info().name;
        // Twelve channels per bank is where the silent-radio test gets its "12 of 12".
        options.MaxChannelsPerBank = "12";
        // The IC-7000 numbers its channels with three digits, the other models with two.
        selection.MemChannelNumber = model == sim::Model::IC7000 ? "101" : "01";
        manager = std::make_unique<MemoryManager>(
            MemoryManager::Parts{session, options, selection, folder.string()});
        manager->attachView(&view);
        manager->onLoad(model == sim::Model::IC7000 ? "A01" : "01");
        view.texts[MemControl::cmbRB] = "All";
        readRadio();
    }

    // Every read goes through here, including the second read of a round trip.
    void readRadio() {
        manager->onReadAllRigMemories();  // "Save list first ?" is answered No
        // An emptied list has 2 rows (see the clear test), so more than 2 means at least one
        // channel was read.
        ASSERT_GT(grid().rowCount(), 2);
    }

    // Fetched afresh on each call instead of being kept, because a read or a clear can rebuild the
    // list under the manager.
    MemoryGrid& grid() { return manager->list().grid(); }

    // Row 0 is skipped as the header. On a miss it records a non-fatal failure and returns 0, so
    // the test goes on and its later checks fail too.
    int rowOf(const std::string& label) {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().cell(row, ColChannel) == label) return row;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }

    // Every list row by its label.
    std::map<std::string, MemRow> rowsByLabel() {
        std::map<std::string, MemRow> rows;
        for (int row = 1; row < grid().rowCount(); ++row)
            if (!grid().cell(row, ColChannel).empty()) rows[grid().cell(row, ColChannel)] = grid().row(row);
        return rows;
    }

    // The cell is set and the row marked changed, because the upload of changed rows only looks at
    // the mark.
    void edit(const std::string& label, int column, const std::string& text) {
        const int row = rowOf(label);
        grid().setCell(row, column, text);
        manager->list().setRowChanged(row, true);
    }

    fs::path folder;
    std::unique_ptr<sim::SimulatedRadio> radio;
    // The port and timer are declared before session because members are built in declaration
    // order, and the session is constructed with both.
    QtSerialPort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    MemorySelection selection;
    test::RecordingMemoryView view;
    std::unique_ptr<MemoryManager> manager;
};

struct RoundTrip {
    sim::Model model;
    // The FM channel takes the tone and duplex edits, the other the frequency, mode, filter, name
    // and flag edits.
    std::string fm, other;  // an FM channel and an SSB channel of the simulator's samples
    // True where the model has a B side, whose columns are then edited as well.
    bool bSide;
};

class MemWriteRoundTrip : public MemWriteToRadio, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(MemWriteRoundTrip, ReadChangeEachKindOfFieldWriteReadAgainOnlyTheChangedCellsDiffer) {
    const RoundTrip& c = GetParam();
    start(c.model);
    const std::map<std::string, MemRow> before = rowsByLabel();
    ASSERT_TRUE(before.count(c.fm) && before.count(c.other));
    // The tone edits below only mean something on an FM channel.
    ASSERT_EQ(before.at(c.fm)[ColModeA], "FM");

    // One field of each kind: frequency, mode, filter, name, flags, duplex, tones, DTCS, tone type.
    std::map<std::string, std::map<int, std::string>> changes;
    changes[c.other][ColFreqA] = "14250000";
    changes[c.other][ColModeA] = "CW";
    changes[c.other][ColFilter] = "3";
    // Nine characters, the width a name reads back at ("STORED" returns as "STORED   "), so the
    // trailing space survives the round trip.
    changes[c.other][ColName] = "NEW NAME ";
    // Toggled from whatever was read, so the flag always differs from before.
    changes[c.other][ColScan] = before.at(c.other)[ColScan] == "Y" ? "" : "Y";
    changes[c.fm][ColReptr] = "123.0";
    changes[c.fm][ColTsql] = "151.4";
    changes[c.fm][ColTone] = "TSQL";
    if (c.bSide) {
        changes[c.other][ColFreqB] = "14300000";
        changes[c.other][ColModeB] = "USB";
        changes[c.other][ColSplit] = "Y";
        changes[c.other][ColScan] = before.at(c.other)[ColScan];  // the IC-746PRO shows the flags in Split
        changes[c.fm][ColShift] = "Dup+";
        changes[c.fm][ColDtcs] = "754RN";
    }
    for (const auto& [label, cells] : changes)
        for (const auto& [column, text] : cells) edit(label, column, text);

    manager->onUploadChanged();
    EXPECT_TRUE(manager->lastUpload().complete()) << (view.messages.empty() ? "" : view.messages.back());
    // Two rows were edited (the FM one and the other one), so exactly two channels are stored.
    EXPECT_EQ(manager->lastUpload().stored, 2);
    // Every mark is gone after a complete upload, checked well past the rows the list holds.
    for (int row = 1; row <= 600; ++row) EXPECT_FALSE(manager->list().rowChanged(row)) << row;
    EXPECT_FALSE(session.link().MemoryTransferActive);

    readRadio();
    // The expected list is the first read with the edits laid over it, so any other cell that
    // moved fails the comparison.
    std::map<std::string, MemRow> expected = before;
    for (const auto& [label, cells] : changes)
        for (const auto& [column, text] : cells) expected[label][column] = text;
    const std::map<std::string, MemRow> after = rowsByLabel();
    // Equal counts mean the upload neither created nor lost a channel.
    ASSERT_EQ(after.size(), expected.size());
    for (const auto& [label, row] : expected) {
        ASSERT_TRUE(after.count(label)) << label;
        for (int column = 0; column < MemColumns; ++column)
            EXPECT_EQ(after.at(label)[column], row[column])
                << label << " column " << MemColumnHeaders[column];
    }
}

INSTANTIATE_TEST_SUITE_P(Models, MemWriteRoundTrip,
                         ::testing::Values(RoundTrip{sim::Model::IC7000, "A6", "A1", true},
                                           RoundTrip{sim::Model::IC746PRO, "6", "1", true},
                                           RoundTrip{sim::Model::IC756PROIII, "6", "1", false}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             // Test names may not hold hyphens, so "IC-746PRO" becomes "IC746PRO".
                             std::string name = sim::modelInfo(info.param.model).name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// The first bytes of the memory write of a channel, as the radio receives it ("1A00" and the
// address); the clear of a channel (data "FF" alone) does not count.
bool AWriteReached(const sim::SimulatedRadio& radio, const std::string& address) {
    for (const sim::Bytes& body : radio.receivedCommands()) {
        std::string hex;
        for (std::uint8_t byte : body) hex += HexByte(byte);
        // rfind at position 0 tests for the prefix. A clear of address "0001" is "1A000001FF", 4 +
        // 4 + 2 = 10 characters, so only a longer body counts as a write.
        if (hex.rfind("1A00" + address, 0) == 0 && hex.size() > 4 + address.size() + 2) return true;
    }
    return false;
}

TEST_F(MemWriteToRadio, AValueTheRadioCannotStoreIsNeverSentIsReportedAndStaysMarked) {
    struct Case {
        sim::Model model;
        std::string label;
        int column;
        std::string text;
        std::string address;  // where a write of the edited row would go
    };
    // Each case edits one value this model cannot store, with the address its write would use.
    const Case cases[] = {
        {sim::Model::IC746PRO, "1", ColModeA, "WFM", "0001"},
        {sim::Model::IC756PROIII, "6", ColTone, "DTCS", "0006"},
        {sim::Model::IC7000, "A2", ColFreqA, "", "010002"},
        {sim::Model::IC756PROIII, "2", ColName, "Caf\xE9", "0002"},
        {sim::Model::IC746PRO, "2", ColName, "TAB\tX", "0002"},
        {sim::Model::IC7000, "A4", ColFilter, "4", "010004"},
        {sim::Model::IC7000, "A5", ColChannel, "[5", "270005"},  // bank 27
        {sim::Model::IC746PRO, "5", ColFreqA, "420000000", "0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sim::modelInfo(c.model).name + std::string(" ") + c.label);
        TearDown();
        SetUp();
        // The view is a member that SetUp does not rebuild, so it is reset here to drop the
        // previous case's messages and answers.
        view = test::RecordingMemoryView{};
        start(c.model);
        // The third channel serves as the good row beside the refused one.
        const std::string good = c.model == sim::Model::IC7000 ? "A3" : "3";
        // When the label itself is edited, the report and the mark follow the row under its new
        // label.
        const std::string shown = c.column == ColChannel ? c.text : c.label;
        edit(c.label, c.column, c.text);
        edit(good, ColName, "STORED");  // a good row beside it
        // Both logs are emptied after the read, so only the upload's messages and commands are
        // checked.
        view.messages.clear();
        radio->clearReceived();

        manager->onUploadChanged();

        EXPECT_FALSE(AWriteReached(*radio, c.address)) << "the value reached the radio";
        EXPECT_TRUE(manager->lastUpload().refused.empty());
        ASSERT_EQ(manager->lastUpload().notRecords.size(), 1u);
        EXPECT_EQ(manager->lastUpload().notRecords[0].substr(0, shown.size() + 2), shown + ": ");
        // Only the good row is stored.
        EXPECT_EQ(manager->lastUpload().stored, 1);
        // memch.txt keeps the channel as it was read, and says so; then the upload's report.
        ASSERT_EQ(view.messages.size(), 2u);
        EXPECT_NE(view.messages[0].find("memch.txt keeps them as they were read:\n" + shown + ": "),
                  std::string::npos)
            << view.messages[0];
        EXPECT_NE(view.messages[1].find("cannot be sent as they are:\n" + shown + ": "), std::string::npos)
            << view.messages[1];
        // The mark went with the row through the sort; the good row's mark is gone.
        for (int row = 1; row < grid().rowCount(); ++row)
            EXPECT_EQ(manager->list().rowChanged(row), grid().cell(row, ColChannel) == shown) << row;
        // The channel reads back as it was; the good row was stored.
        readRadio();
        // Read back from the radio, the bad cell still differs from the refused text.
        EXPECT_NE(rowsByLabel().at(c.label)[c.column], c.text);
        EXPECT_EQ(rowsByLabel().at(good)[ColName], "STORED   ");
    }
}

TEST_F(MemWriteToRadio, AChannelTheRadioRefusesIsReportedStaysMarkedAndTheRadioKeepsItsOldContents) {
    start(sim::Model::IC746PRO);
    // Snapshot of the radio's own store, compared after the refused upload.
    const std::string radioBefore = radio->memoriesText();
    edit("3", ColName, "REFUSED");
    view.messages.clear();
    // From here the radio answers writes with a refusal.
    radio->setFault(sim::Fault::Refuse);

    manager->onUploadChanged();

    EXPECT_EQ(manager->lastUpload().refused, std::vector<std::string>{"3"});
    // The only edited row was refused, so nothing is stored.
    EXPECT_EQ(manager->lastUpload().stored, 0);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("refused these channels: 3."), std::string::npos) << view.messages[0];
    for (int row = 1; row < grid().rowCount(); ++row)
        EXPECT_EQ(manager->list().rowChanged(row), grid().cell(row, ColChannel) == "3") << row;
    // The radio's store is unchanged.
    EXPECT_EQ(radio->memoriesText(), radioBefore);
}

TEST_F(MemWriteToRadio, AllMemoriesSendsEveryByteTheListDoesNotShowBackAsTheRadioHeldIt) {
    // The IC-7000's channel A1 with a B side of its own: filter 2, minus shift, repeater tone
    // 100.0 Hz, tone squelch 131.8 Hz, DTCS 754 RR. The list shows none of it.
    sim::ChannelContent channel;
    channel.a.frequency = channel.b.frequency = 145'600'000;
    channel.a.mode = channel.b.mode = 0x05;
    channel.a.filter = 0x01;
    channel.b.filter = 0x02;
    channel.b.duplex = 1;
    channel.b.toneType = 1;
    channel.b.repeaterTone = 1000;
    channel.b.squelchTone = 1318;
    channel.b.dtcsPolarity = 0x11;
    channel.b.dtcsCode = 754;
    // The A side is USB: its own tones are not shown either.
    sim::ChannelContent usb = channel;
    usb.a.frequency = 14'200'000;
    usb.a.mode = 0x01;
    usb.a.repeaterTone = 1273;
    usb.a.duplex = 2;
    usb.name = "USB";
    struct Case {
        sim::Model model;
        sim::ChannelAddress address;
        const sim::ChannelContent* content;
    };
    for (const Case& c : {Case{sim::Model::IC7000, {1, 1}, &channel}, Case{sim::Model::IC7000, {1, 2}, &usb},
                          Case{sim::Model::IC746PRO, {1, 1}, &channel}}) {
        SCOPED_TRACE(sim::modelInfo(c.model).name);
        TearDown();
        SetUp();
        view = test::RecordingMemoryView{};
        start(c.model);
        // The exact bytes the radio holds for this channel, compared again after the upload.
        const sim::Bytes stored = sim::encodeChannel(c.model, *c.content);
        ASSERT_TRUE(radio->setChannel(c.address, stored));
        // Read again so the list holds the planted channel before every channel is written back.
        readRadio();

        manager->onUploadAll();

        EXPECT_TRUE(manager->lastUpload().complete()) << (view.messages.empty() ? "" : view.messages.back());
        // All memories were sent, not just the planted one.
        EXPECT_GT(manager->lastUpload().stored, 1);
        ASSERT_TRUE(radio->channel(c.address).has_value());
        // Byte for byte, so a field missing from the list would show up as a change.
        EXPECT_EQ(*radio->channel(c.address), stored) << "the radio's record changed";
    }
}

TEST_F(MemWriteToRadio, ClearRigMemoryEmptiesEveryChannelAndKeepsTheOldListAsLast) {
    start(sim::Model::IC746PRO);
    // Set after start, so the clear walks 99 channels per bank.
    options.MaxChannelsPerBank = "99";
    // The working list as it was before the clear, expected again in memch_last.txt afterwards.
    const std::string oldList = [&] {
        std::ifstream in(folder / MemchFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The one confirmation question is answered yes.
    view.answers = {true};  // "Clear All Memories ?"
    radio->clearReceived();

    manager->onClearRigMemory();

    // One clear per channel, 0001 to 0099, and nothing else on the line.
    int clears = 0;
    for (const sim::Bytes& body : radio->receivedCommands()) {
        ASSERT_EQ(body.size(), 5u);
        EXPECT_EQ(body[0], 0x1A);
        EXPECT_EQ(body[4], 0xFF);
        ++clears;
        // The channel is sent as two BCD digits in the low address byte: the 42nd clear must carry
        // (4 << 4) | 2 = 0x42, which also proves the clears go in order from 0001.
        EXPECT_EQ(body[3], ((clears / 10) << 4) | (clears % 10));
    }
    EXPECT_EQ(clears, 99);
    EXPECT_TRUE(view.messages.empty()) << view.messages.front();
    // No stored channel line is left in the radio's memory text.
    EXPECT_EQ(radio->memoriesText().find("\n00"), std::string::npos);
    EXPECT_TRUE(radio->memoriesText().empty() || radio->memoriesText().rfind("0001;", 0) != 0);
    // The working list file is emptied, not deleted.
    EXPECT_EQ(fs::file_size(folder / MemchFileName), 0u);
    std::ifstream last(folder / MemchLastFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), oldList);
    // Two rows is the empty list.
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_FALSE(session.link().MemoryTransferActive);
    // The exit menu is enabled again once the clear is over.
    EXPECT_TRUE(view.isEnabled(MemControl::mnuExit, true));
}

TEST_F(MemWriteToRadio, ASilentRadioAtClearRigMemoryKeepsTheListAndTheFilesAndSaysSo) {
    start(sim::Model::IC746PRO);
    const int rows = grid().rowCount();
    const auto size = fs::file_size(folder / MemchFileName);
    // From here the radio answers nothing, so every clear times out.
    radio->setFault(sim::Fault::Silent);
    view.answers = {true};
    manager->onClearRigMemory();
    ASSERT_EQ(view.messages.size(), 1u);
    // Twelve of twelve, from the channels-per-bank set in start.
    EXPECT_NE(view.messages[0].find("did not clear 12 of 12 channels"), std::string::npos)
        << view.messages[0];
    EXPECT_EQ(grid().rowCount(), rows);
    EXPECT_EQ(fs::file_size(folder / MemchFileName), size);
    // Neither file was rewritten, and no memch_last.txt was made.
    EXPECT_FALSE(fs::exists(folder / MemchLastFileName)) << "the files were not touched";
}

}  // namespace
}  // namespace veldrin
