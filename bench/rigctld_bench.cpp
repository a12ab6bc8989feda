// Hamlib's rigctl reading the frequency through VELDRIN's rigctld server ("-m 2", NET rigctl)
// beside rigctl reading it straight from the radio ("-m 3060", IC-7000 over CI-V), both against
// the simulator paced at 4800 baud. Each rigctl run opens the rig, reads the frequency once and
// closes, as a logger's poll from a script does. Also the round trip of one "f" request on an open
// connection, as a program that keeps its connection sees it, against the wire time of one poll;
// and the polling's pace while five clients ask "f" as fast as they can. Prints the figures and,
// last, the ratio "through VELDRIN / direct".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 10;
constexpr int kRequests = 200;
constexpr int kFloodClients = 5;
constexpr auto kFloodTime = std::chrono::seconds(5);
// One poll on the wire at 4800 baud, echo and answer included (a frequency read).
constexpr double kPollWireMs = 35.4;

struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
};

Child Spawn(const std::vector<std::string>& args, bool offscreen = false) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(pipeFds[0]);
        if (offscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

void Stop(Child& child) {
    if (child.pid <= 0) return;
    kill(child.pid, SIGTERM);
    waitpid(child.pid, nullptr, 0);
    close(child.out);
    child.pid = -1;
}

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One request and its one-line answer.
std::string Ask(int fd, const std::string& request) {
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return {};
    return ReadLine(fd);
}

// Frames the radio received so far: the "RX" lines of the simulator's log.
long ReceivedFrames(const std::string& log) {
    std::ifstream in(log);
    long frames = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("RX") != std::string::npos) ++frames;
    return frames;
}

struct Flood {
    double pollsPerSecond = 0;
    long answers = 0;
    long badAnswers = 0;
};

// Five clients ask "f" back to back on open connections while the simulator's log counts the
// polls that reach the radio meanwhile.
Flood FloodWithF(int port, const std::string& log) {
    std::atomic<bool> stop{false};
    std::atomic<long> answers{0}, bad{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kFloodClients; ++i)
        clients.emplace_back([&] {
            const int fd = Connect(port);
            if (fd < 0) {
                ++bad;
                return;
            }
            while (!stop) {
                const std::string reply = Ask(fd, "f\n");
                ++(std::atoll(reply.c_str()) > 0 ? answers : bad);
                if (reply.empty()) break;
            }
            close(fd);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // all connected and asking
    const long before = ReceivedFrames(log);
    const auto start = Clock::now();
    std::this_thread::sleep_for(kFloodTime);
    const long after = ReceivedFrames(log);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    stop = true;
    for (std::thread& client : clients) client.join();
    return {static_cast<double>(after - before) / seconds, answers, bad};
}

// Mean seconds of `runs` runs of a shell command whose output must be a frequency.
double MeanRun(const std::string& command, int runs, int& failures) {
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        FILE* out = popen(command.c_str(), "r");
        char line[64] = {};
        const bool got = out && std::fgets(line, sizeof line, out) && std::atoll(line) > 0;
        const int status = out ? pclose(out) : -1;
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (!got || status != 0) ++failures;
    }
    return total / runs;
}

}  // namespace

int main() {
    signal(SIGPIPE, SIG_IGN);  // a server that closed the connection shows as a failed write
    char folder[] = "/tmp/veldrin-rigctld-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string log = std::string(folder) + "/sim.log";
    Child radio = Spawn({VELDRIN_SIM_PROGRAM, "--model", "IC-7000", "--baud", "4800", "--log", log});
    const std::string pty = ReadLine(radio.out);
    if (pty.empty()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    const std::string settings = std::string(folder) + "/veldrin.ini";
    std::ofstream(settings) << "[VELDRIN]\nProperties\\CommPort=" << pty
                            << "\nProperties\\Radio=IC-7000\nProperties\\TxAdr=70\n";
    const int port = FreePort();
    Child veldrin = Spawn(
        {VELDRIN_PROGRAM, "--settings", settings, "--data-dir", folder, "--rigctld", std::to_string(port)},
        true);

    int fd = -1;
    for (int i = 0; i < 150 && fd < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fd = Connect(port);
    }
    // Until the first polls have brought the frequency in.
    std::string answer;
    for (int i = 0; fd >= 0 && i < 100 && std::atoll(answer.c_str()) <= 0; ++i) {
        answer = Ask(fd, "f\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (std::atoll(answer.c_str()) <= 0) {
        std::fprintf(stderr, "VELDRIN's rigctld server did not answer (last: %s)\n", answer.c_str());
        Stop(veldrin);
        Stop(radio);
        return 1;
    }

    const auto start = Clock::now();
    int badAnswers = 0;
    std::string firstBad;
    for (int i = 0; i < kRequests; ++i) {
        const std::string reply = Ask(fd, "f\n");
        if (std::atoll(reply.c_str()) > 0) continue;
        if (badAnswers++ == 0) firstBad = reply;
    }
    const double perRequest = std::chrono::duration<double>(Clock::now() - start).count() / kRequests;
    close(fd);

    const Flood flood = FloodWithF(port, log);

    int failures = 0;
    const double throughVeldrin =
        MeanRun("rigctl -m 2 -r 127.0.0.1:" + std::to_string(port) + " f 2>/dev/null", kRuns, failures);
    Stop(veldrin);  // the port is the direct client's now
    const double direct = MeanRun("rigctl -m 3060 -r " + pty + " -s 4800 f 2>/dev/null", kRuns, failures);
    Stop(radio);
    std::remove(settings.c_str());
    std::remove(log.c_str());

    std::printf("one \"f\" on an open connection to VELDRIN:   %8.3f ms (%d requests, %d bad answers)\n",
                perRequest * 1000, kRequests, badAnswers);
    if (badAnswers) std::printf("first bad answer: \"%s\"\n", firstBad.c_str());
    std::printf("\"f\" on an open connection / one poll's wire time (%.1f ms): %.3f (goal <= 0.25)\n",
                kPollWireMs, perRequest * 1000 / kPollWireMs);
    std::printf(
        "polling while %d clients ask \"f\" back to back: %.1f transactions/s (goal >= 29.5); "
        "%ld answers, %ld bad\n",
        kFloodClients, flood.pollsPerSecond, flood.answers, flood.badAnswers);
    std::printf("rigctl -m 2 f through VELDRIN (whole run):  %8.1f ms (mean of %d)\n", throughVeldrin * 1000,
                kRuns);
    std::printf("rigctl -m 3060 f straight on the radio:     %8.1f ms (mean of %d)\n", direct * 1000, kRuns);
    std::printf("failed runs: %d\n", failures);
    std::printf("through VELDRIN / direct %.2f\n", throughVeldrin / direct);
    return failures == 0 && badAnswers == 0 && flood.badAnswers == 0 ? 0 : 1;
}
