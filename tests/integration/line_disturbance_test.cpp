// The link under the disturbances of a real station, against the simulated radio on a one-wire
// bus at 4800 baud (bytes that meet on the wire garble both frames): late answers, stalls, reports
// of a radio in transceive mode, stray acknowledgements, extra frames, garbage and cut answers.
// Whatever happens, the status ends as the radio is, every transaction is closed by the frame that
// answers it, and the program never begins to write into a frame the radio had begun.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "Bcd.h"
#include "SimulatedRadio.h"
#include "link/CommandCatalogue.h"
#include "memory/MemoryRead.h"
#include "memory/WorkingListFile.h"
#include "platform/qt/QtSerialPort.h"
#include "session/RadioSession.h"
#include "support/Pty.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FileBytes.h"
#include "unit/support/RecordingEvents.h"
#include "unit/support/SessionAccess.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A write that begins this long after a radio frame began could have seen it coming: the first
// byte of a frame is on our side 2 ms after it began, and the link looks just before it writes.
constexpr auto kSeenInTime = 10ms;

class DisturbedLine : public ::testing::Test {
protected:
    void start(sim::Model model = sim::Model::IC7000, bool transceive = false) {
        testing::EnsureQtCoreApplication();
        sim::SimConfig config;
        config.model = model;
        config.baud = 4800;
        config.oneWire = true;
        config.transceive = transceive;
        radio = std::make_unique<sim::SimulatedRadio>(config);
        radioSession.setEvents(&events);
        session.linkState().ComPortNumber = radio->start();
        session.linkState().RadioAddress = sim::toHex({radio->address()});
        session.OpenRadioPort();
        ASSERT_TRUE(session.linkState().PortOpen) << session.linkState().PortError;
    }
    void TearDown() override {
        if (!radio) return;
        EXPECT_EQ(writesIntoBegunFrames(), 0u) << "writes into a radio frame begun well before";
    }

    // Runs Timer1 ticks until `done` holds; false after `limit` ticks.
    bool pollUntil(const std::function<bool()>& done, int limit = 300) {
        for (int tick = 0; tick < limit; ++tick) {
            if (done()) return true;
            session.onTimer1Tick();
        }
        return done();
    }
    void pollFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) session.onTimer1Tick();
    }
    // The panel's status has caught up with the radio's dial.
    bool followsTheDialTo(std::uint64_t hz) {
        radio->setFrequency(hz);
        return pollUntil([&] { return session.status().frequencyHz == hz; });
    }
    std::size_t writesIntoBegunFrames() const {
        std::size_t deep = 0;
        for (auto into : radio->collisions()) deep += into > kSeenInTime;
        return deep;
    }

    std::unique_ptr<sim::SimulatedRadio> radio;
    QtSerialPort port;
    test::FakeTimer timer1;
    RadioSession radioSession{port, timer1};
    // The link's transactions are driven here one by one, on the session's own side.
    SessionCore& session = CoreOf(radioSession);
    test::RecordingEvents events;
};

TEST_F(DisturbedLine, ALateAnswerIsHeardAsNewsAndClosesNothing) {
    start();
    radio->withRadio([](sim::Radio& r) { r.state().functions[0x41] = 1; });
    radio->delayAnswer({0x16, 0x41}, 150ms);
    radio->delayAnswer({0x16, 0x48}, 60ms);
    EXPECT_FALSE(session.SendTo(cmd::AutoNotch).answered());
    // The late answer arrives during the next question, before that one's own answer.
    const Transaction next = session.SendTo(cmd::ManualNotch1);
    ASSERT_TRUE(next.answer);
    EXPECT_EQ(ToHex(next.answer->body).substr(0, 4), "1648");
    EXPECT_EQ(session.status().function(RadioFunction::AutoNotch), true) << "the late answer was news";
    EXPECT_TRUE(followsTheDialTo(7'074'000));
}

TEST_F(DisturbedLine, AStrayAcknowledgementIsNoSmeterReading) {
    start();
    radio->setSmeter(120);
    radio->delayAnswer({0x05}, 200ms);
    radio->delayAnswer({0x15, 0x02}, 150ms);
    EXPECT_FALSE(session.SendTo(cmd::SetFrequency(7'050'000)).answered());
    const Transaction smeter = session.SendTo(cmd::ReadSmeter);
    ASSERT_TRUE(smeter.data(cmd::ReadSmeter));
    EXPECT_EQ(ToHex(*smeter.data(cmd::ReadSmeter)), "0120");
    EXPECT_EQ(session.status().SmeterRaw, 120);
}

TEST_F(DisturbedLine, TheReadEndsAtTheAnswersEndAndAnExtraFrameIsHeardAfterIt) {
    start();
    radio->setFrequency(14'195'000);
    // A long frame (some 100 ms on the line) 15 ms after the answer.
    sim::Bytes extra{0xFE, 0xFE, 0x00, radio->address(), 0x1A, 0x00, 0x00, 0x99};
    extra.insert(extra.end(), 40, 0x20);
    extra.push_back(0xFD);
    radio->injectAfterAnswer({0x03}, extra, 1, 15ms);
    ASSERT_TRUE(session.SendTo(cmd::ReadFrequency).answered());
    EXPECT_EQ(session.lineCounters().reports, 0u) << "the transaction did not wait for the extra frame";

    // The next question comes while the extra frame is on the line: it waits for the frame's end.
    std::this_thread::sleep_for(22ms);
    EXPECT_TRUE(session.SendTo(cmd::ReadSmeter).answered());
    EXPECT_EQ(session.lineCounters().reports, 1u);
    EXPECT_EQ(session.lineCounters().waitsForEnd, 1u);
    EXPECT_TRUE(radio->collisions().empty());
}

// Polling goes on through each disturbance; the panel ends as the radio is.
TEST_F(DisturbedLine, PollingComesThroughEveryDisturbance) {
    start(sim::Model::IC7000, /*transceive=*/true);
    ASSERT_TRUE(followsTheDialTo(14'100'000));
    struct Step {
        const char* what;
        std::function<void()> disturb;
    } steps[] = {
        {"reports right after answers",
         [&] {
             radio->injectReportAfter(1);
             radio->injectReportAfter(4);
         }},
        {"an extra frame 15 ms after an answer",
         [&] { radio->injectAfterAnswer({}, radio->frequencyReport(14'100'000), 2, 15ms); }},
        {"a late answer", [&] { radio->delayAnswer({}, 150ms, 3); }},
        {"a stall of 0.3 s", [&] { radio->stall(300ms); }},
        {"garbage before the answers", [&] { radio->setFault(sim::Fault::Garbage); }},
        {"cut answers", [&] { radio->setFault(sim::Fault::CutFrames); }},
        {"a stall of 1 s", [&] { radio->stall(1000ms); }},
    };
    std::uint64_t hz = 14'100'000;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.disturb();
        pollFor(1500ms);
        radio->setFault(sim::Fault::None);
        radio->clearHooks();
        hz += 1'000;
        EXPECT_TRUE(followsTheDialTo(hz));
        radio->setMode(0x03, 0x01);
        EXPECT_TRUE(pollUntil([&] { return session.status().mode && session.status().mode->mode == 3; }));
        radio->setMode(0x01, 0x02);
    }
}

// --- reading the memories ---

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Fills every channel of the radio, each with a name of its own, so a record that lands on the
// wrong channel shows.
void FillEveryChannel(sim::SimulatedRadio& radio) {
    const sim::ModelInfo& info = radio.info();
    const sim::Bytes sample = *radio.channel({1, 1});
    for (int bank = 1; bank <= info.banks; ++bank) {
        for (int channel = 1; channel <= info.regularChannels; ++channel) {
            sim::Bytes record = sample;
            const std::string tag = std::to_string(bank) + "-" + std::to_string(channel);
            std::copy(tag.begin(), tag.end(), record.end() - 6);
            ASSERT_TRUE(radio.setChannel({bank, channel}, record)) << tag;
        }
    }
}

class FullReadUnderDisturbance : public DisturbedLine, public ::testing::WithParamInterface<sim::Model> {};

// Every channel of a full radio, byte for byte, while the radio answers one request 150 ms late,
// another 400 ms late, reports after an answer and stalls for half a second.
TEST_P(FullReadUnderDisturbance, EveryChannelArrivesByteForByte) {
    start(GetParam());
    FillEveryChannel(*radio);
    const sim::ModelInfo& info = radio->info();
    const bool banked = info.banks > 1;
    auto request = [&](int bank, int channel) {
        const Bytes address = cmd::MemoryAddress(banked ? IC7000 : IC746PRO, bank, channel);
        sim::Bytes prefix{0x1A, 0x00};
        prefix.insert(prefix.end(), address.begin(), address.end());
        return prefix;
    };
    const int lastBank = info.banks;
    radio->delayAnswer(request(1, 10), 150ms);
    radio->delayAnswer(request(lastBank, 40), 400ms);
    radio->injectAfterAnswer(request(1, 20), radio->frequencyReport(7'074'000));
    struct StallMidway : MemReadProgress {
        sim::SimulatedRadio* radio = nullptr;
        int at = 0;
        void readStarted(const MemReadPlan&, int) override {}
        void channelRead(const MemReadStep& step) override {
            if (step.done == at) radio->stall(500ms);
        }
        void readFinished() override {}
    };
    auto progress = std::make_shared<StallMidway>();
    progress->radio = radio.get();

    const RadioModelInfo& model = *FindRadioModel(info.name);
    const MemReadPlan plan = PlanMemRead(model, "All", info.regularChannels);
    progress->at = plan.maxChannelsPerBank * (plan.lastBank - plan.firstBank + 1) / 2;
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("veldrin-full-read-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    MemReadResult result;
    MemRead(radioSession, plan, progress, [&](const MemReadResult& r) {
        result = r;
        ReplaceWorkingListFile(folder, r.lines);
    });
    EXPECT_TRUE(result.complete()) << result.unanswered << " unanswered, " << result.malformed
                                   << " malformed";
    EXPECT_EQ(result.records, result.planned);
    EXPECT_EQ(Lines(testing::Contents(folder / MemchFileName)),
              Lines(radio->memoriesTextAsRead(info.regularChannels)));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Models, FullReadUnderDisturbance,
                         ::testing::Values(sim::Model::IC7000, sim::Model::IC746PRO, sim::Model::IC756PROIII),
                         [](const auto& info) {
                             std::string name = sim::modelInfo(info.param).name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace veldrin
