#pragma once

// What the GUI tests of the network servers share: Hamlib's rigctl as a client, a free port, and
// the simulator's log of the serial line.

#include <QString>
#include <QStringList>
#include <vector>

namespace veldrin::guitest {

// True when Hamlib's rigctl (Debian package libhamlib-utils) is installed.
bool RigctlInstalled();

// A TCP port of 127.0.0.1 that nothing listens on now.
int FreePort();

struct RigctlRun {
    int exitCode = -1;
    QStringList lines;  // standard output, line by line
    QString errors;     // standard error
};

// One run of Hamlib's rigctl with `model` (2 NET rigctl, 4 FLRig) against 127.0.0.1:`port`, the
// event loop running meanwhile.
RigctlRun Rigctl(int model, int port, const QStringList& commands);

// The simulator's log, frame by frame: "RX ..." for what the radio received, "TX ..." for what it
// sent, with seconds since it started.
struct LoggedFrame {
    double at;
    bool received;
    QString bytes;
};
std::vector<LoggedFrame> ReadLog(const QString& path);

// Every command on the wire answered before the next one went out: RX and TX take turns. A frame
// written in the middle of another transaction shows as two RX in a row. Empty when all is in
// order, else the first frame out of order.
QString FirstFrameOutOfOrder(const std::vector<LoggedFrame>& frames);

// Frequency polls per second between two moments of the log.
double PollRate(const std::vector<LoggedFrame>& frames, double from, double to);

}  // namespace veldrin::guitest
