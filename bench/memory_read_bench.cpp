// How long the memory manager's read of all 495 IC-7000 channels (five banks of 99, every one
// filled) takes through the program's session and serial adapter, against the simulated radio
// paced at 4800 baud, compared with the time its bytes need on the line: 64 bytes a channel
// (the 10-byte echo of the request and the 54-byte answer), 2.083 ms a byte, 66 s in all.
// Then the same read on a disturbed one-wire line (late answers, a report, a stall), where no
// channel may be lost. Prints the figures, "channels lost <n>" (exits non-zero unless 0) and,
// last, "read/wire <ratio>" of the clean read.
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SimulatedRadio.h"
#include "memory/MemoryRead.h"
#include "platform/PollTimer.h"
#include "platform/qt/QtSerialPort.h"
#include "session/SessionCore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kCharMs = 10.0 * 1000.0 / 4800.0;  // 10 bits a byte at 4800 baud
constexpr int kBytesPerChannel = 64;

// Names the channels that gave no full answer, with the time since the read began.
class Misses : public veldrin::MemReadProgress {
public:
    void readStarted(const veldrin::MemReadPlan&, int) override { start_ = Clock::now(); }
    void channelRead(const veldrin::MemReadStep& step) override {
        if (step.done == stallAt) radio->stall(std::chrono::milliseconds(500));
        if (step.kept) return;
        const double at = std::chrono::duration<double>(Clock::now() - start_).count();
        list += " " + step.label + "@" + std::to_string(static_cast<int>(at)) + "s";
    }
    void readFinished() override {}
    std::string list;
    int stallAt = 0;  // the radio stalls after this many channels
    veldrin::sim::SimulatedRadio* radio = nullptr;

private:
    Clock::time_point start_;
};

class IdleTimer : public veldrin::PollTimer {
public:
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};

struct Outcome {
    int lost = 0;  // channels not in memch.txt as the radio holds them
    double readMs = 0;
    double wireMs = 0;
};

// One read of all 495 channels; `disturbed` adds a late answer (150 ms), a very late one
// (400 ms), a transceive report after an answer and a half-second stall of the radio, on a
// one-wire line where bytes that meet garble both frames.
Outcome ReadOnce(bool disturbed) {
    using namespace veldrin;
    using namespace std::chrono_literals;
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
    const std::string path = radio.start();
    if (disturbed) {
        radio.delayAnswer({0x1A, 0x00, 0x01, 0x00, 0x10}, 150ms);
        radio.delayAnswer({0x1A, 0x00, 0x04, 0x00, 0x40}, 400ms);
        radio.injectAfterAnswer({0x1A, 0x00, 0x02, 0x00, 0x20}, radio.frequencyReport(7'074'000));
    }

    QtSerialPort port;
    IdleTimer timer1;
    SessionCore session(port, timer1);
    session.linkState().ComPortNumber = path;
    session.linkState().RadioAddress = "70";
    session.OpenRadioPort();
    if (!session.linkState().PortOpen) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), session.linkState().PortError.c_str());
        std::exit(1);
    }

    std::string folder = (fs::temp_directory_path() / "veldrin-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::exit(1);
    const RadioModelInfo* model = FindRadioModel(ModelIc7000);
    const MemReadPlan plan = PlanMemRead(*model, "All", 99);

    Misses misses;
    misses.stallAt = disturbed ? 250 : 0;
    misses.radio = &radio;
    const auto start = Clock::now();
    const MemReadResult result = MemRead(session, plan, folder, &misses);
    Outcome outcome;
    outcome.readMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    radio.stop();
    fs::remove_all(folder);

    outcome.wireMs = result.planned * kBytesPerChannel * kCharMs;
    std::printf("%s line\n", disturbed ? "disturbed one-wire" : "clean");
    std::printf("  channels read     %d (records %d, empty %d, no answer %d, refused %d)\n", result.planned,
                result.records, result.empty, result.unanswered, result.refused);
    if (!misses.list.empty()) std::printf("  not kept at first %s\n", misses.list.c_str());
    std::printf("  read time         %.1f s\n", outcome.readMs / 1000.0);
    std::printf("  wire time         %.1f s (%d bytes a channel)\n", outcome.wireMs / 1000.0,
                kBytesPerChannel);
    std::printf("  per channel       %.1f ms read, %.1f ms on the wire\n", outcome.readMs / result.planned,
                outcome.wireMs / result.planned);
    std::printf("  channels lost %d\n", outcome.lost);
    std::printf("  read/wire %.3f\n", outcome.readMs / outcome.wireMs);
    return outcome;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const Outcome clean = ReadOnce(false);
    const Outcome disturbed = ReadOnce(true);
    std::printf("channels lost %d\n", clean.lost + disturbed.lost);
    std::printf("read/wire %.3f\n", clean.readMs / clean.wireMs);
    return clean.lost + disturbed.lost == 0 ? 0 : 1;
}
