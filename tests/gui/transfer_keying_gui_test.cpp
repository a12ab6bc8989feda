// Keying and unkeying while the memory manager reads, writes or clears the radio's channels, in the
// running program against the simulator paced at 4800 baud: a client's PTT reaches the radio
// between two channels, its unkey too (asked for, or owed to a client that went), a termination
// signal unkeys and stops the transfer; and every channel the transfer did is right byte for byte.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <optional>
#include <string>

#include "GuiTestSupport.h"
#include "NetClients.h"
#include "app/TerminationSignals.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "ui/MemoryManagerWindow.h"

namespace veldrin::guitest {
namespace {

enum class Transfer { Read, Upload, Clear };
enum class Unkey { RigctldT0, FlrigPtt0, ClientGoes, TerminationSignal };

struct Case {
    Transfer transfer;
    Unkey unkey;
};

constexpr int Channels = 40;  // of the IC-746PRO, each a record of its own

std::string Hex(const sim::Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A record with a name of its own: a record that lands on the wrong channel shows.
sim::Bytes Tagged(sim::Bytes record, const std::string& tag) {
    std::copy(tag.begin(), tag.end(), record.end() - static_cast<std::ptrdiff_t>(tag.size()) - 1);
    return record;
}

// A request, write or clear of a memory channel as the radio received it (the read's set-mode
// items are "1A 05").
bool IsMemoryFrame(const LoggedFrame& frame) {
    return frame.received && frame.bytes.startsWith("FE FE 66 00 1A 00");
}

// One connection of a client: rigctld lines, or flrig's XML-RPC over HTTP.
class Client {
public:
    Client(int port) { socket_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port)); }
    bool connected() {
        return waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // A rigctld request; its answer line.
    std::string rigctld(const std::string& request) {
        socket_.write(QByteArray::fromStdString(request + "\n"));
        waitUntil([&] { return socket_.canReadLine(); }, 10000);
        return socket_.readLine().trimmed().toStdString();
    }
    // An flrig call with one int parameter; the answer's body.
    std::string flrig(const std::string& method, int value) {
        const QByteArray body = "<?xml version=\"1.0\"?><methodCall><methodName>" +
                                QByteArray::fromStdString(method) +
                                "</methodName><params><param><value><i4>" + QByteArray::number(value) +
                                "</i4></value></param></params></methodCall>";
        socket_.write("POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray answer;
        waitUntil(
            [&] {
                answer += socket_.readAll();
                return answer.contains("</methodResponse>");
            },
            10000);
        return answer.toStdString();
    }
    void vanish() { socket_.abort(); }

private:
    QTcpSocket socket_;
};

class TransferKeying : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (Debian package libhamlib-utils) is not installed";
        ensureApplication();
        sim::SimConfig config;
        config.model = sim::Model::IC746PRO;
        config.baud = 4800;
        config.logPath = run.folder().toStdString() + "/sim.log";
        run.startRadio(config);
        radio = &run.radio();
        ASSERT_TRUE(radio->channel({1, 1}));
        sample = *radio->channel({1, 1});
        for (int channel = 1; channel <= Channels; ++channel)
            ASSERT_TRUE(
                radio->setChannel({1, channel}, Tagged(sample, "ON" + std::to_string(100 + channel))));
        run.store("CommPort", radio->path());
        run.store("Radio", "IC-746PRO");
        run.store("TxAdr", "66");
        // A clear is quick (a short frame a channel): all 99 channels, so that it lasts some seconds.
        run.store("MaxMem", GetParam().transfer == Transfer::Clear ? "99" : std::to_string(Channels));
        // The list an upload sends: every channel with a name the radio does not hold yet.
        std::string list;
        for (int channel = 1; channel <= Channels; ++channel)
            list += Address(channel) + ";" + Hex(Uploaded(channel)) + "\r\n";
        QFile file(memch());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list.data(), static_cast<qint64>(list.size()));
        file.close();
        rigctldPort = FreePort();
        run.setRigctld({true, rigctldPort, std::nullopt});
        flrigPort = FreePort();
        run.setFlrig({true, flrigPort, std::nullopt});
        run.startWindow();
        run.window().dialogHooks().question = [](const QString& text, const QString&) {
            return text.contains("Clear All Memories");  // and no to saving lists first
        };
    }

    static std::string Address(int channel) {
        const std::string number = std::to_string(channel);
        return std::string(4 - number.size(), '0') + number;
    }
    sim::Bytes Uploaded(int channel) const { return Tagged(sample, "UP" + std::to_string(100 + channel)); }
    QString memch() const { return run.folder() + "/" + MemchFileName; }
    std::string memchText() const {
        QFile file(memch());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }

    // Memory frames the radio received so far (requests, writes or clears of channels).
    int memoryFrames() {
        int count = 0;
        for (const LoggedFrame& frame : ReadLog(run.folder() + "/sim.log")) count += IsMemoryFrame(frame);
        return count;
    }
    // Where in the log the radio received a frame ending in `tail`, after position `from`; -1 if not.
    int received(const QString& tail, int from = 0) {
        const std::vector<LoggedFrame> frames = ReadLog(run.folder() + "/sim.log");
        for (int i = from; i < static_cast<int>(frames.size()); ++i)
            if (frames[static_cast<std::size_t>(i)].received &&
                frames[static_cast<std::size_t>(i)].bytes.endsWith(tail))
                return i;
        return -1;
    }
    // The log position of the first memory frame at or after `from`; -1 if none.
    int memoryFrameAfter(int from) {
        const std::vector<LoggedFrame> frames = ReadLog(run.folder() + "/sim.log");
        for (int i = from; i < static_cast<int>(frames.size()); ++i)
            if (IsMemoryFrame(frames[static_cast<std::size_t>(i)])) return i;
        return -1;
    }

    GuiRun run;
    sim::SimulatedRadio* radio = nullptr;
    sim::Bytes sample;
    int rigctldPort = 0;
    int flrigPort = 0;
};

TEST_P(TransferKeying, ThePttGoesOutBetweenTwoChannelsAndTheTransferStaysRight) {
    const Case c = GetParam();
    const std::string listBefore = memchText();
    ui::MemoryManagerWindow manager(&run.window(), run.logic().memoryManager(), run.window().dialogHooks());
    manager.load("1");
    manager.show();
    const char* command = c.transfer == Transfer::Read     ? "mnuRM"
                          : c.transfer == Transfer::Upload ? "mnuUpAll"
                                                           : "mnuDelRig";
    manager.findChild<QAction*>(command)->trigger();
    ASSERT_TRUE(run.logic().memoryManager().transferRunning());
    ASSERT_TRUE(waitUntil([&] { return memoryFrames() >= 3; }, 10000)) << "the transfer under way";

    // Keyed by a client during the transfer.
    const bool flrig = c.unkey == Unkey::FlrigPtt0;
    Client client(flrig ? flrigPort : rigctldPort);
    ASSERT_TRUE(client.connected());
    QElapsedTimer since;
    since.start();
    if (flrig)
        EXPECT_EQ(client.flrig("rig.set_ptt", 1).find("<fault>"), std::string::npos);
    else
        EXPECT_EQ(client.rigctld("T 1"), "RPRT 0");
    int keyedAt = -1;
    ASSERT_TRUE(waitUntil([&] { return (keyedAt = received("1C 00 01 FD")) >= 0; }, 5000));
    RecordProperty("keyed_after_ms", static_cast<int>(since.elapsed()));
    EXPECT_TRUE(radio->state().transmitting);
    ASSERT_TRUE(run.logic().memoryManager().transferRunning()) << "keyed while the transfer runs";

    // And unkeyed, asked for or owed, while it still runs.
    std::optional<app::TerminationSignals> termination;
    since.restart();
    switch (c.unkey) {
        case Unkey::RigctldT0:
            EXPECT_EQ(client.rigctld("T 0"), "RPRT 0");
            break;
        case Unkey::FlrigPtt0:
            EXPECT_EQ(client.flrig("rig.set_ptt", 0).find("<fault>"), std::string::npos);
            break;
        case Unkey::ClientGoes:
            client.vanish();
            break;
        case Unkey::TerminationSignal:
            termination.emplace();
            app::EndOnTerminationSignals(*termination, run.assembly());
            ::raise(SIGTERM);
            break;
    }
    int unkeyedAt = -1;
    ASSERT_TRUE(waitUntil([&] { return (unkeyedAt = received("1C 00 00 FD", keyedAt)) >= 0; }, 5000));
    RecordProperty("unkeyed_after_ms", static_cast<int>(since.elapsed()));
    EXPECT_TRUE(waitUntil([&] { return !radio->state().transmitting; }, 2000));
    EXPECT_GE(memoryFrameAfter(keyedAt), 0) << "the transfer went on between the key and the unkey";
    if (c.transfer == Transfer::Read && c.unkey != Unkey::TerminationSignal) {
        // A client tunes the radio during the read, as gpredict's Doppler tracking does.
        Client tuner(rigctldPort);
        ASSERT_TRUE(tuner.connected());
        since.restart();
        EXPECT_EQ(tuner.rigctld("F 7074000"), "RPRT 0");
        EXPECT_TRUE(waitUntil([&] { return radio->frequency() == 7'074'000u; }, 5000));
        RecordProperty("tuned_after_ms", static_cast<int>(since.elapsed()));
        EXPECT_TRUE(run.logic().memoryManager().transferRunning()) << "tuned during the read";
    }
    EXPECT_TRUE(waitUntil([&] { return !run.logic().memoryManager().transferRunning(); }, 60000));

    const bool stopped = c.unkey == Unkey::TerminationSignal;
    if (stopped) {
        // Ended at the next channel: after the unkey no other channel is asked, written or
        // cleared (the channel under way may still get its own tries: an upload sends each row twice).
        const std::vector<LoggedFrame> frames = ReadLog(run.folder() + "/sim.log");
        QString underWay;
        for (int i = unkeyedAt; i >= 0 && underWay.isEmpty(); --i)
            if (IsMemoryFrame(frames[static_cast<std::size_t>(i)]))
                underWay = frames[static_cast<std::size_t>(i)].bytes;
        for (std::size_t i = static_cast<std::size_t>(unkeyedAt) + 1; i < frames.size(); ++i)
            if (IsMemoryFrame(frames[i])) {
                EXPECT_EQ(frames[i].bytes, underWay) << "a channel after the stop";
            }
    } else {
        EXPECT_GE(memoryFrameAfter(unkeyedAt), 0) << "the transfer went on after the unkey";
    }
    // Every channel the transfer did is right; a stopped one leaves the rest as it was.
    for (int channel = 1; channel <= Channels; ++channel) {
        SCOPED_TRACE(channel);
        const std::optional<sim::Bytes> now = radio->channel({1, channel});
        const sim::Bytes before = Tagged(sample, "ON" + std::to_string(100 + channel));
        switch (c.transfer) {
            case Transfer::Read:
                EXPECT_EQ(now, before);
                break;
            case Transfer::Upload:
                if (stopped)
                    EXPECT_TRUE(now == before || now == Uploaded(channel));
                else
                    EXPECT_EQ(now, Uploaded(channel));
                break;
            case Transfer::Clear:
                if (stopped)
                    EXPECT_TRUE(now == before || !now);
                else
                    EXPECT_FALSE(now);
                break;
        }
    }
    if (c.transfer == Transfer::Read) {
        std::string read;
        for (char ch : radio->memoriesTextAsRead(Channels)) {
            if (ch == '\n') read += '\r';
            read += ch;
        }
        EXPECT_EQ(memchText(), stopped ? listBefore : read) << "a stopped read changes no file";
    }
}

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    static const char* const transfers[] = {"Read", "Upload", "Clear"};
    static const char* const unkeys[] = {"RigctldT0", "FlrigPtt0", "ClientGoes", "TerminationSignal"};
    return std::string(transfers[static_cast<int>(info.param.transfer)]) + "_" +
           unkeys[static_cast<int>(info.param.unkey)];
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, TransferKeying,
    ::testing::Values(Case{Transfer::Read, Unkey::RigctldT0}, Case{Transfer::Read, Unkey::FlrigPtt0},
                      Case{Transfer::Read, Unkey::ClientGoes}, Case{Transfer::Read, Unkey::TerminationSignal},
                      Case{Transfer::Upload, Unkey::RigctldT0}, Case{Transfer::Upload, Unkey::FlrigPtt0},
                      Case{Transfer::Upload, Unkey::ClientGoes},
                      Case{Transfer::Upload, Unkey::TerminationSignal},
                      Case{Transfer::Clear, Unkey::RigctldT0}, Case{Transfer::Clear, Unkey::FlrigPtt0},
                      Case{Transfer::Clear, Unkey::ClientGoes},
                      Case{Transfer::Clear, Unkey::TerminationSignal}),
    NameOf);

}  // namespace
}  // namespace veldrin::guitest
