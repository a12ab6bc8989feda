// The flrig server's logic with the real XML-RPC reader and writer, against a radio-like port and
// clients played by the test, both sides of the session stepped by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "flrig/FlrigServer.h"
#include "flrig/FlrigSetup.h"
#include "link/FrequencyData.h"
#include "platform/XmlRpcWriter.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/FakeTimerFactory.h"
#include "unit/support/RigctlFakes.h"
#include "unit/support/SessionAccess.h"
#include "unit/support/StepRunner.h"
#include "xmlrpc/QtXmlRpcReader.h"

namespace veldrin::test {
namespace {

// A call as Hamlib's FLRig backend writes it, clientid and all.
std::string CallXml(const std::string& method, const std::vector<std::string>& params = {}) {
    // The body uses CRLF line ends, as in the header comment's client. A param is put inside
    // <value> as given: bare text there is an XML-RPC string, and a tagged param such as
    // <i4>1</i4> keeps its type.
    std::string xml = "<?xml version=\"1.0\"?>\r\n<?clientid=\"hamlib(4321)\"?>\r\n<methodCall><methodName>" +
                      method + "</methodName>\r\n";
    if (!params.empty()) {
        xml += "<params>";
        for (const std::string& param : params) xml += "<param><value>" + param + "</value></param>";
        xml += "</params>";
    }
    return xml + "</methodCall>\r\n";
}

// Content-length is counted from the body actually passed. Tests replace the default fields to
// send another content type, or to add Connection: close.
std::string Post(const std::string& body, const std::string& fields = "Content-type: text/xml\r\n") {
    return "POST /RPC2 HTTP/1.1\r\nUser-Agent: XMLRPC++ 0.8\r\nHost: 127.0.0.1:12345\r\n" + fields +
           "Content-length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A complete HTTP POST of one call. Several can be joined into one write to pipeline them.
std::string Request(const std::string& method, const std::vector<std::string>& params = {}) {
    return Post(CallXml(method, params));
}

// One HTTP answer as the client read it.
struct Answer {
    // 0 stays for an Answer that ask() gives back after a failure.
    int status = 0;
    std::string head;
    std::string body;
    bool fault = false;
    // For a fault, value holds faultString instead of the fault struct, so text() yields the
    // message.
    XmlRpcValue value;  // the value, or the fault's text as a string
    std::string signature() const { return fault ? "fault" : value.signature(); }
    // Any non-string gives a fixed marker, so a comparison fails with a readable value.
    std::string text() const {
        return value.type() == XmlRpcType::String ? value.asString() : "(not a string)";
    }
};

class FlrigServerTest : public ::testing::Test {
protected:
    RadioLikePort port;
    FakeTimerFactory timers;
    FakeTcpListener listener;
    Options options;
    QtXmlRpcReader reader;
    // The server reads its clock through the lambda passed in SetUp, so tests move time only by
    // changing now.
    std::chrono::steady_clock::time_point now{std::chrono::seconds(100)};
    // runner must be declared before session. Members are initialized in order, so if runner came
    // after session, its = nullptr would overwrite the pointer that session's lambda stores.
    StepRunner* runner = nullptr;
    RadioSession session{port, [this] {
                             // The session owns the StepRunner. The fixture keeps only a raw
                             // pointer to step, tick and settle the session's work by hand.
                             auto stepped = std::make_unique<StepRunner>();
                             runner = stepped.get();
                             return stepped;
                         }()};
    // Created in SetUp only once the session is polling, and destroyed before session because it
    // is declared after it.
    std::unique_ptr<FlrigServer> server;

    void SetUp() override {
        session.openPort();
        session.startPolling();
        // Settled before the server exists, so the port open and first poll are done and their
        // commands precede every test's count.
        runner->settle();
        server = std::make_unique<FlrigServer>(
            FlrigServer::Parts{session, options, listener, timers, reader, "VELDRIN 9"},
            [this] { return now; });
        std::string error;
        // The fake listener takes the address without a real socket. A false return ends the test,
        // with the reason in error.
        ASSERT_TRUE(server->start({"127.0.0.1", 12345}, error)) << error;
        // The radio at 7 074 000 Hz, USB with filter 2, S-meter 120 (S9), RF power 128, AF 128,
        // RF gain 255.
        port.data["03"] = FrequencyData(7'074'000);
        port.data["04"] = "0102";
        port.data["1502"] = "0120";
        port.data["140A"] = "0128";
        port.data["1401"] = "0128";
        port.data["1402"] = "0255";
        // The keys 1C00 and 0F are the prefixes that set_ptt and set_split write below (1C0001,
        // 0F01); both answer 00 here.
        port.data["1C00"] = "00";
        port.data["0F"] = "00";
    }

    // Refreshes every status field and the three levels, then settles, so each value was read at
    // the current now and counts as fresh.
    void pollAll() {
        for (const StatusField field :
             {StatusField::Frequency, StatusField::Mode, StatusField::Smeter, StatusField::Transmit})
            session.refresh(field);
        for (const Level level : {Level::RfPower, Level::AfGain, Level::RfGain})
            session.refresh(StatusField::Level, static_cast<int>(level));
        runner->settle();
    }
    void settle() { runner->settle(); }
    // One poll tick, as the session's timer would give, then all work it queued.
    void poll() {
        runner->tick();
        runner->settle();
    }
    // LinkState belongs to the session side, so the change runs there, then settles so the server
    // sees it.
    void linkBecomes(std::function<void(LinkState&)> change) {
        RadioSessionTestAccess::onSessionSide(session,
                                              [change](SessionCore& core) { change(core.linkState()); });
        settle();
    }
    // The count of commands sent so far; tests slice port.commands from a count taken earlier.
    std::size_t written() const { return port.commands.size(); }

    // The HTTP answers a client was sent since the last look.
    std::vector<Answer> answers(TcpClientId client) {
        std::string bytes = listener.take(client);
        std::vector<Answer> out;
        while (!bytes.empty()) {
            // The loop takes one answer at a time off the front, so pipelined answers come out in
            // order.
            const std::size_t end = bytes.find("\r\n\r\n");
            if (end == std::string::npos) {
                ADD_FAILURE() << "an answer without its header's end: " << bytes;
                break;
            }
            Answer answer;
            // end + 2 keeps the header's last CRLF, so a field can be searched with its "\r\n"
            // ending.
            answer.head = bytes.substr(0, end + 2);
            // The status code is the three characters after "HTTP/1.1 ", that is at offset 9.
            answer.status = std::stoi(answer.head.substr(9, 3));
            // The search is case-sensitive: the server must spell the field exactly
            // "Content-length: ", 16 characters, skipped below.
            const std::size_t length = answer.head.find("Content-length: ");
            if (length == std::string::npos) {
                ADD_FAILURE() << "no Content-length: " << answer.head;
                break;
            }
            const std::size_t size = std::stoul(answer.head.substr(length + 16));
            answer.body = bytes.substr(end + 4, size);
            bytes.erase(0, end + 4 + size);
            // Only a 200 carries an XML-RPC document. A refusal such as 405, 413 or 415 keeps just
            // its head and body.
            if (answer.status == 200) {
                const auto read = reader.readResponse(answer.body);
                if (const auto* response = std::get_if<XmlRpcResponse>(&read)) {
                    answer.fault = response->fault;
                    answer.value = response->fault ? *response->value.member("faultString") : response->value;
                } else {
                    ADD_FAILURE() << "unreadable answer: " << answer.body;
                }
            }
            out.push_back(std::move(answer));
        }
        return out;
    }
    // The one answer to one request, with the session's work done.
    Answer ask(TcpClientId client, const std::string& method, const std::vector<std::string>& params = {}) {
        // Says one request, settles the session, and demands exactly one answer. Otherwise it
        // records a failure and returns an empty Answer with status 0.
        listener.say(client, Request(method, params));
        settle();
        auto got = answers(client);
        if (got.size() != 1) {
            ADD_FAILURE() << method << ": " << got.size() << " answers";
            return {};
        }
        return got.front();
    }
};

TEST_F(FlrigServerTest, FreshStatusIsAnsweredWithFlrigsTypesWithoutTheRadio) {
    // now is not moved after the poll, so every value asked below is fresh.
    pollAll();
    const std::size_t before = written();
    const TcpClientId client = listener.connect();
    struct Case {
        const char* method;
        std::string written;  // the answer's value as the writer writes it
    };
    // Worked values: raw 128 on 0–255 is 128 × 100 / 255 = 50.2, answered 50, and RF gain 255
    // gives 100. Filter 2 of USB is the 2400 Hz width.
    const std::vector<Case> cases = {
        {"rig.get_vfo", "<value>7074000</value>"},
        {"rig.get_vfoA", "<value>7074000</value>"},
        {"rig.get_mode", "<value>USB</value>"},
        {"rig.get_modeA", "<value>USB</value>"},
        {"rig.get_bw", "<value><array><data><value>2400</value><value></value></data></array></value>"},
        {"rig.get_bwA", "<value><array><data><value>2400</value><value></value></data></array></value>"},
        {"rig.get_bws",
         "<value><array><data><value><array><data><value>Bandwidth</value><value>1800</value><value>2400</"
         "value>"
         "<value>3000</value></data></array></value></data></array></value>"},
        {"rig.get_sideband", "<value>U</value>"},
        {"rig.get_smeter", "<value>48</value>"},  // raw 120 on flrig's scale
        {"rig.get_ptt", "<value><i4>0</i4></value>"},
        {"rig.get_power", "<value><i4>50</i4></value>"},
        {"rig.get_volume", "<value><i4>50</i4></value>"},
        {"rig.get_rfgain", "<value><i4>100</i4></value>"},
        {"rig.get_maxpwr", "<value><i4>100</i4></value>"},
        {"rig.get_AB", "<value>A</value>"},
        {"rig.get_xcvr", "<value>IC-7000</value>"},
        {"main.get_version", "<value>VELDRIN 9</value>"},
        {"rig.get_modes",
         "<value><array><data><value>LSB</value><value>USB</value><value>AM</value><value>CW</value>"
         "<value>RTTY</value><value>FM</value><value>WFM</value><value>CW-R</value><value>RTTY-R</value>"
         "</data></array></value>"},
        {"rig.get_info", "<value>R:IC-7000\nT:R\nFA:7074000\nM:USB\nL:2400\nU:\nVol:50\nRfg:100\n</value>"},
    };
    // Every case must be a 200 without fault. The value is compared as the writer lays it out,
    // which checks its XML-RPC type as well as its text.
    for (const Case& c : cases) {
        const Answer answer = ask(client, c.method);
        EXPECT_EQ(answer.status, 200) << c.method;
        EXPECT_FALSE(answer.fault) << c.method << ": " << answer.text();
        EXPECT_EQ(writeXmlRpcValue(answer.value), c.written) << c.method;
    }
    // No command may be sent, since every value was just polled.
    EXPECT_EQ(written(), before) << "nothing may go to the radio for a fresh value";
    // The answer is laid out as flrig lays out its own, which Hamlib reads without a parser.
    listener.say(client, Request("rig.get_vfo"));
    const std::string raw = listener.take(client);
    // 117 is the exact byte count of the body that follows, with its CRLFs and the tab before
    // <value>.
    EXPECT_NE(raw.find("\r\nContent-Type: text/xml\r\nContent-length: 117\r\n\r\n<?xml version=\"1.0\"?>\r\n"
                       "<methodResponse><params><param>\r\n\t<value>7074000</value>\r\n</param></params>"
                       "</methodResponse>\r\n"),
              std::string::npos)
        << raw;
}

TEST_F(FlrigServerTest, StaleValuesAreAskedOfTheRadioBetweenPollsAndTheNextCallWaitsBehind) {
    pollAll();
    // Three seconds after the poll, the values no longer count as fresh. The radio's frequency
    // changes so a fresh read can be told from the stored one.
    now += std::chrono::seconds(3);
    port.data["03"] = FrequencyData(14'195'000);
    const TcpClientId client = listener.connect();
    // get_xcvr needs no radio, yet it must wait behind the get_vfo ahead of it on the same
    // connection.
    listener.say(client, Request("rig.get_vfo") + Request("rig.get_xcvr"));
    EXPECT_TRUE(listener.take(client).empty()) << "the answer waits for the link; the next call behind it";
    // Before settling, only the get_vfo's radio question waits on the runner, and no answer has
    // been sent.
    ASSERT_EQ(runner->waiting(), 1u);
    settle();
    // The stale frequency was asked of the radio with "03", and its new value is what the client
    // gets.
    EXPECT_EQ(port.commands.back(), "03");
    const auto got = answers(client);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text(), "14195000");
    EXPECT_EQ(got[1].text(), "IC-7000");

    // With polling stopped (a slider drag, say) nothing counts as fresh.
    pollAll();
    // With polling stopped, even a value just polled is asked again: mode with "04".
    session.stopPolling();
    EXPECT_EQ(ask(client, "rig.get_mode").text(), "USB");
    EXPECT_EQ(port.commands.back(), "04");
}

TEST_F(FlrigServerTest, SettingsGoOutAsCatalogueCommandsAndAnswerAsFlrigDoes) {
    struct Case {
        const char* method;
        std::vector<std::string> params;
        std::vector<std::string> commands;  // written to the radio, in order
        std::string answer;                 // the value written, as in flrig's answers
    };
    // A setting's answer: an empty string, or i4 1 for the methods marked one.
    const std::string empty = "<value></value>";
    const std::string one = "<value><i4>1</i4></value>";
    // The worked numbers follow. 7074000.4 sends the same command as 7074000. set_mode keeps the
    // filter 02 read from the radio. set_bw and set_bandwidth read the mode first ("04"), then
    // write it with the chosen filter; 2300 Hz lands on filter 02, the 2400 Hz width. Levels go
    // from percent to 0–255: 50 gives 127.5, sent 0128; 30 gives 76.5, sent 0077; 80 gives 204.
    const std::vector<Case> cases = {
        {"rig.set_vfo", {"<double>14195000.000000</double>"}, {"050050191400"}, empty},  // fldigi
        {"rig.set_vfoA", {"<double>7074000</double>"}, {"050040070700"}, empty},         // Hamlib
        {"main.set_frequency", {"<int>7074000</int>"}, {"050040070700"}, empty},         // Python
        {"rig.set_frequency", {"<double>7074000.4</double>"}, {"050040070700"}, one},
        {"rig.set_verify_frequency", {"<double>7074000</double>"}, {"050040070700"}, one},
        {"rig.set_mode", {"CW"}, {"060302"}, one},  // the filter stays
        {"rig.set_modeA", {"<string>LSB</string>"}, {"060002"}, one},
        {"rig.set_verify_mode", {"USB"}, {"060102"}, "<value><boolean>1</boolean></value>"},
        {"rig.set_bw", {"<i4>0</i4>"}, {"04", "060103"}, empty},  // the narrowest of get_bws' widths
        {"rig.set_bw", {"<i4>2</i4>"}, {"04", "060101"}, empty},
        {"rig.set_bandwidth", {"<int>2300</int>"}, {"04", "060102"}, empty},
        {"rig.set_ptt", {"<i4>1</i4>"}, {"1C0001"}, empty},
        {"rig.set_ptt", {"<i4>0</i4>"}, {"1C0000"}, empty},
        {"rig.set_ptt", {"<boolean>1</boolean>"}, {"1C0001"}, empty},
        {"rig.set_ptt", {"<i4>0</i4>"}, {"1C0000"}, empty},
        {"rig.set_split", {"<i4>1</i4>"}, {"0F01"}, empty},
        {"rig.set_split", {"<i4>0</i4>"}, {"0F00"}, empty},
        {"rig.set_power", {"<i4>50</i4>"}, {"140A0128"}, empty},
        {"rig.set_volume", {"<i4>30</i4>"}, {"14010077"}, empty},
        {"rig.set_rfgain", {"<i4>80</i4>"}, {"14020204"}, empty},
        {"rig.set_AB", {"B"}, {"0701"}, empty},
        {"rig.set_AB", {"A"}, {"0700"}, empty},
    };
    const TcpClientId client = listener.connect();
    for (const Case& c : cases) {
        // A poll between calls keeps each setter's commands apart from the previous case's.
        poll();  // a poll between, as the session thread would take one
        const std::size_t before = written();
        const Answer answer = ask(client, c.method, c.params);
        EXPECT_FALSE(answer.fault) << c.method << ": " << answer.text();
        EXPECT_EQ(writeXmlRpcValue(answer.value), c.answer) << c.method;
        // Only the commands written for this case, in their order.
        const std::vector<std::string> sent(port.commands.begin() + static_cast<long>(before),
                                            port.commands.end());
        EXPECT_EQ(sent, c.commands) << c.method;
    }
}

// Every case below is refused before any command is sent, with a fault whose text starts with the
// method name.
TEST_F(FlrigServerTest, NumbersAndNamesOutsideWhatIsTakenAreFaultsAndNothingIsSent) {
    struct Case {
        const char* method;
        std::vector<std::string> params;
    };
    const std::vector<Case> cases = {
        {"rig.set_vfo", {}},
        {"rig.set_vfo", {"fourteen"}},  // flrig too: "type error"
        {"rig.set_vfo", {"<string>7074000</string>"}},
        {"rig.set_vfo", {"<double>0</double>"}},
        {"rig.set_vfo", {"<double>-7074000</double>"}},
        {"rig.set_vfo", {"<double>10000000000</double>"}},
        {"rig.set_vfo", {"<double>7074000</double>", "<double>7074000</double>"}},
        {"rig.set_vfo", {"<double>-5</double>"}},
        {"rig.set_frequency", {}},  // flrig answers 1 and does nothing
        {"rig.set_ptt", {"<i4>2</i4>"}},
        {"rig.set_ptt", {"<double>1</double>"}},
        {"rig.set_ptt", {"1"}},
        {"rig.set_split", {"<i4>-1</i4>"}},
        {"rig.set_mode", {"PKTUSB"}},
        {"rig.set_mode", {"<i4>1</i4>"}},
        {"rig.set_bw", {"<i4>3</i4>"}},
        {"rig.set_bw", {"<i4>-1</i4>"}},
        {"rig.set_bandwidth", {"<i4>0</i4>"}},
        {"rig.set_power", {"<i4>101</i4>"}},
        {"rig.set_volume", {"<i4>-1</i4>"}},
        {"rig.set_rfgain", {"<double>50</double>"}},
        {"rig.set_AB", {"C"}},
        {"rig.set_AB", {}},
        {"system.methodHelp", {"rig.no_such_method"}},
    };
    const TcpClientId client = listener.connect();
    const std::size_t before = written();
    for (const Case& c : cases) {
        const Answer answer = ask(client, c.method, c.params);
        EXPECT_TRUE(answer.fault) << c.method << " " << (c.params.empty() ? "" : c.params[0]);
        // A prefix test: the fault text starts with the method name and ": ".
        EXPECT_EQ(answer.text().rfind(std::string(c.method) + ": ", 0), 0u) << answer.text();
    }
    // Numbers other than decimal point notation are no XML-RPC doubles: the call is refused whole.
    const std::vector<Case> unreadable = {
        {"rig.set_vfo", {"<double>1e7</double>"}},
        {"rig.set_vfo", {"<double>0x10</double>"}},
        {"rig.set_vfo", {"<double>inf</double>"}},
        {"rig.set_vfo", {"<double>14074000.5x</double>"}},
        {"rig.set_vfoA", {"<double>7074000,5</double>"}},
        {"rig.set_frequency", {"<double>7.074e6</double>"}},
        {"main.set_frequency", {"<double>0x6BF0A0</double>"}},
    };
    for (const Case& c : unreadable) {
        // A double that is not in plain decimal notation makes the reader refuse the whole
        // document, so the fault text starts with "not an XML-RPC call: " and not with the method.
        const Answer answer = ask(client, c.method, c.params);
        EXPECT_TRUE(answer.fault) << c.method << " " << c.params[0];
        EXPECT_EQ(answer.text().rfind("not an XML-RPC call: ", 0), 0u) << answer.text();
    }
    // No case wrote anything to the radio.
    EXPECT_EQ(written(), before);
    // WFM is the IC-7000's alone.
    options.RadioModel = "IC-746PRO";
    EXPECT_TRUE(ask(client, "rig.set_mode", {"WFM"}).fault);
    EXPECT_EQ(writeXmlRpcValue(ask(client, "rig.get_modes").value).find("WFM"), std::string::npos);
}

// Each refusal still gets a 200 with a fault whose text is shown in full, and the connection stays
// open.
TEST_F(FlrigServerTest, RefusedAndUnknownMethodsAreFaultsNeverSilence) {
    const TcpClientId client = listener.connect();
    const std::size_t before = written();
    struct Case {
        const char* method;
        std::vector<std::string> params;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"rig.cat_string",
         {"FEFE70E003FD"},
         "rig.cat_string: refused: VELDRIN sends no raw CAT commands from the network"},
        {"rig.cat_priority",
         {"FEFE70E003FD"},
         "rig.cat_priority: refused: VELDRIN sends no raw CAT commands from the network"},
        {"rig.shutdown", {}, "rig.shutdown: refused: VELDRIN is not shut down from the network"},
        {"rig.cwio_get_wpm",
         {},
         "rig.cwio_get_wpm: refused: VELDRIN does not key CW or FSK for other programs"},
        {"rig.cwio_text",
         {"CQ"},
         "rig.cwio_text: refused: VELDRIN does not key CW or FSK for other programs"},
        {"rig.fskio_text",
         {"RYRY"},
         "rig.fskio_text: refused: VELDRIN does not key CW or FSK for other programs"},
        // Hamlib asks for this one at every open: the fault tells it there is no separate width.
        {"rig.set_bwA", {}, "rig.set_bwA: unknown method name"},
        {"rig.no_such_method", {}, "rig.no_such_method: unknown method name"},
    };
    for (const Case& c : cases) {
        const Answer answer = ask(client, c.method, c.params);
        EXPECT_EQ(answer.status, 200) << c.method;
        EXPECT_TRUE(answer.fault) << c.method;
        EXPECT_EQ(answer.text(), c.fault);
    }
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(listener.open(client));
}

// Only the VFO in use is served. B-side calls fault until set_AB selects B. After that, get_vfoA
// faults and get_vfoB reads the radio anew, giving its new frequency rather than A's stored one.
TEST_F(FlrigServerTest, OnlyTheVfoInUseIsServed) {
    pollAll();
    const TcpClientId client = listener.connect();
    EXPECT_TRUE(ask(client, "rig.get_vfoB").fault);
    EXPECT_TRUE(ask(client, "rig.get_modeB").fault);
    EXPECT_TRUE(ask(client, "rig.set_vfoB", {"<double>14076000</double>"}).fault);
    EXPECT_EQ(ask(client, "rig.set_AB", {"B"}).signature(), "string");
    EXPECT_EQ(ask(client, "rig.get_AB").text(), "B");
    EXPECT_EQ(port.commands.back(), "0701");
    port.data["03"] = FrequencyData(14'076'000);
    EXPECT_EQ(ask(client, "rig.get_vfoB").text(), "14076000") << "asked anew: the other VFO";
    EXPECT_TRUE(ask(client, "rig.get_vfoA").fault);
    EXPECT_EQ(ask(client, "rig.get_vfo").text(), "14076000");

    // The IC-756PROIII has MAIN and SUB receivers: B is SUB.
    options.RadioModel = "IC-756PROIII";
    EXPECT_FALSE(ask(client, "rig.set_AB", {"A"}).fault);
    EXPECT_EQ(port.commands.back(), "07D0");
    EXPECT_EQ(ask(client, "rig.get_AB").text(), "A");
}

// 50 frequency settings, then a key-up and a key-down, each on its own connection, make 52 jobs
// waiting.
TEST_F(FlrigServerTest, TransmitOffIsTheNextTransactionAheadOfEveryQueuedCall) {
    std::vector<TcpClientId> flooders;
    for (int i = 0; i < 50; ++i) {
        flooders.push_back(listener.connect());
        listener.say(
            flooders.back(),
            Request("rig.set_vfo", {"<double>" + std::to_string(7'000'000 + i * 100) + "</double>"}));
    }
    const TcpClientId keyer = listener.connect();
    listener.say(keyer, Request("rig.set_ptt", {"<i4>1</i4>"}));
    const TcpClientId unkeyer = listener.connect();
    listener.say(unkeyer, Request("rig.set_ptt", {"<i4>0</i4>"}));
    ASSERT_EQ(runner->waiting(), 52u);
    const std::size_t before = written();
    // One step sends exactly one command, and it is the transmit off: it is taken before every
    // call queued ahead of it.
    runner->step();
    ASSERT_EQ(written(), before + 1);
    EXPECT_EQ(port.commands.back(), "1C0000");
    settle();
    EXPECT_EQ(answers(unkeyer).at(0).signature(), "string");
    EXPECT_EQ(std::count(port.commands.begin() + static_cast<long>(before), port.commands.end(), "1C0001"),
              0);
    const auto keyed = answers(keyer);
    ASSERT_EQ(keyed.size(), 1u);
    // The queued transmit on is dropped once off has gone out. Its client gets a fault, and 1C0001
    // is never sent.
    EXPECT_TRUE(keyed[0].fault) << "its transmit on was dropped";
    EXPECT_EQ(keyed[0].text(), "rig.set_ptt: the radio refused it");
    for (TcpClientId client : flooders) EXPECT_EQ(answers(client).at(0).signature(), "string");
}

// fldigi keys with rig.set_ptt 1 and keeps its connection; if it crashes, or the network goes, the
// radio must not stay keyed.
TEST_F(FlrigServerTest, AClientThatKeyedAndGoesAwayUnkeysTheRadio) {
    // Counts how often a command was sent from index from onward.
    auto sentSince = [this](std::size_t from, const std::string& command) {
        return std::count(port.commands.begin() + static_cast<long>(from), port.commands.end(), command);
    };
    const TcpClientId keyer = listener.connect();
    EXPECT_FALSE(ask(keyer, "rig.set_ptt", {"<i4>1</i4>"}).fault);
    listener.say(keyer, Request("rig.get_xcvr"));
    listener.take(keyer);
    // The keyer hangs up while keyed. Its get_xcvr answer was taken first, so no answer is owed at
    // hang-up.
    listener.hangUp(keyer);
    // Unkeying is the very next transaction the runner takes.
    ASSERT_TRUE(runner->step());
    EXPECT_EQ(port.commands.back(), "1C0000") << "the very next transaction";
    settle();

    // Keyed and unkeyed again: nothing when it goes.
    const TcpClientId tidy = listener.connect();
    ask(tidy, "rig.set_ptt", {"<i4>1</i4>"});
    ask(tidy, "rig.set_ptt", {"<i4>0</i4>"});
    std::size_t before = written();
    // A client that unkeyed itself causes no extra command when it leaves.
    listener.hangUp(tidy);
    settle();
    EXPECT_EQ(written(), before);

    // Its transmit on still queued when it goes: the radio is never keyed.
    const TcpClientId hasty = listener.connect();
    listener.say(hasty, Request("rig.set_ptt", {"<i4>1</i4>"}));
    before = written();
    // Hung up with its transmit on still queued: that on is never sent, and one off goes out all
    // the same.
    listener.hangUp(hasty);
    settle();
    EXPECT_EQ(sentSince(before, "1C0001"), 0);
    EXPECT_EQ(sentSince(before, "1C0000"), 1);

    // Keyed with "Connection: close": the answer goes out, the connection ends, the radio unkeys.
    const TcpClientId once = listener.connect();
    // With Connection: close the answer still goes out, then the connection ends, and that end
    // unkeys the keyed radio.
    listener.say(once, Post(CallXml("rig.set_ptt", {"<i4>1</i4>"}),
                            "Content-Type: text/xml\r\nConnection: close\r\n"));
    before = written();
    settle();
    EXPECT_EQ(answers(once).at(0).signature(), "string");
    EXPECT_TRUE(listener.peers[once].finished);
    EXPECT_EQ(sentSince(before, "1C0001"), 1);
    EXPECT_EQ(port.commands.back(), "1C0000");

    // Cut off for a request it never finished, and keyed when the server stops.
    const TcpClientId slow = listener.connect();
    ask(slow, "rig.set_ptt", {"<i4>1</i4>"});
    listener.say(slow, "POST /RPC2 HTTP/1.1\r\nHost: x\r\n");
    // Past the time limit for its unfinished second request, the Watch timer cuts the keyed client
    // off, and that unkeys the radio.
    now += FlrigServer::RequestTimeLimit + std::chrono::seconds(1);
    before = written();
    timers.tick("FlrigServer.Watch");
    EXPECT_FALSE(listener.open(slow));
    settle();
    EXPECT_EQ(sentSince(before, "1C0000"), 1);
    const TcpClientId last = listener.connect();
    ask(last, "rig.set_ptt", {"<i4>1</i4>"});
    before = written();
    // Stopping the server unkeys a radio that a connected client keyed.
    server->stop();
    settle();
    EXPECT_EQ(sentSince(before, "1C0000"), 1);
}

TEST_F(FlrigServerTest, ADownLinkAnswersWithFaultsNeverStaleValuesAndATransferSharesTheRadio) {
    pollAll();
    const std::size_t before = written();
    const TcpClientId client = listener.connect();

    // With the link down, every radio value is a fault naming the reason, never the value polled
    // before.
    linkBecomes([](LinkState& l) { l.RadioPresent = false; });
    for (const char* method :
         {"rig.get_vfo", "rig.get_mode", "rig.get_smeter", "rig.get_ptt", "rig.get_split"}) {
        const Answer answer = ask(client, method);
        EXPECT_TRUE(answer.fault) << method;
        EXPECT_EQ(answer.text(), std::string(method) + ": no radio: VELDRIN's link to the radio is down");
    }
    // A setting faults too, even a transmit off.
    EXPECT_TRUE(ask(client, "rig.set_ptt", {"<i4>0</i4>"}).fault);
    // What needs no radio is still told.
    EXPECT_EQ(ask(client, "rig.get_xcvr").text(), "IC-7000");
    EXPECT_EQ(ask(client, "system.listMethods").signature().rfind("[string*", 0), 0u);
    linkBecomes([](LinkState& l) { l.RadioPresent = true; });
    // Nothing was sent while the link was down.
    EXPECT_EQ(written(), before) << "nothing went to a radio that is not there";

    // During a memory transfer the radio stays in reach: what is not fresh is asked between two
    // channels, and so is what is set.
    now += std::chrono::seconds(3);
    const std::size_t beforeTransfer = written();
    // now was moved 3 s on, so get_vfo is stale. The expected list shows the order: 03 before the
    // first two channels, and the set_vfo (050000000700) before the third channel.
    session.writeMemories(IC7000, {{{1, 1}, {0x12}}, {{1, 2}, {0x34}}}, 1, nullptr, {});
    EXPECT_EQ(ask(client, "rig.get_vfo").text(), "7074000");
    session.writeMemories(IC7000, {{{1, 3}, {0x56}}}, 1, nullptr, {});
    EXPECT_FALSE(ask(client, "rig.set_vfo", {"<double>7000000</double>"}).fault);
    std::vector<std::string> during(port.commands.begin() + static_cast<std::ptrdiff_t>(beforeTransfer),
                                    port.commands.end());
    EXPECT_EQ(during, (std::vector<std::string>{"03", "1A0001000112", "1A0001000234", "050000000700",
                                                "1A0001000356"}));

    // The radio refuses or says nothing.
    port.refuseAll = true;
    EXPECT_EQ(ask(client, "rig.set_vfo", {"<double>7000000</double>"}).text(),
              "rig.set_vfo: the radio refused it");
    port.refuseAll = false;
    port.silent = true;
    EXPECT_EQ(ask(client, "rig.set_split", {"<i4>1</i4>"}).text(), "rig.set_split: the radio did not answer");
}

TEST_F(FlrigServerTest, BadRequestsAreAnsweredOrCutOffAndTheOthersAreServed) {
    pollAll();
    const TcpClientId good = listener.connect();
    const TcpClientId bad = listener.connect();
    // Posts a body on the bad connection and returns the fault text, or "(no fault)" unless
    // exactly one fault came back.
    auto faultOf = [this, bad](const std::string& body) {
        listener.say(bad, Post(body));
        settle();
        const auto got = answers(bad);
        return got.size() == 1 && got[0].fault ? got[0].text() : std::string("(no fault)");
    };
    // A methodCall left unclosed is not well-formed XML.
    EXPECT_EQ(faultOf("<methodCall><methodName>rig.get_vfo</methodName>").rfind("malformed XML: ", 0), 0u);
    EXPECT_EQ(
        faultOf("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
                "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]><methodCall><methodName>&lol2;"
                "</methodName></methodCall>"),
        "refused: no DOCTYPE is taken");
    // Without a DTD no entity is declared: a reference to one is not well-formed.
    EXPECT_EQ(faultOf("<methodCall><methodName>&xxe;</methodName></methodCall>").rfind("malformed XML: ", 0),
              0u);
    // 99999999999 is larger than the i4 maximum of 2147483647, so the reader refuses the call.
    EXPECT_EQ(
        faultOf("<methodCall><methodName>rig.get_vfo</methodName><params><param><value><i4>99999999999</i4>"
                "</value></param></params></methodCall>")
            .rfind("not an XML-RPC call: ", 0),
        0u);
    // These were faults inside 200 answers, so the connection stays open.
    EXPECT_TRUE(listener.open(bad)) << "a document it could not take leaves the connection as it is";

    // Other than a POST of text/xml: an HTTP refusal, the connection kept where its framing holds.
    listener.say(bad, "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    listener.say(bad, Post(CallXml("rig.get_vfo"), "Content-Type: text/plain\r\n"));
    const auto refusals = answers(bad);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].status, 405);
    EXPECT_NE(refusals[0].head.find("Allow: POST\r\n"), std::string::npos);
    EXPECT_EQ(refusals[1].status, 415);
    EXPECT_TRUE(listener.open(bad));

    // A 10 MB body: refused as soon as its header is in, and the connection ends.
    listener.say(bad, "POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 10485760\r\n\r\n");
    listener.say(bad, std::string(64 * 1024, '<'));
    const auto large = answers(bad);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large[0].status, 413);
    EXPECT_TRUE(listener.peers[bad].finished);
    // Only the good client is left: bad was closed by the 413.
    EXPECT_EQ(server->clientCount(), 1u);

    // A client that never finishes its header is cut off after the time limit, not before.
    const TcpClientId slow = listener.connect();
    listener.say(slow, "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    // At exactly the limit the client is kept. The limit runs from the request's start, so later
    // header bytes do not reset it.
    now += FlrigServer::RequestTimeLimit;
    listener.say(slow, "X-Slow: 1\r\n");  // more bytes do not make it any younger
    timers.tick("FlrigServer.Watch");
    EXPECT_TRUE(listener.open(slow));
    now += std::chrono::seconds(1);
    timers.tick("FlrigServer.Watch");
    // One second later the client is cut off, and it gets no answer.
    EXPECT_FALSE(listener.open(slow));
    EXPECT_TRUE(listener.take(slow).empty());
    // One whose body never comes whole, likewise; a client idle between calls is never cut off.
    const TcpClientId idle = listener.connect();
    EXPECT_FALSE(ask(idle, "rig.get_vfo").fault);
    const TcpClientId halfBody = listener.connect();
    // The first 200 bytes of the request: the header is whole, the body is not.
    listener.say(halfBody, Post(CallXml("rig.get_vfo")).substr(0, 200));
    now += FlrigServer::RequestTimeLimit + std::chrono::seconds(1);
    timers.tick("FlrigServer.Watch");
    EXPECT_FALSE(listener.open(halfBody));
    EXPECT_TRUE(listener.open(idle));

    // Calls sent far ahead of their answers while they wait for the radio: cut off.
    const TcpClientId greedy = listener.connect();
    // The loop ends once the server closes the connection, with 2000 as a cap, because calls pile
    // up while each waits for the radio.
    for (int i = 0; i < 2000 && listener.open(greedy); ++i) listener.say(greedy, Request("rig.get_vfo"));
    EXPECT_FALSE(listener.open(greedy));
    // Polling here lets the work the greedy client queued finish before the next part.
    pollAll();

    // A client that never reads is cut off once its answers pile up.
    const TcpClientId deaf = listener.connect();
    // This peer never reads, so answers pile up as unsent bytes until the server cuts it off. The
    // pile may pass MaxUnsent by at most 16 KiB.
    listener.peers[deaf].reads = false;
    for (int i = 0; i < 200 && listener.open(deaf); ++i) listener.say(deaf, Request("rig.list_methods"));
    EXPECT_FALSE(listener.open(deaf));
    EXPECT_LE(listener.peers[deaf].unsent, FlrigServer::MaxUnsent + 16 * 1024);

    EXPECT_EQ(ask(good, "rig.get_vfo").text(), "7074000");
    // Only the good and idle clients are left after all the cut-offs.
    EXPECT_EQ(server->clientCount(), 2u) << "the good one and the idle one";
}

TEST_F(FlrigServerTest, ConnectionsBeyondTheLimitAreRefused) {
    std::vector<TcpClientId> clients;
    // Of 200 attempts, only MaxClients are taken; the rest are closed at once.
    for (int i = 0; i < 200; ++i) clients.push_back(listener.connect());
    EXPECT_EQ(server->clientCount(), FlrigServer::MaxClients);
    EXPECT_EQ(
        std::count_if(clients.begin(), clients.end(), [this](TcpClientId c) { return listener.open(c); }),
        static_cast<long>(FlrigServer::MaxClients));
    listener.hangUp(clients.front());
    // Once one client hangs up, a new connection is taken.
    EXPECT_TRUE(listener.open(listener.connect())) << "a place came free";
}

TEST_F(FlrigServerTest, PipelinedCallsAreAnsweredInOrderAndConnectionCloseIsKept) {
    pollAll();
    const TcpClientId client = listener.connect();
    // Two calls in one write (flrig answers the first only), and an HTTP/1.0 one after them.
    std::string http10 = Request("rig.get_xcvr");
    http10.replace(http10.find("HTTP/1.1"), 8, "HTTP/1.0");
    // Four calls in one write. The third is HTTP/1.0, which closes after its answer, so the fourth
    // is never answered.
    listener.say(client, Request("rig.get_vfo") + Request("rig.get_mode") + http10 + Request("rig.get_vfo"));
    settle();
    const auto got = answers(client);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text(), "7074000");
    EXPECT_EQ(got[1].text(), "USB");
    EXPECT_EQ(got[2].text(), "IC-7000");
    EXPECT_NE(got[2].head.find("Connection: close\r\n"), std::string::npos);
    EXPECT_TRUE(listener.peers[client].finished)
        << "HTTP/1.0 closes after its answer; the call after is not taken";
}

TEST_F(FlrigServerTest, TheMethodsTellAboutThemselves) {
    pollAll();
    const TcpClientId client = listener.connect();
    const Answer list = ask(client, "system.listMethods");
    ASSERT_EQ(list.value.type(), XmlRpcType::Array);
    std::vector<std::string> names;
    for (const XmlRpcValue& name : list.value.asArray()) names.push_back(name.asString());
    // The list is sorted and equals the server's own method table. Refused methods are left out.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names, server->methods().names());
    for (const char* expected :
         {"main.get_version", "rig.get_vfo", "rig.set_ptt", "rig.get_bws", "system.multicall"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const char* refused : {"rig.cat_string", "rig.shutdown", "rig.cwio_get_wpm", "rig.set_bwA"})
        EXPECT_EQ(std::find(names.begin(), names.end(), refused), names.end()) << refused;

    EXPECT_EQ(ask(client, "system.methodHelp", {"rig.get_vfo"}).text(),
              "the frequency of the VFO in use, Hz");
    const Answer table = ask(client, "rig.list_methods");
    // One struct per listed method: the run's count equals the number of names.
    EXPECT_EQ(table.signature(),
              "[{help:string,name:string,signature:string}*" + std::to_string(names.size()) + "]");
    // The whole table stays below a quarter of MaxUnsent.
    EXPECT_LT(writeXmlRpcResponse(table.value).size(), FlrigServer::MaxUnsent / 4);

    // Several calls in one: each answer in an array of its own, a fault as a fault struct.
    const Answer many = ask(
        client, "system.multicall",
        {"<array><data>"
         "<value><struct><member><name>methodName</name><value>rig.get_vfo</value></member>"
         "<member><name>params</name><value><array><data></data></array></value></member></struct></value>"
         "<value><struct><member><name>methodName</name><value>rig.get_mode</value></member></struct></value>"
         "<value><struct><member><name>methodName</name><value>rig.cat_string</value></member></struct></"
         "value>"
         "<value><struct><member><name>methodName</name><value>system.multicall</value></member></struct></"
         "value>"
         "<value><i4>7</i4></value>"
         "</data></array>"});
    // Five entries: two answers, each in its own one-element array, then three fault structs. The
    // faults are for rig.cat_string, a nested system.multicall, and the bare i4 7, which is no
    // call struct.
    EXPECT_EQ(many.signature(), "[[string]*2,{faultCode:i4,faultString:string}*3]");
    ASSERT_EQ(many.value.asArray().size(), 5u);
    EXPECT_EQ(many.value.asArray()[0].asArray()[0].asString(), "7074000");
    EXPECT_EQ(many.value.asArray()[1].asArray()[0].asString(), "USB");
    EXPECT_EQ(many.value.asArray()[3].member("faultString")->asString(),
              "system.multicall: not inside another system.multicall");
    std::string tooMany = "<array><data>";
    // i runs from 0 to MaxMulticalls inclusive, so this is one call over the limit, and the whole
    // multicall faults.
    for (std::size_t i = 0; i <= FlrigMethods::MaxMulticalls; ++i)
        tooMany +=
            "<value><struct><member><name>methodName</name><value>rig.get_vfo</value></member></struct></"
            "value>";
    EXPECT_TRUE(ask(client, "system.multicall", {tooMany + "</data></array>"}).fault);
}

// --- the setup box ---

TEST_F(FlrigServerTest, TheSetupBoxIsOffByDefaultAndListensOn12345) {
    MemorySettings store;
    ProgramSettings settings{store};
    RecordingFlrigSetupView view;
    // The fixture's server is stopped first, so only the setup box decides whether it listens.
    server->stop();
    // Empty run options and empty settings leave it off, with the view showing port 12345.
    FlrigSetup off({*server, settings, view}, {});
    off.start();
    EXPECT_FALSE(listener.listening());
    EXPECT_EQ(view.state, "Off");
    EXPECT_EQ(view.port, "12345");

    FlrigSetup forRun({*server, settings, view}, {true, std::nullopt, std::string("0.0.0.0")});
    forRun.start();
    EXPECT_EQ(listener.address, "0.0.0.0");
    EXPECT_EQ(listener.port, 12345);
    EXPECT_EQ(view.state, "Listening on 0.0.0.0:12345");
    EXPECT_FALSE(store.stored("Flrig")) << "nothing stored for a run";

    forRun.onEnableClicked(true);
    EXPECT_EQ(store.stored("Flrig"), "1");
    // Non-digits are dropped from the typed port: "123x46" becomes 12346, which is stored, and the
    // server listens again on it.
    forRun.onPortEdited("123x46");
    forRun.onPortFinished();
    EXPECT_EQ(store.stored("FlrigPort"), "12346");
    EXPECT_EQ(listener.port, 12346);
    listener.refusal = "The address is already in use";
    forRun.onPortEdited("12347");
    // A failed listen shows as a problem naming the address and port, and the view shows the same
    // text.
    forRun.onPortFinished();
    EXPECT_EQ(forRun.listenProblem(), "Cannot listen on 0.0.0.0:12347: The address is already in use");
    EXPECT_EQ(view.state, forRun.listenProblem());
    listener.refusal.clear();
    // Turning it off stops listening, and the view shows Off.
    forRun.onEnableClicked(false);
    EXPECT_FALSE(listener.listening());
    EXPECT_EQ(view.state, "Off");
}

}  // namespace
}  // namespace veldrin::test
