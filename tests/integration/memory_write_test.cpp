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

class MemWriteToRadio : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        std::string pattern = (fs::temp_directory_path() / "veldrin-write-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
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
        const std::string path = radio->start();
        session.core().linkState().ComPortNumber = path;
        session.core().linkState().RadioAddress = HexByte(radio->address());
        session.core().OpenRadioPort();
        ASSERT_TRUE(session.core().linkState().PortOpen) << session.core().linkState().PortError;
        options.RadioModel = radio->info().name;
        options.MaxChannelsPerBank = "12";
        selection.MemChannelNumber = model == sim::Model::IC7000 ? "101" : "01";
        manager = std::make_unique<MemoryManager>(
            MemoryManager::Parts{session, options, selection, folder.string()});
        manager->attachView(&view);
        manager->onLoad(model == sim::Model::IC7000 ? "A01" : "01");
        view.texts[MemControl::cmbRB] = "All";
        readRadio();
    }

    void readRadio() {
        manager->onReadAllRigMemories();  // "Save list first ?" is answered No
        ASSERT_GT(grid().rowCount(), 2);
    }

    MemoryGrid& grid() { return manager->list().grid(); }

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

    void edit(const std::string& label, int column, const std::string& text) {
        const int row = rowOf(label);
        grid().setCell(row, column, text);
        manager->list().setRowChanged(row, true);
    }

    fs::path folder;
    std::unique_ptr<sim::SimulatedRadio> radio;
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
    std::string fm, other;  // an FM channel and an SSB channel of the simulator's samples
    bool bSide;
};

class MemWriteRoundTrip : public MemWriteToRadio, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(MemWriteRoundTrip, ReadChangeEachKindOfFieldWriteReadAgainOnlyTheChangedCellsDiffer) {
    const RoundTrip& c = GetParam();
    start(c.model);
    const std::map<std::string, MemRow> before = rowsByLabel();
    ASSERT_TRUE(before.count(c.fm) && before.count(c.other));
    ASSERT_EQ(before.at(c.fm)[ColModeA], "FM");

    // One field of each kind: frequency, mode, filter, name, flags, duplex, tones, DTCS, tone type.
    std::map<std::string, std::map<int, std::string>> changes;
    changes[c.other][ColFreqA] = "14250000";
    changes[c.other][ColModeA] = "CW";
    changes[c.other][ColFilter] = "3";
    changes[c.other][ColName] = "NEW NAME ";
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
    EXPECT_EQ(manager->lastUpload().stored, 2);
    for (int row = 1; row <= 600; ++row) EXPECT_FALSE(manager->list().rowChanged(row)) << row;
    EXPECT_FALSE(session.core().linkState().MemoryTransferActive);

    readRadio();
    std::map<std::string, MemRow> expected = before;
    for (const auto& [label, cells] : changes)
        for (const auto& [column, text] : cells) expected[label][column] = text;
    const std::map<std::string, MemRow> after = rowsByLabel();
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
                             std::string name = sim::modelInfo(info.param.model).name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST_F(MemWriteToRadio, ARefusedChannelIsReportedStaysMarkedAndTheRadioKeepsItsOldContents) {
    struct Case {
        sim::Model model;
        std::string label;
        int column;
        std::string text;
    };
    const Case cases[] = {
        {sim::Model::IC746PRO, "1", ColModeA, "WFM"},   {sim::Model::IC756PROIII, "6", ColTone, "DTCS"},
        {sim::Model::IC7000, "A2", ColFreqA, ""},       {sim::Model::IC756PROIII, "2", ColName, "Caf\xE9"},
        {sim::Model::IC746PRO, "2", ColName, "TAB\tX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sim::modelInfo(c.model).name + std::string(" ") + c.label);
        TearDown();
        SetUp();
        view = test::RecordingMemoryView{};
        start(c.model);
        const std::string radioBefore = radio->memoriesText();
        edit(c.label, c.column, c.text);
        edit(c.model == sim::Model::IC7000 ? "A3" : "3", ColName, "STORED");  // a good row beside it
        view.messages.clear();

        manager->onUploadChanged();

        ASSERT_EQ(manager->lastUpload().refused, std::vector<std::string>{c.label});
        EXPECT_EQ(manager->lastUpload().stored, 1);
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_NE(view.messages[0].find("refused these channels: " + c.label + "."), std::string::npos)
            << view.messages[0];
        // The mark went with the row through the sort; the good row's mark is gone.
        for (int row = 1; row < grid().rowCount(); ++row)
            EXPECT_EQ(manager->list().rowChanged(row), grid().cell(row, ColChannel) == c.label) << row;
        EXPECT_NE(radio->memoriesText(), radioBefore) << "the good row was stored";
        // The refused channel reads back as it was.
        readRadio();
        EXPECT_NE(rowsByLabel().at(c.label)[c.column], c.text);
        EXPECT_EQ(rowsByLabel().at(c.model == sim::Model::IC7000 ? "A3" : "3")[ColName], "STORED   ");
    }
}

TEST_F(MemWriteToRadio, ClearRigMemoryEmptiesEveryChannelAndKeepsTheOldListAsLast) {
    start(sim::Model::IC746PRO);
    options.MaxChannelsPerBank = "99";
    const std::string oldList = [&] {
        std::ifstream in(folder / MemchFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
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
        EXPECT_EQ(body[3], ((clears / 10) << 4) | (clears % 10));
    }
    EXPECT_EQ(clears, 99);
    EXPECT_TRUE(view.messages.empty()) << view.messages.front();
    EXPECT_EQ(radio->memoriesText().find("\n00"), std::string::npos);
    EXPECT_TRUE(radio->memoriesText().empty() || radio->memoriesText().rfind("0001;", 0) != 0);
    EXPECT_EQ(fs::file_size(folder / MemchFileName), 0u);
    std::ifstream last(folder / MemchLastFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), oldList);
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_FALSE(session.core().linkState().MemoryTransferActive);
    EXPECT_TRUE(view.isEnabled(MemControl::mnuExit, true));
}

TEST_F(MemWriteToRadio, ASilentRadioAtClearRigMemoryKeepsTheListAndTheFilesAndSaysSo) {
    start(sim::Model::IC746PRO);
    const int rows = grid().rowCount();
    const auto size = fs::file_size(folder / MemchFileName);
    radio->setFault(sim::Fault::Silent);
    view.answers = {true};
    manager->onClearRigMemory();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("did not clear 12 of 12 channels"), std::string::npos)
        << view.messages[0];
    EXPECT_EQ(grid().rowCount(), rows);
    EXPECT_EQ(fs::file_size(folder / MemchFileName), size);
    EXPECT_FALSE(fs::exists(folder / MemchLastFileName)) << "the files were not touched";
}

}  // namespace
}  // namespace veldrin
