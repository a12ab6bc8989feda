// How long the memory manager's read of all 495 IC-7000 channels (five banks of 99, every one
// filled) takes through the program's threaded session and serial adapter, against the simulated
// radio paced at 4800 baud, compared with the time its bytes need on the line: 64 bytes a channel
// (the 10-byte echo of the request and the 54-byte answer), 2.083 ms a byte, 66 s in all.
//
// Four reads:
//   clean         the transfer alone (no polling to keep up: a headless read);
//   panel         as in the program with no client: polling on, so the status is refreshed
//                 between channels for the panel;
//   client        the same with a rigctld client asking "f", "m" and "t" once a second, as
//                 WSJT-X or a logger does;
//   disturbed     a one-wire line with late answers (150 ms, 400 ms), a frequency report after an
//                 answer and a half-second stall, where no channel may be lost.
// Prints the figures, "channels lost <n>" (exits non-zero unless 0), the client's answers that
// were no value, and last "read/wire", "panel/clean" and "client/clean".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "SimulatedRadio.h"
#include "memory/MemoryRead.h"
#include "memory/WorkingListFile.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtTcpListener.h"
#include "platform/qt/QtTimerFactory.h"
#include "platform/qt/QtUiPoster.h"
#include "platform/qt/QtWorkerThread.h"
#include "rigctl/RigctlServer.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs the event loop (the user-interface thread's part) until `done` holds.
template <class Done>
void RunEventsUntil(Done done) {
    QTimer look;  // wakes the loop now and then when nothing else does
    look.start(100);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

constexpr double kCharMs = 10.0 * 1000.0 / 4800.0;  // 10 bits a byte at 4800 baud
constexpr int kBytesPerChannel = 64;

// Names the channels that gave no full answer at first, with the time since the read began.
class Misses : public veldrin::MemReadProgress {
public:
    void readStarted(const veldrin::MemReadPlan& plan, int) override {
        start_ = Clock::now();
        banked_ = plan.banked;
    }
    void channelRead(const veldrin::MemReadStep& step) override {
        if (step.done == stallAt) radio->stall(500ms);
        if (step.whole) return;
        const double at = std::chrono::duration<double>(Clock::now() - start_).count();
        list += " " + veldrin::MemReadLabel(banked_, step.address) + "@" +
                std::to_string(static_cast<int>(at)) + "s";
    }
    void readFinished() override {}
    std::string list;
    int stallAt = 0;  // the radio stalls after this many channels
    veldrin::sim::SimulatedRadio* radio = nullptr;

private:
    Clock::time_point start_;
    bool banked_ = true;
};

// A rigctld client on a thread of its own: "f", "m" and "t" once a second, each answer counted.
class PollingClient {
public:
    explicit PollingClient(int port) : thread_([this, port] { run(port); }) {}
    ~PollingClient() {
        stop_ = true;
        thread_.join();
    }
    int answers() const { return answers_; }
    int noValue() const { return noValue_; }

private:
    void run(int port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return;
        }
        timeval wait{0, 200'000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string pending;
        while (!stop_) {
            const auto next = Clock::now() + 1s;
            const std::string request = "f\nm\nt\n";
            if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) break;
            // f: one line; m: two lines (mode and passband); t: one line.
            int lines = 0;
            while (!stop_ && lines < 4) {
                char buffer[256];
                const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
                if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                    const std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    ++lines;
                    if (line.rfind("RPRT", 0) == 0) ++noValue_;
                }
            }
            answers_ += lines;
            std::this_thread::sleep_until(next);
        }
        close(fd);
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> answers_{0};
    std::atomic<int> noValue_{0};
    std::thread thread_;
};

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

enum class Run { Clean, Panel, Client, Disturbed };

const char* NameOf(Run run) {
    switch (run) {
        case Run::Clean:
            return "clean line, the transfer alone";
        case Run::Panel:
            return "clean line, polling on (the panel's refreshes)";
        case Run::Client:
            return "clean line, polling on, a rigctld client asking f, m, t once a second";
        case Run::Disturbed:
            break;
    }
    return "disturbed one-wire line";
}

struct Outcome {
    int lost = 0;  // channels not in memch.txt as the radio holds them
    double readMs = 0;
    double wireMs = 0;
};

Outcome ReadOnce(Run run) {
    using namespace veldrin;
    const bool disturbed = run == Run::Disturbed;
    sim::SimConfig config;
    config.model = sim::Model::IC7000;
    config.baud = 4800;
    config.oneWire = disturbed;
    sim::SimulatedRadio radio(config);
    const auto sample = radio.channel({1, 1});
    if (!sample) {
        std::fprintf(stderr, "the simulator has no sample channel A1\n");
        std::exit(1);
    }
    for (int bank = 1; bank <= 5; ++bank)
        for (int channel = 1; channel <= 99; ++channel) radio.setChannel({bank, channel}, sample);
    radio.setFrequency(7'074'000);
    const std::string path = radio.start();
    if (disturbed) {
        radio.delayAnswer({0x1A, 0x00, 0x01, 0x00, 0x10}, 150ms);
        radio.delayAnswer({0x1A, 0x00, 0x04, 0x00, 0x40}, 400ms);
        radio.injectAfterAnswer({0x1A, 0x00, 0x02, 0x00, 0x20}, radio.frequencyReport(7'074'000));
    }

    // The session as the program runs it: on a thread of its own, its news posted here.
    QtSerialPort port;
    QtWorkerThread thread;
    QtUiPoster ui;
    RadioSession session(port, thread, ui);
    session.setPortNumber(path);
    session.setRadioAddress("70");
    bool opened = false, answered = false;
    session.openPort([&](bool done) {
        opened = done;
        answered = true;
    });
    RunEventsUntil([&] { return answered; });
    if (!opened) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), session.link().PortError.c_str());
        std::exit(1);
    }
    if (run == Run::Panel || run == Run::Client) session.startPolling();

    Options options;
    options.RadioModel = "IC-7000";
    QtTcpListener listener;
    QtTimerFactory timers;
    RigctlServer server({session, options, listener, timers, "VELDRIN bench"});
    std::unique_ptr<PollingClient> client;
    if (run == Run::Client) {
        std::string error;
        const int serverPort = FreePort();
        if (!server.start({"127.0.0.1", serverPort}, error)) {
            std::fprintf(stderr, "the rigctld server cannot listen: %s\n", error.c_str());
            std::exit(1);
        }
        // Polling runs for a moment first, so the client's first answers come from a fresh status.
        const auto warm = Clock::now() + 1s;
        RunEventsUntil([&] { return Clock::now() >= warm; });
        client = std::make_unique<PollingClient>(serverPort);
    }

    std::string folder = (fs::temp_directory_path() / "veldrin-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::exit(1);
    const MemReadPlan plan = PlanMemRead(*FindRadioModel(ModelIc7000), "All", 99);

    auto misses = std::make_shared<Misses>();
    misses->stallAt = disturbed ? 250 : 0;
    misses->radio = &radio;
    MemReadResult result;
    bool done = false;
    const auto start = Clock::now();
    MemRead(session, plan, misses, [&](const MemReadResult& r) {
        result = r;
        ReplaceWorkingListFile(folder, r.lines);
        done = true;
    });
    RunEventsUntil([&] { return done; });
    Outcome outcome;
    outcome.readMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const int clientAnswers = client ? client->answers() : 0;
    const int clientNoValue = client ? client->noValue() : 0;
    client.reset();
    server.stop();

    // Lost: what memch.txt does not hold exactly as the radio does.
    std::string expected = radio.memoriesTextAsRead(99);
    std::string got;
    if (FILE* file = std::fopen((fs::path(folder) / "memch.txt").c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) got.append(buffer, n);
        std::fclose(file);
    }
    got.erase(std::remove(got.begin(), got.end(), '\r'), got.end());
    int same = 0;
    for (std::size_t from = 0, end; (end = expected.find('\n', from)) != std::string::npos; from = end + 1)
        same += got.find(expected.substr(from, end - from + 1)) != std::string::npos;
    outcome.lost = result.planned - same;
    fs::remove_all(folder);

    outcome.wireMs = result.planned * kBytesPerChannel * kCharMs;
    std::printf("%s\n", NameOf(run));
    std::printf("  channels read     %d (records %d, empty %d, no answer %d, refused %d)\n", result.planned,
                result.records, result.empty, result.unanswered, result.refused);
    if (!misses->list.empty()) std::printf("  not whole at first%s\n", misses->list.c_str());
    std::printf("  read time         %.1f s\n", outcome.readMs / 1000.0);
    std::printf("  wire time         %.1f s (%d bytes a channel)\n", outcome.wireMs / 1000.0,
                kBytesPerChannel);
    std::printf("  per channel       %.1f ms read, %.1f ms on the wire\n", outcome.readMs / result.planned,
                outcome.wireMs / result.planned);
    if (run == Run::Client)
        std::printf("  client answers    %d lines, %d of them no value (RPRT)\n", clientAnswers,
                    clientNoValue);
    std::printf("  channels lost %d\n", outcome.lost);
    std::printf("  read/wire %.3f\n", outcome.readMs / outcome.wireMs);
    std::fflush(stdout);
    return outcome;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const Outcome clean = ReadOnce(Run::Clean);
    const Outcome panel = ReadOnce(Run::Panel);
    const Outcome client = ReadOnce(Run::Client);
    const Outcome disturbed = ReadOnce(Run::Disturbed);
    const int lost = clean.lost + panel.lost + client.lost + disturbed.lost;
    std::printf("channels lost %d\n", lost);
    std::printf("read/wire %.3f\n", clean.readMs / clean.wireMs);
    std::printf("panel/clean %.3f (goal <= 1.05)\n", panel.readMs / clean.readMs);
    std::printf("client/clean %.3f (goal <= 1.10)\n", client.readMs / clean.readMs);
    return lost == 0 ? 0 : 1;
}
