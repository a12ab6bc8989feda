// How late a 10 ms timer on the user-interface thread fires while the program works a radio: the
// whole program (its assembly, its window, the session on its own thread) against the simulator
// paced at 4800 baud, first while the panel polls, then while the memory manager reads every
// channel. Prints p50, p99 and the worst lateness of each phase. `--load N` keeps N more threads
// spinning meanwhile, as a busy computer would.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "SimulatedRadio.h"
#include "app/ProgramAssembly.h"
#include "memory/MemoryManager.h"
#include "platform/qt/QtSettingsStore.h"
#include "program/ProgramLogic.h"
#include "ui/DialogHooks.h"
#include "ui/MainWindow.h"
#include "ui/MemoryManagerWindow.h"

namespace {

using namespace veldrin;

constexpr int kTickMs = 10;
constexpr int kPollingPhaseMs = 10'000;

// Records how much later than asked each tick of a 10 ms timer comes.
class TickLateness {
public:
    TickLateness() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) late_.push_back(static_cast<double>(now - last_) / 1e6 - kTickMs);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    // Starts a new phase.
    void clear() {
        late_.clear();
        last_ = -1;
    }
    void print(const char* phase) {
        std::vector<double> late = late_;
        if (late.empty()) {
            std::printf("%-32s no ticks\n", phase);
            return;
        }
        std::sort(late.begin(), late.end());
        auto at = [&](double share) {
            return std::max(0.0,
                            late[std::min(late.size() - 1, static_cast<std::size_t>(share * late.size()))]);
        };
        std::printf("%-32s p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  (%zu ticks; goal p99 <= 20 ms)\n", phase,
                    at(0.5), at(0.99), std::max(0.0, late.back()), late.size());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    std::vector<double> late_;
};

void RunEventsFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace

int main(int argc, char** argv) {
    int load = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--load") == 0) load = std::atoi(argv[i + 1]);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    std::atomic<bool> stopLoad{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < load; ++i)
        spinners.emplace_back([&] {
            unsigned long spin = 0;
            while (!stopLoad.load(std::memory_order_relaxed)) spin = spin * 3 + 1;
            std::printf("%s", spin == 42 ? " " : "");  // keeps the loop from being optimised away
        });

    QTemporaryDir folder;
    sim::SimConfig config;
    config.baud = 4800;
    sim::SimulatedRadio radio(config);
    const std::string port = radio.start();
    {
        QtSettingsStore settings(folder.filePath("veldrin.ini"));
        settings.save("VELDRIN", "Properties", "CommPort", port);
        settings.save("VELDRIN", "Properties", "Radio", "IC-7000");
        settings.save("VELDRIN", "Properties", "TxAdr", "70");
        settings.save("VELDRIN", "Properties", "MaxMem", "99");
    }
    app::AssemblyConfig assemblyConfig;
    assemblyConfig.settingsFile = folder.filePath("veldrin.ini");
    assemblyConfig.appFolder = folder.path();
    app::ProgramAssembly program(assemblyConfig);
    program.window().dialogHooks().messageBox = [](const QString& text) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    };
    program.window().dialogHooks().question = [](const QString&, const QString&) { return false; };
    program.load();
    program.window().show();
    RunEventsFor(2000);  // start-up done, polling under way

    TickLateness ticks;
    RunEventsFor(kPollingPhaseMs);
    ticks.print("while the panel polls:");

    ui::MemoryManagerWindow manager(&program.window(), program.logic().memoryManager(),
                                    program.window().dialogHooks());
    manager.load("A01");
    manager.show();
    RunEventsFor(500);
    ticks.clear();
    QElapsedTimer read;
    read.start();
    manager.findChild<QAction*>("mnuRM")->trigger();
    while (program.logic().memoryManager().transferRunning()) RunEventsFor(100);
    const double seconds = read.elapsed() / 1000.0;
    ticks.print("while all memories are read:");
    std::printf("the read took %.1f s\n", seconds);
    if (load) std::printf("(with %d more threads spinning)\n", load);

    stopLoad = true;
    for (std::thread& spinner : spinners) spinner.join();
    return 0;
}
