// The rigctld server's logic against a radio-like port and clients played by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "link/FrequencyData.h"
#include "platform/SettingsStore.h"
#include "rigctl/RigctlServer.h"
#include "rigctl/RigctlSetup.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FakeTimerFactory.h"
#include "unit/support/RigctlFakes.h"
#include "unit/support/SessionAccess.h"
#include "unit/support/StepRunner.h"

namespace veldrin::test {
namespace {

class RigctlServerTest : public ::testing::Test {
protected:
    RadioLikePort port;
    FakeTimer timer1;
    FakeTimerFactory timers;
    FakeTcpListener listener;
    Options options;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(100)};
    // The two sides of the session, each taking its work when the test lets it.
    StepRunner* runner = nullptr;
    RadioSession session{port, [this] {
                             auto stepped = std::make_unique<StepRunner>();
                             runner = stepped.get();
                             return stepped;
                         }()};
    std::unique_ptr<RigctlServer> server;

    void SetUp() override {
        session.openPort();
        session.startPolling();
        runner->settle();
        server = std::make_unique<RigctlServer>(
            RigctlServer::Parts{session, options, listener, timers, "VELDRIN 9"}, [this] { return now; });
        std::string error;
        ASSERT_TRUE(server->start({}, error)) << error;
        // The radio at 7 074 000 Hz, USB with filter 2, S-meter 120 (S9), RF power 128.
        port.data["03"] = FrequencyData(7'074'000);
        port.data["04"] = "0102";
        port.data["1502"] = "0120";
        port.data["140A"] = "0128";
        port.data["1C00"] = "00";
        port.data["0F"] = "00";
    }

    // The polling cycle's queries of what a client asks for, answered as the radio would.
    void pollAll() {
        for (const StatusField field : {StatusField::Frequency, StatusField::Mode, StatusField::Smeter,
                                        StatusField::Level, StatusField::Transmit})
            session.refresh(field, field == StatusField::Level ? static_cast<int>(Level::RfPower) : 0);
        runner->settle();
    }
    // The session takes what waits for it and its answers reach the clients.
    void settle() { runner->settle(); }
    // A poll between, as the session thread would take one.
    void poll() {
        runner->tick();
        runner->settle();
    }
    // The session's side changes the link's state, as the link would.
    void linkBecomes(std::function<void(LinkState&)> change) {
        RadioSessionTestAccess::onSessionSide(session,
                                              [change](SessionCore& core) { change(core.linkState()); });
        settle();
    }
    std::size_t written() const { return port.commands.size(); }
};

TEST_F(RigctlServerTest, FreshStatusIsAnsweredWithoutTheRadio) {
    pollAll();
    const std::size_t before = written();
    const TcpClientId client = listener.connect();
    listener.say(client, "f\nm\nl STRENGTH\nl RFPOWER\nt\n+f\n;m\n\\get_powerstat\n\\chk_vfo\n");
    EXPECT_EQ(listener.take(client),
              "7074000\nUSB\n2400\n0\n0.501961\n0\n"
              "get_freq:\nFrequency: 7074000\nRPRT 0\n"
              "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n"
              "1\n0\n");
    EXPECT_EQ(written(), before) << "nothing may go to the radio for a fresh value";
}

TEST_F(RigctlServerTest, StaleOrUnpolledValuesAreAskedOfTheRadioBetweenPolls) {
    pollAll();
    now += std::chrono::seconds(3);  // the last poll is old now
    port.data["03"] = FrequencyData(14'195'000);
    const TcpClientId client = listener.connect();
    listener.say(client, "f\n\\chk_vfo\n");
    EXPECT_EQ(listener.take(client), "") << "the answer waits for the link; the next request waits behind it";
    ASSERT_EQ(runner->waiting(), 1u);
    settle();
    EXPECT_EQ(port.commands.back(), "03");
    EXPECT_EQ(listener.take(client), "14195000\n0\n");

    // With polling stopped (a slider drag, say) nothing counts as fresh.
    pollAll();
    session.stopPolling();
    listener.say(client, "m\n");
    settle();
    EXPECT_EQ(port.commands.back(), "04");
    EXPECT_EQ(listener.take(client), "USB\n2400\n");
}

// A client's transmit off goes ahead of every request waiting for the radio, and a transmit on
// still waiting when it comes is dropped: the radio never ends up keyed.
TEST_F(RigctlServerTest, TransmitOffIsTheNextTransactionAheadOfEveryQueuedRequest) {
    std::vector<TcpClientId> flooders;
    for (int i = 0; i < 50; ++i) {
        flooders.push_back(listener.connect());
        listener.say(flooders.back(), "F " + std::to_string(7'000'000 + i * 100) + "\n");
    }
    const TcpClientId keyer = listener.connect();
    listener.say(keyer, "T 1\n");
    const TcpClientId operatorClient = listener.connect();
    listener.say(operatorClient, "T 0\n");
    ASSERT_EQ(runner->waiting(), 52u);
    const std::size_t before = written();
    runner->step();
    ASSERT_EQ(written(), before + 1);
    EXPECT_EQ(port.commands.back(), "1C0000") << "transmit off is the next transaction";
    settle();
    EXPECT_EQ(listener.take(operatorClient), "RPRT 0\n");
    EXPECT_EQ(std::count(port.commands.begin() + static_cast<long>(before), port.commands.end(), "1C0001"), 0)
        << "the transmit on that waited was dropped";
    EXPECT_EQ(listener.take(keyer), "RPRT -9\n");
    for (TcpClientId client : flooders) EXPECT_EQ(listener.take(client), "RPRT 0\n");
}

// A client that keyed the transmitter and goes away, however it goes, leaves the radio unkeyed:
// transmit off goes out as the next transaction, and a transmit on of it still waiting is dropped.
TEST_F(RigctlServerTest, AClientThatKeyedAndGoesAwayUnkeysTheRadio) {
    auto sentSince = [this](std::size_t from, const std::string& command) {
        return std::count(port.commands.begin() + static_cast<long>(from), port.commands.end(), command);
    };
    const TcpClientId keyer = listener.connect();
    listener.say(keyer, "T 1\n");
    settle();
    EXPECT_EQ(listener.take(keyer), "RPRT 0\n");
    EXPECT_EQ(port.commands.back(), "1C0001");
    listener.say(keyer, "\\chk_vfo\n");
    listener.hangUp(keyer);
    ASSERT_TRUE(runner->step());
    EXPECT_EQ(port.commands.back(), "1C0000") << "the very next transaction";
    settle();

    // One that unkeyed itself before it went: nothing more is sent.
    const TcpClientId tidy = listener.connect();
    listener.say(tidy, "T 1\n");
    settle();
    listener.say(tidy, "T 0\n");
    settle();
    std::size_t before = written();
    listener.hangUp(tidy);
    settle();
    EXPECT_EQ(written(), before);

    // One whose transmit on still waits for the radio when it goes: the radio is never keyed.
    const TcpClientId hasty = listener.connect();
    listener.say(hasty, "T 1\n");
    before = written();
    listener.hangUp(hasty);
    settle();
    EXPECT_EQ(sentSince(before, "1C0001"), 0);
    EXPECT_EQ(sentSince(before, "1C0000"), 1);

    // One cut off for sending far ahead of its answers, and one still keyed when the server stops.
    const TcpClientId greedy = listener.connect();
    listener.say(greedy, "T 1\n");
    settle();
    before = written();
    for (int i = 0; i < 20000 && listener.open(greedy); ++i) listener.say(greedy, "F 7074000\n");
    ASSERT_FALSE(listener.open(greedy));
    settle();
    EXPECT_EQ(sentSince(before, "1C0000"), 1);
    const TcpClientId last = listener.connect();
    listener.say(last, "T 2\n");
    settle();
    before = written();
    server->stop();
    settle();
    EXPECT_EQ(sentSince(before, "1C0000"), 1);
}

TEST_F(RigctlServerTest, AConnectionBeyondTheLimitIsRefused) {
    std::vector<TcpClientId> clients;
    for (std::size_t i = 0; i < RigctlServer::MaxClients; ++i) clients.push_back(listener.connect());
    EXPECT_EQ(server->clientCount(), RigctlServer::MaxClients);
    const TcpClientId extra = listener.connect();
    EXPECT_FALSE(listener.open(extra));
    EXPECT_EQ(server->clientCount(), RigctlServer::MaxClients);
    listener.hangUp(clients.front());
    const TcpClientId next = listener.connect();
    EXPECT_TRUE(listener.open(next)) << "a place came free";
}

TEST_F(RigctlServerTest, SetCommandsGoOutAsCatalogueCommandsAndReportTheRadiosAnswer) {
    struct Case {
        const char* request;
        const char* command;  // written to the radio; empty: nothing
        const char* answer;
    };
    const Case cases[] = {
        {"F 14195000\n", "050050191400", "RPRT 0\n"},
        {"\\set_freq 7074000.000000\n", "050040070700", "RPRT 0\n"},
        {"M CW 500\n", "060302", "RPRT 0\n"},
        {"M USB 0\n", "060102", "RPRT 0\n"},
        {"M LSB 3000\n", "060001", "RPRT 0\n"},
        {"M FM 7000\n", "060503", "RPRT 0\n"},
        {"T 1\n", "1C0001", "RPRT 0\n"},
        {"\\set_ptt 0\n", "1C0000", "RPRT 0\n"},
        {"V VFOB\n", "0701", "RPRT 0\n"},
        {"V MEM\n", "08", "RPRT 0\n"},
        {"S 1 VFOB\n", "0F01", "RPRT 0\n"},
        {"+T 0\n", "1C0000", "set_ptt: 0\nRPRT 0\n"},
        {"F -5\n", "", "RPRT -1\n"},
        {"F 12345678901\n", "", "RPRT -1\n"},
        {"F abc\n", "", "RPRT -1\n"},
        {"F 7074000,5\n", "", "RPRT -1\n"},  // a decimal comma, whatever the locale
        {"F 1e7\n", "", "RPRT -1\n"},
        {"F 0x6BF0A0\n", "", "RPRT -1\n"},
        {"F 0x10\n", "", "RPRT -1\n"},
        {"F inf\n", "", "RPRT -1\n"},
        {"F nan\n", "", "RPRT -1\n"},
        {"F 14074000.5x\n", "", "RPRT -1\n"},
        {"F 1E7\n", "", "RPRT -1\n"},
        {"F 99999999999999999999999999999999999999\n", "", "RPRT -1\n"},
        {"M USB 2400x\n", "", "RPRT -1\n"},
        {"M USB 99999999999999999999\n", "", "RPRT -1\n"},
        {"S 2 VFOB\n", "", "RPRT -1\n"},
        {"M PKTUSB 0\n", "", "RPRT -1\n"},
        {"T 7\n", "", "RPRT -1\n"},
        {"V VFOC\n", "", "RPRT -1\n"},
    };
    const TcpClientId client = listener.connect();
    for (const Case& c : cases) {
        const std::size_t before = written();
        poll();  // a poll between, as the session thread would take one
        const std::size_t afterPoll = written();
        listener.say(client, c.request);
        settle();
        EXPECT_EQ(listener.take(client), c.answer) << c.request;
        if (*c.command) {
            ASSERT_EQ(written(), afterPoll + 1) << c.request;
            EXPECT_EQ(port.commands.back(), c.command) << c.request;
        } else {
            EXPECT_EQ(written(), afterPoll) << c.request;
            (void)before;
        }
    }
    listener.say(client, "v\n");
    EXPECT_EQ(listener.take(client), "MEM\n") << "the last choice, which the radio does not report";
}

TEST_F(RigctlServerTest, RefusedSilentAndReadBackAnswers) {
    const TcpClientId client = listener.connect();
    port.refuseAll = true;
    listener.say(client, "F 14195000\n");
    settle();
    EXPECT_EQ(listener.take(client), "RPRT -9\n");
    port.refuseAll = false;

    port.silent = true;
    poll();
    listener.say(client, "T 1\n");
    settle();
    EXPECT_EQ(listener.take(client), "RPRT -5\n");
    port.silent = false;

    // Split comes from the radio each time; on, it sends on VFO B.
    port.data["0F"] = "01";
    poll();
    listener.say(client, "s\n");
    settle();
    EXPECT_EQ(port.commands.back(), "0F");
    EXPECT_EQ(listener.take(client), "1\nVFOB\n");

    // After "T 1" the transmit state is asked of the radio, not taken from the last poll.
    pollAll();
    poll();
    listener.say(client, "T 1\n");
    settle();
    port.data["1C00"] = "01";
    poll();
    listener.say(client, "t\n");
    settle();
    EXPECT_EQ(listener.take(client), "RPRT 0\n1\n");
}

TEST_F(RigctlServerTest, ADownLinkAnswersWithErrorsNeverStaleValuesAndATransferSharesTheRadio) {
    pollAll();
    const std::size_t before = written();
    const TcpClientId client = listener.connect();

    linkBecomes([](LinkState& l) { l.RadioPresent = false; });
    listener.say(client, "f\nm\nl STRENGTH\n+t\n\\get_powerstat\n");
    EXPECT_EQ(listener.take(client), "RPRT -6\nRPRT -6\nRPRT -6\nget_ptt:\nRPRT -6\nRPRT -6\n");
    linkBecomes([](LinkState& l) { l.RadioPresent = true; });
    EXPECT_EQ(written(), before) << "nothing went to a radio that is not there";

    // During a memory transfer the radio stays in reach: a fresh value is told at once, the rest
    // goes to the radio between two channels. Only what would change channels being written waits
    // as "busy".
    now += std::chrono::seconds(3);
    const std::size_t beforeTransfer = written();
    session.writeMemories(IC7000, {{{1, 1}, {0x12}}, {{1, 2}, {0x34}}, {{1, 3}, {0x56}}}, 1, nullptr, {});
    listener.say(client, "f\nF 7000000\nV MEM\n");
    settle();
    EXPECT_EQ(listener.take(client), "7074000\nRPRT 0\nRPRT -14\n");
    std::vector<std::string> during(port.commands.begin() + static_cast<std::ptrdiff_t>(beforeTransfer),
                                    port.commands.end());
    EXPECT_EQ(during, (std::vector<std::string>{"03", "1A0001000112", "050000000700", "1A0001000234",
                                                "1A0001000356"}))
        << "the stale frequency asked between two channels, then the set; no memory mode";

    // The protocol's own commands need no radio.
    linkBecomes([](LinkState& l) { l.LinkHalted = true; });
    listener.say(client, "\\chk_vfo\n\\dump_state\n");
    EXPECT_EQ(listener.take(client).substr(0, 9), "0\n1\n3060\n");
}

TEST_F(RigctlServerTest, BadInputIsAnsweredOrCutOffWithoutDisturbingOthers) {
    pollAll();
    const TcpClientId good = listener.connect();
    const TcpClientId bad = listener.connect();

    // Unknown commands, missing arguments, an overlong line: errors, and the line after is served.
    listener.say(bad, "zzz f m\nF\nl AF\n" + std::string(2000, 'x') + "\n\\chk_vfo\n");
    EXPECT_EQ(listener.take(bad), "RPRT -11\nRPRT -1\nRPRT -11\nRPRT -1\n0\n");
    // Binary bytes with no line end, on and on: thrown away as they come, one error when the line
    // finally ends.
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        const char c = static_cast<char>(i % 256);
        binary += c == '\n' || c == '\r' ? '\x01' : c;
    }
    for (int i = 0; i < 64; ++i) listener.say(bad, binary);
    listener.say(bad, "\n\\chk_vfo\n");
    EXPECT_EQ(listener.take(bad), "RPRT -1\n0\n");

    // Requests sent far ahead of their answers while they wait for the radio: cut off.
    now += std::chrono::seconds(5);
    const TcpClientId greedy = listener.connect();
    for (int i = 0; i < 20000 && listener.open(greedy); ++i) listener.say(greedy, "f\n");
    EXPECT_FALSE(listener.open(greedy));
    pollAll();

    // A client that never reads is cut off once its answers pile up.
    const TcpClientId deaf = listener.connect();
    listener.peers[deaf].reads = false;
    for (int i = 0; i < 200 && listener.open(deaf); ++i) listener.say(deaf, "\\dump_state\n");
    EXPECT_FALSE(listener.open(deaf));
    EXPECT_LE(listener.peers[deaf].unsent, RigctlServer::MaxUnsent + 8 * 1024);

    listener.say(good, "f\n");
    EXPECT_EQ(listener.take(good), "7074000\n");
    EXPECT_EQ(server->clientCount(), 2u) << "the good one and the one that sent binary";
}

TEST_F(RigctlServerTest, QuitClosesAfterItsAnswerAndAGoneClientsRequestIsDropped) {
    const TcpClientId client = listener.connect();
    listener.say(client, "q\nf\n");
    EXPECT_EQ(listener.take(client), "RPRT 0\n");
    EXPECT_TRUE(listener.peers[client].finished);

    now += std::chrono::seconds(5);
    const TcpClientId gone = listener.connect();
    listener.say(gone, "f\n");
    listener.hangUp(gone);
    settle();
    EXPECT_TRUE(listener.take(gone).empty()) << "nobody is left to hear the answer";
}

TEST_F(RigctlServerTest, DumpStateFollowsTheModel) {
    const TcpClientId client = listener.connect();
    listener.say(client, "\\dump_state\n");
    const std::string ic7000 = listener.take(client);
    EXPECT_EQ(ic7000.substr(0, 9), "1\n3060\n0\n");
    EXPECT_NE(ic7000.find("\n0xc 2400\n0xc 1800\n0xc 3000\n"), std::string::npos);
    EXPECT_NE(ic7000.find("\n0x40 280000\n0 0\n"), std::string::npos);
    EXPECT_NE(ic7000.find("\n0x0\n0x0\n0x40001000\n0x0\n0x0\n0x0\n"), std::string::npos)
        << "levels read: RFPOWER and STRENGTH; nothing set";
    EXPECT_NE(ic7000.find("\nrig_model=3060\nrigctld_version=VELDRIN 9\ndone\n"), std::string::npos);
    EXPECT_EQ(ic7000.substr(ic7000.size() - 5), "done\n");

    options.RadioModel = "IC-756PROIII";
    listener.say(client, "\\dump_state\n");
    const std::string ic756 = listener.take(client);
    EXPECT_EQ(ic756.substr(0, 9), "1\n3057\n0\n");
    EXPECT_EQ(ic756.find("0x40 280000"), std::string::npos) << "no WFM";
    listener.say(client, "V VFOB\n");
    settle();
    EXPECT_EQ(port.commands.back(), "07D1") << "VFO B is the SUB receiver there";
}

// --- the setup box ---

class RigctlSetupTest : public RigctlServerTest {
protected:
    MemorySettings store;
    ProgramSettings settings{store};
    RecordingRigctlSetupView view;

    RigctlSetup make(RigctlRunChoice run = {}) {
        server->stop();
        return RigctlSetup({*server, settings, view}, std::move(run));
    }
};

TEST_F(RigctlSetupTest, OffByDefaultOnBySettingOrForOneRun) {
    RigctlSetup off = make();
    off.start();
    EXPECT_FALSE(listener.listening());
    EXPECT_EQ(view.state, "Off");
    EXPECT_EQ(view.port, "4532");

    RigctlSetup forRun = make({true, 4600, std::nullopt});
    forRun.start();
    EXPECT_TRUE(listener.listening());
    EXPECT_EQ(listener.address, "127.0.0.1");
    EXPECT_EQ(listener.port, 4600);
    EXPECT_FALSE(view.enabled) << "the stored setting is shown, not the run's";
    EXPECT_FALSE(store.stored("Rigctld")) << "nothing stored for a run";

    store.set("Rigctld", "1");
    store.set("RigctldPort", "4533");
    RigctlSetup stored = make({false, std::nullopt, std::string("0.0.0.0")});
    stored.start();
    EXPECT_EQ(listener.port, 4533);
    EXPECT_EQ(listener.address, "0.0.0.0");
    EXPECT_TRUE(view.enabled);
    EXPECT_EQ(view.state, "Listening on 0.0.0.0:4533");
}

TEST_F(RigctlSetupTest, TheBoxStoresAndActsAtOnce) {
    RigctlSetup setup = make();
    setup.start();
    setup.onEnableClicked(true);
    EXPECT_EQ(store.stored("Rigctld"), "1");
    EXPECT_EQ(listener.port, 4532);

    setup.onPortEdited("45x33");
    EXPECT_EQ(view.port, "4533");
    EXPECT_EQ(store.stored("RigctldPort"), "4533");
    EXPECT_EQ(listener.port, 4532) << "moves only when the operator is done";
    setup.onPortFinished();
    EXPECT_EQ(listener.port, 4533);

    setup.onPortEdited("99999");
    setup.onPortFinished();
    EXPECT_EQ(view.port, "4532") << "a port outside 1..65535 falls back to the default";
    EXPECT_EQ(store.stored("RigctldPort"), "4532");

    listener.refusal = "The address is already in use";
    setup.onPortEdited("4534");
    setup.onPortFinished();
    EXPECT_EQ(view.state, "Cannot listen on 127.0.0.1:4534: The address is already in use");
    EXPECT_EQ(setup.listenProblem(), view.state) << "for standard error";
    listener.refusal.clear();

    setup.onEnableClicked(false);
    EXPECT_EQ(store.stored("Rigctld"), "0");
    EXPECT_FALSE(listener.listening());
    EXPECT_EQ(view.state, "Off");
    EXPECT_EQ(setup.listenProblem(), "");
}

TEST_F(RigctlSetupTest, AServerAskedForOnTheCommandLineThatCannotListenSaysWhy) {
    listener.refusal = "The address is already in use";
    RigctlSetup setup = make({true, 4600, std::nullopt});
    setup.start();
    EXPECT_EQ(setup.listenProblem(), "Cannot listen on 127.0.0.1:4600: The address is already in use");
    listener.refusal.clear();
    setup.onPortEdited("4601");
    setup.onPortFinished();
    EXPECT_EQ(setup.listenProblem(), "");
    EXPECT_EQ(view.state, "Listening on 127.0.0.1:4601");
}

}  // namespace
}  // namespace veldrin::test
