/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Qt signal `received` through a self-pipe. The handler
 * writes the signal number as one byte to the pipe, and a QSocketNotifier on the read end emits it
 * from the event loop. The pipe is shared by the whole process and is created only once.
 * EndOnTerminationSignals connects that signal to the shutdown path and then leaves the event
 * loop.
 */
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "app/ProgramAssembly.h"
#include "control/Shutdown.h"
#include "program/ProgramLogic.h"

namespace veldrin::app {

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    // Only async-signal-safe work here; a full pipe drops the byte, which changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals() {
    // A pipe left by an earlier instance is reused. If pipe2 fails, no handler is installed and
    // the signals keep their default action.
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(pipeEnds[0], &byte, 1) == 1) emit received(byte);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Handled) ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : Handled) ::sigaction(number, &action, nullptr);
}

void EndOnTerminationSignals(TerminationSignals& termination, ProgramAssembly& assembly) {
    QObject::connect(&termination, &TerminationSignals::received, &termination, [&assembly] {
        assembly.logic().shutdown().onExit();
        QCoreApplication::exit(0);
    });
}

}  // namespace veldrin::app
