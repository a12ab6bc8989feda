// Reading the radio's memories (MemRead) through the program's serial adapter from the simulated
// radios over a real pseudo-terminal, into real files: the lines equal the simulator's channels
// as a read must leave them, byte for byte, whatever else the line carries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CivFrame.h"
#include "SimulatedRadio.h"
#include "memory/MemoryRead.h"
#include "memory/WorkingListFile.h"
#include "platform/qt/QtSerialPort.h"
#include "session/RadioSession.h"
#include "support/Pty.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::Put;
using namespace std::chrono_literals;

// The simulator's lines with the list file's line end.
std::string WithCrLf(const std::string& lines) {
    std::string out;
    for (char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::string HexByte(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

class MemReadFromRadio : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        std::string pattern = (fs::temp_directory_path() / "veldrin-read-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        if (radio) radio->stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    sim::SimulatedRadio& start(sim::Model model, bool samples = true) {
        sim::SimConfig config;
        config.model = model;
        config.sampleMemories = samples;
        radio = std::make_unique<sim::SimulatedRadio>(config);
        const std::string path = radio->start();
        session.setPortNumber(path);
        session.setRadioAddress(HexByte(radio->address()));
        session.openPort();
        EXPECT_TRUE(session.link().PortOpen) << session.link().PortError;
        return *radio;
    }

    // The session runs on this thread: the read is over when MemRead returns. A whole read
    // becomes the working list, as the window and the headless read keep it.
    MemReadResult read(const MemReadPlan& plan, std::shared_ptr<MemReadProgress> progress = nullptr) {
        MemReadResult result;
        MemRead(session, plan, std::move(progress), [&result](const MemReadResult& r) { result = r; });
        if (result.complete() && !result.stopped) ReplaceWorkingListFile(folder, result.lines);
        return result;
    }
    MemReadResult read(int maxChannelsPerBank, const std::string& bankText = "All") {
        const RadioModelInfo* info = FindRadioModel(radio->info().name);
        EXPECT_NE(info, nullptr);
        return read(PlanMemRead(*info, bankText, maxChannelsPerBank));
    }

    fs::path memch() const { return folder / MemchFileName; }

    fs::path folder;
    std::unique_ptr<sim::SimulatedRadio> radio;
    QtSerialPort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
};

TEST_F(MemReadFromRadio, EveryModelsLinesAreTheSimulatorsChannelsByteForByte) {
    struct Case {
        sim::Model model;
        int maxChannelsPerBank;
        std::size_t lineLength;
    };
    for (const Case& c : {Case{sim::Model::IC7000, 5, 95}, Case{sim::Model::IC746PRO, 99, 97},
                          Case{sim::Model::IC756PROIII, 99, 57}}) {
        sim::SimulatedRadio& sim = start(c.model);
        SCOPED_TRACE(sim.info().name);
        // A gap inside the range, and a channel in the last bank.
        ASSERT_TRUE(sim.setChannel({1, 3}, std::nullopt));
        if (c.model == sim::Model::IC7000) {
            ASSERT_TRUE(sim.setChannel({5, 5}, sim.channel({1, 1})));
        }
        Put(memch(), "the list of before\r\n");

        const MemReadResult result = read(c.maxChannelsPerBank);
        const std::string expected = WithCrLf(sim.memoriesTextAsRead(c.maxChannelsPerBank));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Contents(memch()), expected);
        EXPECT_EQ(Contents(folder / MemchLastFileName), "the list of before\r\n");
        EXPECT_TRUE(result.complete());
        EXPECT_EQ(result.planned, c.model == sim::Model::IC7000 ? 25 : 99);
        EXPECT_EQ(result.records + result.empty, result.planned);
        EXPECT_GT(result.empty, 0);
        for (const std::string& line : Lines(Contents(memch()))) {
            EXPECT_EQ(line.size(), c.lineLength) << line;
            if (c.model == sim::Model::IC756PROIII) {
                EXPECT_EQ(line.substr(line.size() - 2), "FD");
            }
            EXPECT_EQ(line.rfind("0003;", 0), std::string::npos) << "the empty channel has no line";
        }
        EXPECT_FALSE(session.link().MemoryTransferActive);

        // The set-mode items around the requests, and nothing else on the line.
        const std::vector<sim::Bytes> sent = sim.receivedCommands();
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(result.planned) + 2);
        const std::string before = sim::toHex(sent.front()), after = sim::toHex(sent.back());
        EXPECT_EQ(before.substr(0, 4), "1A05");
        EXPECT_EQ(before.substr(before.size() - 2), "00");
        EXPECT_EQ(after.substr(after.size() - 2), "01");
        radio->stop();
        radio.reset();
        session.closePort();
    }
}

TEST_F(MemReadFromRadio, ExtraFramesInsideTransactionsShiftNothing) {
    sim::SimulatedRadio& sim = start(sim::Model::IC7000);
    const std::string expected = WithCrLf(sim.memoriesTextAsRead(6));
    // A transceive report after the answer of the 4th command (set-mode item, then A1, A2, A3),
    // and a repeated answer of channel A1 in the transaction of channel A5.
    sim.injectReportAfter(4);
    const std::optional<sim::Bytes> a1 = sim.channel({1, 1});
    ASSERT_TRUE(a1.has_value());
    const sim::Bytes repeated = sim::fromHex("1A00010001" + sim::toHex(*a1)).value();
    sim.injectAfterAnswer({0x1A, 0x00, 0x01, 0x00, 0x05}, sim::encodeFrame(0x00, sim.address(), repeated));

    const MemReadResult result = read(6);
    EXPECT_EQ(sim.pendingHooks(), 0u);
    EXPECT_EQ(Contents(memch()), expected);
    EXPECT_TRUE(result.complete());
}

TEST_F(MemReadFromRadio, ALateAnswerIsKeptForItsOwnChannelNeverForTheNext) {
    sim::SimulatedRadio& sim = start(sim::Model::IC7000);
    // Channel A2's answer comes after the program has given up waiting for it, and before A3's
    // own answer, which is late too.
    sim.delayAnswer({0x1A, 0x00, 0x01, 0x00, 0x02}, 160ms);
    sim.delayAnswer({0x1A, 0x00, 0x01, 0x00, 0x03}, 90ms);
    const MemReadResult result = read(6);
    EXPECT_TRUE(result.complete()) << result.unanswered << " unanswered";
    EXPECT_EQ(Lines(Contents(memch())), Lines(sim.memoriesTextAsRead(6)));
}

// A radio that goes silent after a few channels (switched off, its cable pulled), twice: the whole
// list stays in memch.txt and memch_last.txt byte for byte, and the reads say which channels
// are missing.
TEST_F(MemReadFromRadio, TwoInterruptedReadsLeaveTheWholeListWhereItWas) {
    sim::SimulatedRadio& sim = start(sim::Model::IC746PRO);
    const std::string whole = WithCrLf(sim.memoriesTextAsRead(12));
    Put(memch(), whole);
    Put(folder / MemchLastFileName, "the list before that\r\n");
    struct GoSilentAfter : MemReadProgress {
        sim::SimulatedRadio* radio = nullptr;
        int after = 0;
        void readStarted(const MemReadPlan&, int) override {}
        void channelRead(const MemReadStep& step) override {
            if (step.done == after) radio->setFault(sim::Fault::Silent);
        }
        void readFinished() override {}
    };
    for (int after : {3, 5}) {
        sim.setFault(sim::Fault::None);
        auto silence = std::make_shared<GoSilentAfter>();
        silence->radio = &sim;
        silence->after = after;
        const MemReadResult result = read(PlanMemRead(*FindRadioModel("IC-746PRO"), "All", 12), silence);
        EXPECT_FALSE(result.complete());
        EXPECT_EQ(result.missing.size(), static_cast<std::size_t>(12 - after));
        EXPECT_EQ(result.missing.front(), std::to_string(after + 1));
        EXPECT_EQ(Contents(memch()), whole) << "after the read cut after " << after;
        EXPECT_EQ(Contents(folder / MemchLastFileName), "the list before that\r\n");
    }
}

TEST_F(MemReadFromRadio, ASilentRadioKeepsTheOldListAndAnEmptyOneGivesAnEmptyList) {
    sim::SimulatedRadio& sim = start(sim::Model::IC746PRO);
    Put(memch(), "0001;old\r\n");
    sim.setFault(sim::Fault::Silent);
    MemReadResult result = read(8);
    EXPECT_FALSE(result.radioAnswered());
    EXPECT_EQ(result.unanswered, 8);
    EXPECT_EQ(Contents(memch()), "0001;old\r\n");
    EXPECT_FALSE(fs::exists(folder / MemchLastFileName));

    sim.setFault(sim::Fault::Refuse);
    result = read(8);
    EXPECT_FALSE(result.radioAnswered());
    EXPECT_EQ(result.refused, 8);
    EXPECT_EQ(Contents(memch()), "0001;old\r\n");

    radio->stop();
    session.closePort();
    start(sim::Model::IC746PRO, false);
    result = read(8);
    EXPECT_TRUE(result.radioAnswered());
    EXPECT_EQ(result.empty, 8);
    EXPECT_EQ(Contents(memch()), "");
    EXPECT_EQ(Contents(folder / MemchLastFileName), "0001;old\r\n");
}

}  // namespace
}  // namespace veldrin
