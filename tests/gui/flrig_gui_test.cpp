// The flrig server in the running program: Hamlib's FLRig client (rigctl -m 4) works the simulated
// radio through VELDRIN while the panel polls; every request recorded from flrig's clients gets an
// answer of the type flrig gives; and bad or hostile clients are answered or cut off while the
// others, the polling and the serial line go on in order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "GuiTestSupport.h"
#include "NetClients.h"
#include "flrig/FlrigServer.h"
#include "xmlrpc/ProxyLog.h"
#include "xmlrpc/QtXmlRpcReader.h"

namespace veldrin::guitest {
namespace {

// Hamlib's FLRig backend (model 4): what WSJT-X and many loggers use.
RigctlRun FlrigRigctl(int port, const QStringList& commands) { return Rigctl(4, port, commands); }

// Content-Length is counted from the body's bytes; a 10-byte body gives "Content-Length: 10".
// Passing other fields lets a request go out without the default Content-Type.
QByteArray Post(const QByteArray& body, const QByteArray& fields = "Content-Type: text/xml\r\n") {
    return "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The params are taken as ready-made XML; with none, the <params> element is left out altogether.
QByteArray CallXml(const QByteArray& method, const QByteArray& params = {}) {
    return "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method + "</methodName>" +
           (params.isEmpty() ? QByteArray() : "<params>" + params + "</params>") + "</methodCall>\r\n";
}

// status stays 0 until an answer's status line has been parsed.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// One client connection that sends a request and reads its answer, the event loop running.
class Connection {
public:
    // Waits for the connection unless `wait` is false: then what is sent goes out once the event
    // loop has connected it (many connections at once, which the server accepts in its loop).
    explicit Connection(int port, bool wait = true) {
        // connectToHost only starts the connection; it completes inside the event loop.
        socket_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        // The wait gives up after 5 s without failing; callers check open() themselves.
        if (wait) waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    bool open() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes) { socket_.write(bytes); }
    // The next whole answer; nothing when none came in time or the server closed the connection.
    std::optional<HttpAnswer> next(int timeoutMs = 15000) {
        // Bytes are added to pending_, which can also hold the start of a later answer; take()
        // removes exactly one complete answer.
        std::optional<HttpAnswer> answer;
        waitUntil(
            [&] {
                pending_ += socket_.readAll();
                answer = take();
                return answer.has_value() || socket_.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
        // After a close or a timeout, tries once more on the bytes already gathered.
        if (!answer) answer = take();
        return answer;
    }
    std::optional<HttpAnswer> exchange(const QByteArray& request) {
        send(request);
        return next();
    }
    // Waits until the server has closed the connection.
    bool closedByServer(int timeoutMs) {
        // Reading while waiting lets the socket notice the server's close and reach the
        // unconnected state.
        return waitUntil(
            [&] {
                pending_ += socket_.readAll();
                return socket_.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
    }
    QTcpSocket& socket() { return socket_; }

private:
    // Returns nothing until the header's blank line, a Content-Length field and the whole body are
    // buffered, so an answer without Content-Length is never taken.
    std::optional<HttpAnswer> take() {
        const int end = pending_.indexOf("\r\n\r\n");
        if (end < 0) return std::nullopt;
        const QByteArray head = pending_.left(end + 2);
        const int field = head.toLower().indexOf("content-length:");
        if (field < 0) return std::nullopt;
        // 15 is the length of "content-length:"; the number runs from there to the end of that
        // header line, with the spaces trimmed.
        const int size = head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toInt();
        if (pending_.size() < end + 4 + size) return std::nullopt;
        // In "HTTP/1.1 413 Payload Too Large" the code starts at offset 9, so mid(9, 3) gives 413.
        HttpAnswer answer{head.mid(9, 3).toInt(), pending_.mid(end + 4, size)};
        // Only this answer's bytes are dropped, so a following answer already received stays
        // buffered.
        pending_.remove(0, end + 4 + size);
        return answer;
    }

    QTcpSocket socket_;
    QByteArray pending_;
};

// An answer's XML-RPC shape ("string", "[string*2]", "fault") and, for a fault or a string, its text.
struct Shape {
    std::string signature;
    std::string text;
};

// A body the reader cannot parse becomes "unreadable", with the raw body as its text. A fault
// carries its faultString, and any other answer carries its signature, plus its text when it is a
// string.
Shape ShapeOf(const QtXmlRpcReader& reader, const std::string& body) {
    const auto read = reader.readResponse(body);
    if (!std::holds_alternative<XmlRpcResponse>(read)) return {"unreadable", body};
    const XmlRpcResponse& response = std::get<XmlRpcResponse>(read);
    if (response.fault) return {"fault", response.value.member("faultString")->asString()};
    const XmlRpcValue& value = response.value;
    return {value.signature(), value.type() == XmlRpcType::String ? value.asString() : ""};
}

// "[string*42]" -> "[string*]": lists whose length is the radio's own (widths, modes, methods).
std::string WithoutCounts(const std::string& signature) {
    // On each '*', the digits that follow are skipped and the character after them is kept. So in
    // "[string*42]", the '*' is copied, 4 and 2 are skipped, and ']' is copied.
    std::string out;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        out += signature[i];
        if (signature[i] == '*')
            while (i + 1 < signature.size() && std::isdigit(static_cast<unsigned char>(signature[i + 1])))
                ++i;
    }
    return out;
}

// Where VELDRIN answers other than flrig 1.4.7 did, and why (docs/FLRIG.md).
struct Deviation {
    // The XML-RPC method name that the deviation covers.
    const char* method;
    // Picks the calls of that method that the deviation covers, by their parameters.
    std::function<bool(const XmlRpcCall&)> applies;
    // The signature VELDRIN's answer must have for the deviation to explain a mismatch.
    const char* signature;  // VELDRIN's answer then
    const char* why;
};

// Built once on first use. `always` covers every call of a method; the other predicates cover only
// some parameters. For example, rig.set_bw is covered only for an int index above 2, because
// indexes 0 to 2 name the three filters.
const std::vector<Deviation>& Deviations() {
    auto always = [](const XmlRpcCall&) { return true; };
    static const std::vector<Deviation> deviations = {
        {"rig.cat_string", always, "fault", "raw CAT commands from the network are refused"},
        {"rig.cwio_get_wpm", always, "fault", "CW keying for other programs is refused"},
        {"rig.set_rfgain", always, "string",
         "flrig refuses its own int (\"type error\"); VELDRIN sets the gain"},
        {"rig.get_pwrmeter", always, "fault", "the radio's power meter is not polled"},
        {"rig.get_pwrmeter_scale", always, "fault", "no power meter, no scale"},
        {"rig.get_micgain", always, "fault", "the microphone gain is not a level VELDRIN keeps"},
        {"rig.set_micgain", always, "fault", "the microphone gain is not a level VELDRIN keeps"},
        {"rig.get_notch", always, "fault", "the notch position is not polled"},
        {"rig.get_update", always, "fault", "not served: no client asks for it"},
        {"rig.get_Sunits", always, "fault", "not served: no client asks for it"},
        {"rig.get_DBM", always, "fault", "not served: no client asks for it"},
        {"rig.get_swrmeter", always, "fault", "not served: no client asks for it"},
        {"rig.set_frequency", [](const XmlRpcCall& c) { return c.params.empty(); }, "fault",
         "flrig answers 1 to a call without a frequency and does nothing"},
        {"rig.set_mode",
         [](const XmlRpcCall& c) {
             return !c.params.empty() && c.params[0].type() == XmlRpcType::String &&
                    c.params[0].asString() == "NOSUCHMODE";
         },
         "fault", "flrig answers \"\" to a mode it does not have and does nothing"},
        {"rig.set_bw",
         [](const XmlRpcCall& c) {
             return !c.params.empty() && c.params[0].type() == XmlRpcType::Int && c.params[0].asInt() > 2;
         },
         "fault", "an index into flrig's own width list; VELDRIN's list holds the three filters"},
    };
    return deviations;
}

bool NamesOtherVfo(const std::string& method) {
    // "rig.get_vfoA" qualifies; "rig.get_AB" and "rig.set_AB" end in B but are excluded, and so is
    // any method outside "rig.".
    return method.size() > 1 && (method.back() == 'A' || method.back() == 'B') &&
           method.rfind("rig.", 0) == 0 && method != "rig.get_AB" && method != "rig.set_AB";
}

class FlrigGuiTest : public ::testing::Test {
protected:
    // Starts the simulator at 4800 baud, logging every frame so that order and poll rates can be
    // checked. The radio is tuned to 7 074 000 Hz LSB and stored as the configured radio, and the
    // flrig server gets a free port. The display showing 7074000 proves the polling runs.
    void SetUp() override {
        ensureApplication();
        sim::SimConfig config;
        config.baud = 4800;  // the real line rate
        config.logPath = run.folder().toStdString() + "/sim.log";
        run.startRadio(config);
        run.radio().setFrequency(7'074'000);
        run.radio().setMode(0x00, 0x01);  // LSB, filter 1
        run.storeConfiguredRadio();
        port = FreePort();
        run.setFlrig({true, port, std::nullopt});
        run.startWindow();
        ASSERT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "7074000"; }))
            << run.shownDigits().toStdString();
    }

    // The same path that SetUp gave the simulator as its log.
    QString logPath() { return run.folder() + "/sim.log"; }

    GuiRun run;
    int port = 0;
    QtXmlRpcReader reader;
};

TEST_F(FlrigGuiTest, HamlibsFlrigClientReadsAndSetsFrequencyModePttAndSmeter) {
    // Skipped rather than failed when rigctl is missing.
    if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (Debian package libhamlib-utils) is not installed";
    const RigctlRun first = FlrigRigctl(port, {"f", "m"});
    EXPECT_EQ(first.exitCode, 0) << first.errors.toStdString();
    // "m" prints both the mode and the passband, so two commands give three lines.
    EXPECT_EQ(first.lines, (QStringList{"7074000", "LSB", "3000"}));

    const RigctlRun set = FlrigRigctl(port, {"F", "14195000", "M", "CW", "500"});
    EXPECT_EQ(set.exitCode, 0);
    // Checked without waiting: rigctl has returned, so the set commands have already reached the
    // radio.
    EXPECT_EQ(run.radio().frequency(), 14'195'000u);
    // The CW mode set above arrives at the radio as mode byte 0x03.
    EXPECT_EQ(run.radio().tuning().mode, 0x03);
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "14195000"; }))
        << "the panel follows what a client set";
    const RigctlRun readBack = FlrigRigctl(port, {"f", "m"});
    ASSERT_EQ(readBack.lines.size(), 3);
    EXPECT_EQ(readBack.lines[0], "14195000");
    EXPECT_EQ(readBack.lines[1], "CW");

    // Keyed, read back and unkeyed by one client; one that keys and goes leaves the radio unkeyed.
    const RigctlRun keyed = FlrigRigctl(port, {"T", "1", "t", "T", "0", "t"});
    EXPECT_EQ(keyed.exitCode, 0);
    // "t" reads 1 after "T 1" and 0 after "T 0".
    EXPECT_EQ(keyed.lines, (QStringList{"1", "0"}));
    EXPECT_FALSE(run.radio().state().transmitting);
    // This client keys and exits without unkeying; the server must unkey the radio once the
    // client's connection goes.
    EXPECT_EQ(FlrigRigctl(port, {"T", "1"}).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return !run.radio().state().transmitting; }))
        << "unkeyed when the client that keyed went";

    // S9 on the radio is 48 on flrig's scale, which Hamlib tells as 48 - 54 = -6 dB.
    run.radio().setSmeter(120);
    // Waits until the panel's polling holds the new raw reading; otherwise the server would answer
    // from an older one.
    waitUntil([&] { return run.logic().session().status().SmeterRaw == 120; });
    EXPECT_EQ(FlrigRigctl(port, {"l", "STRENGTH"}).lines, QStringList{"-6"});
    const RigctlRun power = FlrigRigctl(port, {"l", "RFPOWER"});
    ASSERT_EQ(power.lines.size(), 1);
    bool number = false;
    const double level = power.lines[0].toDouble(&number);
    // The RF power level must parse as a number between 0 and 1.
    EXPECT_TRUE(number && level >= 0 && level <= 1) << power.lines[0].toStdString();

    // An empty string means that no frame in the simulator's log came out of order, even with
    // clients working the radio.
    EXPECT_EQ(FirstFrameOutOfOrder(ReadLog(logPath())).toStdString(), "");
}

TEST_F(FlrigGuiTest, EveryRecordedRequestOfFlrigsClientsGetsAnAnswerOfFlrigsType) {
    // For these methods, the length of a list depends on the radio, so only the element types are
    // compared.
    const std::set<std::string> listsOfTheRadio = {"rig.get_bws", "rig.get_modes", "system.listMethods",
                                                   "rig.list_methods"};
    int replayed = 0;
    std::size_t recordings = 0;
    std::set<std::string> replayedFiles;
    std::map<std::string, int> deviated;
    for (const auto& path : RecordedExchangeLogs()) {
        // Recordings whose name contains "no-rig" were made without a radio; FlrigWithoutRadio
        // replays those.
        if (path.stem().string().find("no-rig") != std::string::npos) continue;
        ++recordings;
        // Each recorded connection number gets its own socket, opened on first use, so one
        // client's requests travel in order on one connection, as they were recorded.
        std::map<int, std::unique_ptr<Connection>> connections;
        for (const LoggedExchange& exchange : LoggedExchanges(ReadProxyLog(path))) {
            SCOPED_TRACE(path.filename().string() + "\n" + exchange.request);
            auto& connection = connections[exchange.connection];
            if (!connection) connection = std::make_unique<Connection>(port);
            ASSERT_TRUE(connection->open());
            const auto answer = connection->exchange(QByteArray::fromStdString(exchange.request));
            ASSERT_TRUE(answer.has_value()) << "no answer";
            EXPECT_EQ(answer->status, 200);
            const auto call = reader.readCall(MessageBody(exchange.request));
            ASSERT_TRUE(std::holds_alternative<XmlRpcCall>(call));
            const XmlRpcCall& asked = std::get<XmlRpcCall>(call);
            const Shape flrig = ShapeOf(reader, MessageBody(exchange.response));
            const Shape veldrin = ShapeOf(reader, answer->body.toStdString());
            ++replayed;
            replayedFiles.insert(path.filename().string());
            // The same signature as flrig's answer needs no explanation.
            if (veldrin.signature == flrig.signature) continue;
            if (listsOfTheRadio.count(asked.method) &&
                WithoutCounts(veldrin.signature) == WithoutCounts(flrig.signature))
                continue;
            // The A and B methods serve the VFO in use only.
            if (NamesOtherVfo(asked.method) && veldrin.signature == "fault" &&
                veldrin.text.find("is not in use") != std::string::npos) {
                // Counted under its own key, so the summary tells these apart from the listed
                // deviations.
                ++deviated[asked.method + " (VFO not in use)"];
                continue;
            }
            // Any other mismatch must match a listed deviation on its method, its predicate and
            // VELDRIN's signature. Otherwise the test fails and prints both signatures.
            bool explained = false;
            for (const Deviation& deviation : Deviations()) {
                if (asked.method == deviation.method && deviation.applies(asked) &&
                    veldrin.signature == deviation.signature) {
                    explained = true;
                    ++deviated[asked.method];
                }
            }
            EXPECT_TRUE(explained) << asked.method << ": flrig answered " << flrig.signature << ", VELDRIN "
                                   << veldrin.signature << " " << veldrin.text;
        }
    }
    // Every recording that was not skipped must have sent at least one request.
    EXPECT_EQ(recordings, replayedFiles.size()) << "every recording with a radio has requests";
    std::string summary;
    // Gives entries such as " rig.cat_string*2", in method order.
    for (const auto& [method, count] : deviated) summary += " " + method + "*" + std::to_string(count);
    std::printf(
        "[ figures  ] %d recorded requests replayed; answered otherwise than flrig, as documented:%s\n",
        replayed, summary.c_str());
    // Connections that keyed and went left the radio unkeyed.
    EXPECT_TRUE(waitUntil([&] { return !run.radio().state().transmitting; }));
    EXPECT_EQ(FirstFrameOutOfOrder(ReadLog(logPath())).toStdString(), "");
}

TEST_F(FlrigGuiTest, BadInputIsAnsweredOrCutOffWhileTheOthersThePollingAndTheLineGoOn) {
    QElapsedTimer clock;
    clock.start();
    // Three quiet seconds with no client, so the log shows the polling on its own; quietUntil is
    // the time of the last logged frame.
    waitUntil([] { return false; }, 3000);
    const double quietUntil = ReadLog(logPath()).back().at;

    // fldigi's way: one connection, one call after the other, all through.
    Connection fldigi(port);
    int goodAnswers = 0;
    QStringList wrong;
    // Four calls in turn on the one fldigi connection. A fault or a missing answer is noted in
    // `wrong`, which must be empty at the end of the test.
    auto pollLikeFldigi = [&] {
        for (const char* method : {"rig.get_vfo", "rig.get_smeter", "rig.get_mode", "rig.get_bw"}) {
            const auto answer = fldigi.exchange(Post(CallXml(method)));
            const Shape shape = answer ? ShapeOf(reader, answer->body.toStdString()) : Shape{"none", ""};
            if (shape.signature == "fault" || shape.signature == "none")
                wrong << QString::fromStdString(std::string(method) + ": " + shape.text);
            else
                ++goodAnswers;
        }
    };
    pollLikeFldigi();

    // Malformed XML and an entity expansion: faults, and the connection goes on.
    Connection bad(port);
    // Both bad bodies go over the same connection, which shows that a fault does not end it.
    auto faultOf = [&](const QByteArray& body) {
        const auto answer = bad.exchange(Post(body));
        return answer ? ShapeOf(reader, answer->body.toStdString()) : Shape{"none", ""};
    };
    const Shape malformed =
        faultOf("<?xml version=\"1.0\"?><methodCall><methodName>rig.get_vfo</methodCall>");
    EXPECT_EQ(malformed.signature, "fault");
    EXPECT_EQ(malformed.text.rfind("malformed XML", 0), 0u) << malformed.text;
    // Nested entities that would multiply the method name; the server must refuse any DOCTYPE
    // rather than expand it.
    const Shape laughs = faultOf(
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol1 "
        "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol2 "
        "\"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]>"
        "<methodCall><methodName>&lol2;</methodName></methodCall>");
    EXPECT_EQ(laughs.signature, "fault");
    EXPECT_EQ(laughs.text, "refused: no DOCTYPE is taken");
    EXPECT_TRUE(bad.open());
    pollLikeFldigi();

    // A 10 MB body: refused as soon as its header is in, and the connection ends.
    Connection large(port);
    // 10485760 bytes is 10 MiB.
    large.send("POST /RPC2 HTTP/1.1\r\nContent-Type: text/xml\r\nContent-Length: 10485760\r\n\r\n");
    const QByteArray chunk(64 * 1024, '<');
    // 160 chunks of 64 KiB make the announced 10 MiB. Sending stops as soon as the server closes,
    // and qWait lets the event loop pass the bytes on.
    for (int i = 0; i < 160 && large.open(); ++i) {
        large.send(chunk);
        QTest::qWait(1);
    }
    const auto tooLarge = large.next();
    ASSERT_TRUE(tooLarge.has_value());
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_TRUE(large.closedByServer(15000));
    pollLikeFldigi();

    // A client that never finishes its header is cut off after the time limit; meanwhile the rest
    // is served and Hamlib's client works.
    Connection slow(port);
    slow.send("POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n");
    // Up to ten polling rounds while the unfinished header keeps its connection open.
    for (int i = 0; i < 10 && slow.open(); ++i) pollLikeFldigi();
    if (RigctlInstalled()) {
        EXPECT_EQ(FlrigRigctl(port, {"f"}).exitCode, 0);
    }
    // RequestTimeLimit is counted in seconds here; 10 s more leave room for the close to be seen.
    EXPECT_TRUE(slow.closedByServer(static_cast<int>(FlrigServer::RequestTimeLimit.count()) * 1000 + 10000));

    // 200 clients at once, each with a call: answered while there is room, the rest closed.
    std::vector<std::unique_ptr<Connection>> crowd;
    for (int i = 0; i < 200; ++i) {
        // These do not wait to connect; each call goes out once the event loop has connected its
        // socket.
        crowd.push_back(std::make_unique<Connection>(port, false));
        crowd.back()->send(Post(CallXml("rig.get_xcvr")));
    }
    // The radio is tuned by hand meanwhile: polling goes on and the panel follows.
    run.radio().setFrequency(21'074'000);
    int answered = 0;
    int closed = 0;
    // Each client either answers with the model name or counts as closed. A client still open
    // without an answer counts as neither, which makes the sum check fail.
    for (auto& client : crowd) {
        const auto answer = client->next(20000);
        if (answer) {
            EXPECT_EQ(ShapeOf(reader, answer->body.toStdString()).text, "IC-7000");
            ++answered;
        } else if (!client->open()) {
            ++closed;
        }
    }
    // Some clients answered and some were closed, so the server limits its connections and does
    // not refuse them all.
    EXPECT_EQ(answered + closed, 200);
    EXPECT_GT(answered, 0);
    EXPECT_GT(closed, 0);
    EXPECT_TRUE(waitUntil([&] { return run.shownDigits().trimmed() == "21074000"; }))
        << run.shownDigits().toStdString();
    // Dropping the sockets closes all of them before the last round of polling.
    crowd.clear();
    pollLikeFldigi();
    const double abuseUntil = ReadLog(logPath()).back().at;

    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
    const std::vector<LoggedFrame> frames = ReadLog(logPath());
    EXPECT_EQ(FirstFrameOutOfOrder(frames).toStdString(), "");
    // The elapsed time leaves out the 3 quiet seconds. The first rate covers 0.5 s to the end of
    // the quiet; the second covers the rest until the abuse ended.
    std::printf(
        "[ figures  ] %d answers to the fldigi-like client in %.0f s of bad clients; frequency polls %.1f/s "
        "before them, %.1f/s with them\n",
        goodAnswers, static_cast<double>(clock.elapsed()) / 1000.0 - 3, PollRate(frames, 0.5, quietUntil),
        PollRate(frames, quietUntil, abuseUntil));
}

// flrig without a radio answers made-up defaults; VELDRIN answers what needs no radio and says
// "no radio" for the rest.
TEST(FlrigWithoutRadio, EveryRecordedRequestIsAnsweredAndNothingIsMadeUp) {
    // A silent radio makes the panel report no transceiver, so the server runs with no radio
    // behind it.
    ensureApplication();
    GuiRun run;
    sim::SimConfig config;
    config.fault = sim::Fault::Silent;
    run.startRadio(config);
    run.storeConfiguredRadio();
    const int port = FreePort();
    run.setFlrig({true, port, std::nullopt});
    run.startWindow();
    ASSERT_TRUE(waitUntil([&] { return run.labelText("lblMsg") == " No Transceiver "; }));
    const QtXmlRpcReader reader;
    // Only these methods must still give a non-fault answer; every other method must fault.
    const std::set<std::string> needNoRadio = {"main.get_version",   "rig.get_xcvr",     "rig.get_modes",
                                               "system.listMethods", "rig.list_methods", "system.methodHelp",
                                               "rig.get_AB",         "rig.get_maxpwr",   "system.multicall"};
    std::size_t recordings = 0;
    std::set<std::string> replayedFiles;
    // Here every recording is replayed, including those made without a radio.
    for (const auto& path : RecordedExchangeLogs()) {
        ++recordings;
        std::map<int, std::unique_ptr<Connection>> connections;
        for (const LoggedExchange& exchange : LoggedExchanges(ReadProxyLog(path))) {
            SCOPED_TRACE(path.filename().string() + "\n" + exchange.request);
            auto& connection = connections[exchange.connection];
            if (!connection) connection = std::make_unique<Connection>(port);
            const auto answer = connection->exchange(QByteArray::fromStdString(exchange.request));
            ASSERT_TRUE(answer.has_value()) << "no answer";
            const std::string method =
                std::get<XmlRpcCall>(reader.readCall(MessageBody(exchange.request))).method;
            const Shape shape = ShapeOf(reader, answer->body.toStdString());
            replayedFiles.insert(path.filename().string());
            if (needNoRadio.count(method)) {
                EXPECT_NE(shape.signature, "fault") << shape.text;
                continue;
            }
            // A fault is required even where flrig itself made up a default.
            EXPECT_EQ(shape.signature, "fault") << method;
            const bool documented = std::any_of(Deviations().begin(), Deviations().end(),
                                                [&](const Deviation& d) { return method == d.method; });
            const bool unknown = shape.text.find("unknown method name") != std::string::npos;
            // "no radio" while the link is down; "did not answer" when a reconnect attempt had
            // the port open again and asked the silent radio.
            const bool told = shape.text.find("no radio") != std::string::npos ||
                              shape.text.find("the radio did not answer") != std::string::npos;
            // A fault that is not a listed deviation, an unknown method or an A/B method must say
            // why: either no radio, or the radio did not answer.
            if (!documented && !unknown && !NamesOtherVfo(method)) {
                EXPECT_TRUE(told) << shape.text;
            }
        }
    }
    EXPECT_EQ(recordings, replayedFiles.size()) << "every recording has requests";
}

TEST(FlrigSetupGui, TheSetupBoxTurnsTheServerOnAndMovesIt) {
    ensureApplication();
    GuiRun run;
    run.startRadio();
    run.storeConfiguredRadio();
    const int first = FreePort();
    // The port is stored before the start, so ticking the box opens the server on it.
    run.store("FlrigPort", std::to_string(first));
    run.startWindow();
    run.window().findChild<QAction*>("mnuSetup")->trigger();
    QCheckBox* box = run.find<QCheckBox>("chkFlrig");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked()) << "off by default";
    EXPECT_EQ(run.labelText("lblFlrig"), "Off");
    EXPECT_EQ(run.labelText("lblRigctld"), "Off");

    // One click starts the server on the stored port; the label shows the address, and the setting
    // is stored as "1".
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(run.labelText("lblFlrig"), QStringLiteral("Listening on 127.0.0.1:%1").arg(first));
    EXPECT_EQ(run.labelText("lblRigctld"), "Off") << "each server has its own line";
    Connection client(first);
    const auto answer = client.exchange(Post(CallXml("rig.get_xcvr")));
    ASSERT_TRUE(answer.has_value());
    // The server answers at once with the simulator's model name.
    EXPECT_EQ(answer->body.contains("<value>IC-7000</value>"), true);
    QtSettingsStore stored(run.settingsPath());
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "Flrig"), "1");

    const int second = FreePort();
    QLineEdit* portBox = run.find<QLineEdit>("txtFlrigPort");
    portBox->setFocus();
    portBox->selectAll();
    // Typing a new port and pressing Return moves the server there and stores the port.
    QTest::keyClicks(portBox, QString::number(second));
    QTest::keyClick(portBox, Qt::Key_Return);
    EXPECT_EQ(run.labelText("lblFlrig"), QStringLiteral("Listening on 127.0.0.1:%1").arg(second));
    EXPECT_EQ(stored.get("VELDRIN", "Properties", "FlrigPort"), std::to_string(second));

    // A second click stops the server and sets its label back to "Off".
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(run.labelText("lblFlrig"), "Off");
    EXPECT_FALSE(run.logic().flrigServer().running());

    // Both servers' lines, each shown whole inside the panel.
    for (const char* name : {"lblRigctld", "lblFlrig"}) {
        auto* line = run.find<QLabel>(name);
        // The label's rectangle is mapped into the setup panel's coordinates, and its height must
        // fit its wrapped text.
        const QRect inPanel(line->mapTo(run.find<QWidget>("frmSetup"), QPoint()), line->size());
        EXPECT_TRUE(run.find<QWidget>("frmSetup")->rect().contains(inPanel)) << name;
        EXPECT_LE(line->heightForWidth(line->width()), line->height()) << name;
    }
}

}  // namespace
}  // namespace veldrin::guitest
