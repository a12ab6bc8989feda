#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace veldrin::app {

class ProgramAssembly;

// SIGTERM, SIGINT and SIGHUP (a service manager, Ctrl+C in a terminal, the end of a login) turned
// into a Qt signal on the user-interface thread, so the program can end the way "&Exit" ends it:
// port closed and its lock released. The handler only writes a byte to a pipe; everything else
// runs between events, never inside a transaction.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    TerminationSignals();
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

// A termination signal ends `assembly`'s program as "&Exit" does: transmit off first, a memory
// transfer stopped at its next channel, the port closed and its lock released.
void EndOnTerminationSignals(TerminationSignals& termination, ProgramAssembly& assembly);

}  // namespace veldrin::app
