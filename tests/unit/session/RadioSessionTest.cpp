/*
 * Drives a RadioSession over a fake serial port and timer, and checks three things: the hex
 * command bodies it writes, how radio replies correct the status, and which events reach the
 * listener. Answers queued with port.answer are read back by the next transaction. CoreOf reaches
 * the session's inner side so a test can send a query or open the port directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CommandCatalogue.h"
#include "session/RadioSession.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/RecordingEvents.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {
namespace {

class RadioSessionTest : public ::testing::Test {
protected:
    FakeSerialPort port;
    FakeTimer timer1;
    // Declared after port and timer1 so both exist when the session is built from them. events
    // comes later and is handed over only in SetUp, once it too is built.
    RadioSession session{port, timer1};
    RecordingEvents events;

    void SetUp() override { session.setEvents(&events); }
};

TEST_F(RadioSessionTest, RadioActionsBecomeCatalogueCommands) {
    // Seeds mode 1 with filter 2 in the status without writing a command. The filter command below
    // still carries mode 03, which the setMode call published, so selectFilter builds on the
    // status as it stands at that moment.
    session.statusHub().edit().mode = ModeData{1, 2};  // USB, filter 2
    // Frequency data are ten decimal digits in pairs, lowest pair first: 14'195'000 is written as
    // 00 50 19 14 00.
    session.setFrequency(14'195'000);
    session.setMode({3, 1});
    session.selectFilter(2);
    // Levels go out as four digits clamped to 0..255: 300 becomes 0255, -5 becomes 0000, and 128
    // passes unchanged.
    session.setLevel(Level::RfPower, 300);
    session.setLevel(Level::AfGain, -5);
    session.setLevel(Level::Squelch, 128);
    session.setFunction(RadioFunction::NoiseReduction, true);
    session.setFunction(RadioFunction::ManualNotch2, false);
    session.setPreamp(2);
    session.setDialLock(true);
    session.setDialLock(false);
    session.setTransmit(true);
    session.setTransmit(false);
    // Thirteen calls give thirteen commands in call order, so no action is merged or dropped.
    EXPECT_EQ(port.commands(),
              (std::vector<std::string>{"050050191400", "060301",
                                        "01030"
                                        "2",
                                        "140A0255", "14010000", "14030128", "164001", "165100", "160202",
                                        "165001", "165000", "1C0001", "1C0000"}));
}

TEST_F(RadioSessionTest, PanelSelectionsAndTheTuneBecomeCatalogueCommands) {
    // Ten choices give ten commands, and some are a bare command code with no data.
    for (const VfoChoice choice : {VfoChoice::VfoA, VfoChoice::VfoB, VfoChoice::Main, VfoChoice::Sub,
                                   VfoChoice::VfoMode, VfoChoice::MemoryMode, VfoChoice::Exchange,
                                   VfoChoice::AToB, VfoChoice::MainEqualsSub, VfoChoice::MemoryToVfo})
        session.selectVfo(choice);
    session.selectBank(2);
    session.selectMemory(7);
    for (const CallChannel call :
         {CallChannel::Ic7000First, CallChannel::Ic7000Second, CallChannel::Ic746Pro})
        session.selectCallChannel(call);
    session.setScan(true);
    session.setScan(false);
    // Choosing the popup's query writes nothing. The level after it is sent under that query's
    // code, which gives 14060128 as the last entry.
    session.setSlideQuery(cmd::NrLevel);
    session.setSlideLevel(128);
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"0700", "0701", "07D0", "07D1", "07", "08", "07B0",
                                                         "07A0", "07B1", "0A", "08A002", "0807", "080106",
                                                         "080107", "080102", "0E23", "0E00", "14060128"}));

    // Clearing the writes lets the tune's six commands be checked on their own.
    port.writes.clear();
    // Starting the tune sets RF power to 127, switches the mode and keys the transmitter. Ending
    // it unkeys first, then restores the power from the kept bytes 01 28 and sets the given mode
    // 3.
    session.startTune(127);
    session.endTune(Bytes{0x01, 0x28}, 3);
    EXPECT_EQ(port.commands(),
              (std::vector<std::string>{"140A0127", "060202", "1C0001", "1C0000", "140A0128", "0603"}));
}

// The IC-746PRO has no dial lock and refuses "1650": the lock is neither shown nor obeyed.
TEST_F(RadioSessionTest, ALockTheRadioRefusedIsTakenBack) {
    // The echo of the lock command is followed by FA, which the session takes as a refusal, so
    // DialLocked is cleared. With FB below, the lock stands.
    port.answer("FE FE 70 00 16 50 01 FD FE FE 00 70 FA FD");
    session.setDialLock(true);
    EXPECT_FALSE(session.status().DialLocked);
    port.answer("FE FE 70 00 16 50 01 FD FE FE 00 70 FB FD");
    session.setDialLock(true);
    EXPECT_TRUE(session.status().DialLocked);
}

// What the panel shows at once is in the status before the radio confirms it; the next reply
// puts it right.
TEST_F(RadioSessionTest, SwitchesArePublishedAtOnceAndTheNextReplyCorrectsThem) {
    // Records each published change as its field and whether it came from the radio.
    struct Log : StatusListener {
        std::vector<std::pair<StatusField, bool>> seen;
        void statusChanged(const RadioStatus&, const StatusChange& c) override {
            seen.push_back({c.field, c.fromRadio});
        }
    } log;
    session.statusHub().subscribe(log);
    session.setFunction(RadioFunction::NoiseBlanker, true);
    EXPECT_EQ(session.status().function(RadioFunction::NoiseBlanker), true);

    // The radio refused: its next report says off.
    port.answer("FE FE 70 00 16 22 FD FE FE 00 70 16 22 00 FD");
    // Sends the noise-blanker query on the inner side so that the queued answer is read. Its data
    // 00 overrule the value published at once, and the log shows the local change (fromRadio
    // false) before the radio's.
    CoreOf(session).Send(cmd::NoiseBlanker);
    EXPECT_EQ(session.status().function(RadioFunction::NoiseBlanker), false);
    EXPECT_EQ(log.seen, (std::vector<std::pair<StatusField, bool>>{{StatusField::Function, false},
                                                                   {StatusField::Function, true}}));
}

TEST_F(RadioSessionTest, PollingAndTheLinksEventsReachTheirListener) {
    session.startPolling();
    EXPECT_TRUE(session.pollingActive());
    // The first tick writes the 04 query.
    session.onTimer1Tick();
    EXPECT_EQ(port.commands(), std::vector<std::string>{"04"});
    // No answers are queued, so each transaction goes unanswered. radioSilent is reported once in
    // all, after the fourth.
    for (int i = 0; i < 3; ++i) session.onTimer1Tick();  // four silent transactions in all
    EXPECT_EQ(events.calls, std::vector<std::string>{"radioSilent"});

    // With the link marked halted, the next tick ends polling and reports it.
    CoreOf(session).linkState().LinkHalted = true;
    session.onTimer1Tick();
    EXPECT_FALSE(session.pollingActive());
    EXPECT_EQ(events.calls.back(), "pollingHalted");

    // A failed open passes the port's reason to the listener, quoted.
    port.openSucceeds = false;
    port.failureReason = "permission denied";
    CoreOf(session).OpenRadioPort();
    EXPECT_EQ(events.calls.back(), "portOpenFailed 'permission denied'");
}

}  // namespace
}  // namespace veldrin::test
