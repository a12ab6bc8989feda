// The radio session alone, with no window at all, against the simulated radio over a real
// pseudo-terminal and the program's own serial adapter.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "SimulatedRadio.h"
#include "platform/qt/QtSerialPort.h"
#include "session/RadioSession.h"
#include "support/Pty.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/RecordingEvents.h"

namespace veldrin {
namespace {

class HeadlessSession : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        radio.start();
        session.setEvents(&events);
        session.setPortNumber(radio.path());
        session.openPort();
        ASSERT_TRUE(session.link().PortOpen) << session.link().PortError;
        session.startPolling();
    }

    // Runs Timer1 ticks (each one or two transactions) until `done` holds; false after `limit` ticks.
    bool pollUntil(const std::function<bool()>& done, int limit = 200) {
        for (int tick = 0; tick < limit; ++tick) {
            if (done()) return true;
            session.onTimer1Tick();
        }
        return done();
    }

    sim::SimulatedRadio radio;
    QtSerialPort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
    test::RecordingEvents events;
};

TEST_F(HeadlessSession, FollowsTheRadioAndSetsFrequencyAndMode) {
    // The operator turns the radio's own dial and switches to CW.
    radio.setFrequency(7'074'000);
    radio.setMode(0x03, 0x02);
    ASSERT_TRUE(pollUntil([&] {
        const RadioStatus& s = session.status();
        return s.frequencyHz == 7'074'000u && s.mode && s.mode->mode == 3 && s.mode->filter == 2;
    }));
    EXPECT_TRUE(pollUntil([&] { return session.status().level(Level::AfGain).has_value(); }))
        << "the slow cycle reads the levels";

    // And the program sets them back.
    session.setFrequency(14'195'000);
    session.setMode({0x01, 0x02});
    EXPECT_EQ(radio.frequency(), 14'195'000u);
    EXPECT_EQ(radio.tuning().mode, 0x01);
    EXPECT_TRUE(pollUntil([&] { return session.status().mode->mode == 1; }));
    EXPECT_TRUE(events.calls.empty());
}

TEST_F(HeadlessSession, ASilentRadioIsReported) {
    ASSERT_TRUE(pollUntil([&] { return session.status().frequencyHz.has_value(); }));
    radio.setFault(sim::Fault::Silent);
    EXPECT_TRUE(pollUntil([&] { return !events.calls.empty(); }, 10));
    EXPECT_EQ(events.calls, std::vector<std::string>{"radioSilent"});
}

}  // namespace
}  // namespace veldrin
