// veldrin-radio-sim: a simulated Icom transceiver on a pseudo-terminal.
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "SimControl.h"
#include "SimOptions.h"
#include "SimulatedRadio.h"

using namespace veldrin::sim;

int main(int argc, char** argv) {
    SimOptions options;
    try {
        options = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "veldrin-radio-sim: " << e.what() << "\n\n" << simUsage();
        return 2;
    }
    if (options.help) {
        std::cout << simUsage();
        return 0;
    }

    // Block the stop signals before the radio's thread starts, so it inherits the mask and
    // the main thread alone takes them through a signal descriptor.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a reader that went away must not end the radio mid-answer

    SimulatedRadio radio(options.radio);
    if (!options.memoriesPath.empty()) {
        std::ifstream in(options.memoriesPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in || !radio.loadMemoriesText(text.str(), error)) {
            std::cerr << "veldrin-radio-sim: cannot load " << options.memoriesPath << ": "
                      << (error.empty() ? "cannot read the file" : error) << "\n";
            return 1;
        }
    }

    try {
        const std::string path = radio.start();
        std::cout << path << std::endl;  // the first line: whoever started us waits for it
    } catch (const std::runtime_error& e) {
        std::cerr << "veldrin-radio-sim: " << e.what() << "\n";
        return 1;
    }
    std::cerr << radio.info().name << " at CI-V address " << std::hex << std::uppercase
              << static_cast<int>(radio.address()) << std::dec << ", " << options.radio.baud << " baud"
              << (options.radio.echo ? "" : ", no echo") << ". Stop with Ctrl+C or \"quit\"." << std::endl;

    // Until a stop signal or "quit": control lines from standard input, answered on standard output.
    // Standard input at its end (a closed pipe, /dev/null) only ends the control channel.
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    bool reading = true;
    std::string pending;
    for (bool quit = false; !quit;) {
        pollfd fds[2] = {{signals, POLLIN, 0}, {reading ? STDIN_FILENO : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) break;
        if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[1024];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            reading = false;
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; !quit && (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            const ControlResult result = runControlLine(radio, line);
            std::cout << result.reply << std::endl;
            quit = result.quit;
        }
    }
    radio.stop();

    if (!options.dumpMemoriesPath.empty()) {
        std::ofstream out(options.dumpMemoriesPath, std::ios::trunc);
        out << (options.dumpAsReadMax > 0 ? radio.memoriesTextAsRead(options.dumpAsReadMax)
                                          : radio.memoriesText());
        if (!out) {
            std::cerr << "veldrin-radio-sim: cannot write " << options.dumpMemoriesPath << "\n";
            return 1;
        }
    }
    return 0;
}
