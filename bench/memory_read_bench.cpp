// How long the memory manager's read of all 495 IC-7000 channels (five banks of 99, every one
// filled) takes through the program's session and serial adapter, against the simulated radio
// paced at 4800 baud, compared with the time its bytes need on the line: 64 bytes a channel
// (the 10-byte echo of the request and the 54-byte answer), 2.083 ms a byte, 66 s in all.
// Prints the figures and, last, "read/wire <ratio>".
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SimulatedRadio.h"
#include "memory/MemoryRead.h"
#include "platform/PollTimer.h"
#include "platform/qt/QtSerialPort.h"
#include "session/RadioSession.h"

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
        if (step.kept) return;
        const double at = std::chrono::duration<double>(Clock::now() - start_).count();
        list += " " + step.label + "@" + std::to_string(static_cast<int>(at)) + "s";
    }
    void readFinished() override {}
    std::string list;

private:
    Clock::time_point start_;
};

class IdleTimer : public veldrin::PollTimer {
public:
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    using namespace veldrin;

    sim::SimConfig config;
    config.model = sim::Model::IC7000;
    config.baud = 4800;
    sim::SimulatedRadio radio(config);
    const auto sample = radio.channel({1, 1});
    if (!sample) {
        std::fprintf(stderr, "the simulator has no sample channel A1\n");
        return 1;
    }
    for (int bank = 1; bank <= 5; ++bank)
        for (int channel = 1; channel <= 99; ++channel) radio.setChannel({bank, channel}, sample);
    const std::string path = radio.start();

    QtSerialPort port;
    IdleTimer timer1;
    RadioSession session(port, timer1);
    session.linkState().ComPortNumber = path;
    session.linkState().RadioAddress = "70";
    session.OpenRadioPort();
    if (!session.linkState().PortOpen) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), session.linkState().PortError.c_str());
        return 1;
    }

    std::string folder = (fs::temp_directory_path() / "veldrin-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const RadioModelInfo* model = FindRadioModel(ModelIc7000);
    const MemReadPlan plan = PlanMemRead(*model, "All", 99);

    Misses misses;
    const auto start = Clock::now();
    const MemReadResult result = MemRead(session, plan, folder, &misses);
    const double readMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    radio.stop();
    fs::remove_all(folder);

    const double wireMs = result.planned * kBytesPerChannel * kCharMs;
    std::printf("channels read     %d (records %d, empty %d, no answer %d, refused %d)\n", result.planned,
                result.records, result.empty, result.unanswered, result.refused);
    if (!misses.list.empty()) std::printf("not kept         %s\n", misses.list.c_str());
    std::printf("read time         %.1f s\n", readMs / 1000.0);
    std::printf("wire time         %.1f s (%d bytes a channel)\n", wireMs / 1000.0, kBytesPerChannel);
    std::printf("per channel       %.1f ms read, %.1f ms on the wire\n", readMs / result.planned,
                wireMs / result.planned);
    std::printf("read/wire %.3f\n", readMs / wireMs);
    return result.complete() && result.records == 495 ? 0 : 1;
}
