// How long one CI-V transaction (write a frame, take echo and answer) takes through the link
// over QtSerialPort, against the time its bytes need on a 4800 baud line.
// The far end is a pseudo-terminal played by a thread that sends every echo and answer byte
// at the line's pace (a pty itself has no baud rate). Prints one figure per command and the
// overall ratio last, as "transaction/wire <ratio>".
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "link/CommandCatalogue.h"
#include "link/Link.h"
#include "link/LinkEvents.h"
#include "link/LinkState.h"
#include "platform/qt/QtSerialPort.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Ten bits a byte (start, eight data, stop) at 4800 baud is 10 / 4800 s, about 2.083 ms. It is
// held in whole nanoseconds so the pacing below can work in integer arithmetic.
constexpr std::chrono::nanoseconds kCharTime{2'083'333};  // 10 bits at 4800 baud
constexpr int kRounds = 50;
constexpr std::uint8_t kRadio = 0x70;

// Builds a frame as the radio sends it: FE FE, then 00 as the destination and kRadio as the
// source, the body, and FD to close. A reply with a one-byte body is 6 bytes; the 03 reply's
// six-byte body makes it 11.
Bytes RadioFrame(const Bytes& body) {
    Bytes frame{0xFE, 0xFE, 0x00, kRadio};
    frame.insert(frame.end(), body.begin(), body.end());
    frame.push_back(0xFD);
    return frame;
}

// The radio: echoes each frame and answers "03" with its frequency, everything else with FB.
class PacedRadio {
public:
    // The thread starts here, but thread_ is declared after master_ and stop_, so both are set
    // before run() begins.
    explicit PacedRadio(int masterFd) : master_(masterFd), thread_([this] { run(); }) {}
    ~PacedRadio() {
        stop_ = true;
        thread_.join();
    }

private:
    // The 20 ms poll timeout lets the loop see stop_ even while no bytes arrive. Bytes gather in
    // pending until an FD closes a frame, so a frame split across reads is still answered whole.
    void run() {
        Bytes pending;
        while (!stop_) {
            pollfd watch{master_, POLLIN, 0};
            if (poll(&watch, 1, 20) <= 0) continue;
            std::uint8_t buffer[256];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) continue;
            pending.insert(pending.end(), buffer, buffer + got);
            const auto end = std::find(pending.begin(), pending.end(), std::uint8_t{0xFD});
            if (end == pending.end()) continue;
            Bytes frame(pending.begin(), end + 1);
            pending.erase(pending.begin(), end + 1);
            answer(frame);
        }
    }

    // The start time is taken once and every byte is scheduled from it, so time spent in write()
    // never adds up over the frame. The expected length of 17 splits as a 6-byte echo plus the
    // 11-byte 03 reply, or an 11-byte echo plus the 6-byte FB reply.
    void answer(const Bytes& frame) {
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        Bytes out = frame;  // the bus echo
        const Bytes reply = frame.size() > 4 && frame[4] == 0x03
                                ? RadioFrame({0x03, 0x00, 0x50, 0x19, 0x14, 0x00})
                                : RadioFrame({0xFB});
        out.insert(out.end(), reply.begin(), reply.end());
        // Byte i is complete on the line (i + 1) character times after the frame went out.
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The sum may pass one second and is split into seconds and nanoseconds. For example,
            // tv_nsec 999,000,000 with i = 0 gives 1,001,083,333, which is one more second and
            // 1,083,333 ns.
            const long long at = start.tv_nsec + static_cast<long long>(i + 1) * kCharTime.count();
            timespec deadline{start.tv_sec + static_cast<time_t>(at / 1'000'000'000),
                              static_cast<long>(at % 1'000'000'000)};
            // The deadline is absolute, so sleeping again after an interruption keeps the same
            // target instead of stretching it.
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
            }
            // A failed write drops the rest of this echo and answer.
            if (::write(master_, &out[i], 1) != 1) return;
        }
    }

    int master_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Figures {
    double meanMs = 0;
    double minMs = 0;
    double maxMs = 0;
    double wireMs = 0;
    int wrong = 0;
};

// Takes every frame and link event and ignores it, so a Link can run without the rest of the
// program.
struct Quiet : veldrin::FrameListener, veldrin::LinkEvents {
    void frameHeard(const veldrin::CivFrame&) override {}
    void radioSilent() override {}
    void portUnusable(const std::string&) override {}
    void portOpenFailed(const std::string&) override {}
};

// Times kRounds calls of SendTo. A round counts as wrong when it is not answered or needed more
// than one write.
Figures Measure(veldrin::Link& link, const veldrin::CivCommand& command, std::size_t expectedLength) {
    std::vector<double> times;
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        const veldrin::Transaction t = link.SendTo(command);
        const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        times.push_back(took);
        if (t.outcome != veldrin::Transaction::Outcome::Answered || t.writes != 1) ++f.wrong;
    }
    double sum = 0;
    for (double t : times) sum += t;
    f.meanMs = sum / static_cast<double>(times.size());
    f.minMs = *std::min_element(times.begin(), times.end());
    f.maxMs = *std::max_element(times.begin(), times.end());
    // This is the line time of the expected bytes: for 17 bytes, 17 × 2.083 ms is about 35.4 ms.
    f.wireMs =
        static_cast<double>(expectedLength) * std::chrono::duration<double, std::milli>(kCharTime).count();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Raw mode stops the line discipline on the slave side from echoing or translating bytes,
    // which would corrupt the binary frames.
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);

    veldrin::QtSerialPort port;
    if (!port.open(name)) {
        std::fprintf(stderr, "%s\n", port.openError().c_str());
        return 1;
    }
    // The paced radio starts only once the port is open, so its first read finds the link ready.
    PacedRadio radio(master);
    veldrin::LinkState state;
    Quiet quiet;
    veldrin::Link link(port, state, quiet, quiet);

    const veldrin::CivCommand pollFrequency = veldrin::cmd::ReadFrequency;
    const veldrin::CivCommand setFrequency = veldrin::cmd::SetFrequency(14'195'000);
    // These figures are thrown away so first-use costs do not weigh on the measured rounds.
    Measure(link, pollFrequency, 17);  // warm-up: first use of the pty and the thread

    const struct {
        const char* label;
        veldrin::CivCommand command;
    } commands[] = {{"03 poll frequency", pollFrequency}, {"05 set frequency", setFrequency}};
    double meanSum = 0;
    double wireSum = 0;
    int wrong = 0;
    std::printf("%-20s %9s %9s %9s %9s %7s\n", "command (17 bytes)", "mean ms", "min ms", "max ms", "wire ms",
                "ratio");
    for (const auto& command : commands) {
        const Figures f = Measure(link, command.command, 17);
        std::printf("%-20s %9.2f %9.2f %9.2f %9.2f %7.3f\n", command.label, f.meanMs, f.minMs, f.maxMs,
                    f.wireMs, f.meanMs / f.wireMs);
        meanSum += f.meanMs;
        wireSum += f.wireMs;
        wrong += f.wrong;
    }
    std::printf("rounds %d per command, unanswered or repeated %d\n", kRounds, wrong);
    std::printf("transaction/wire %.2f\n", meanSum / wireSum);
    ::close(slave);
    port.close();
    // Exit code 2 sets wrong answers apart from the exit code 1 of a setup failure.
    return wrong == 0 ? 0 : 2;
}
