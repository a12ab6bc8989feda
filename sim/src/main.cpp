// veldrin-radio-sim: a simulated Icom transceiver on a pseudo-terminal.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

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
    // the main thread alone takes them with sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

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
              << (options.radio.echo ? "" : ", no echo") << ". Stop with Ctrl+C." << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    radio.stop();

    if (!options.dumpMemoriesPath.empty()) {
        std::ofstream out(options.dumpMemoriesPath, std::ios::trunc);
        out << radio.memoriesText();
        if (!out) {
            std::cerr << "veldrin-radio-sim: cannot write " << options.dumpMemoriesPath << "\n";
            return 1;
        }
    }
    return 0;
}
