/*
 * Supports the network server tests. It finds rigctl and picks a free local port. It runs rigctl
 * as a child while the Qt event loop keeps the in-process servers answering. It also turns the
 * simulator's serial log into frames, which are then checked for strict turn-taking and for their
 * poll rate.
 */
#include "NetClients.h"

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include "GuiTestSupport.h"

namespace veldrin::guitest {

bool RigctlInstalled() {
    // Only these two fixed places are checked, not PATH.
    return access("/usr/bin/rigctl", X_OK) == 0 || access("/usr/local/bin/rigctl", X_OK) == 0;
}

int FreePort() {
    QTcpServer probe;
    // Port 0 lets the system pick one; closing frees it again, so another process could take it
    // before the test listens on it.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

RigctlRun Rigctl(int model, int port, const QStringList& commands) {
    QProcess process;
    process.start(
        "rigctl",
        QStringList{"-m", QString::number(model), "-r", QStringLiteral("127.0.0.1:%1").arg(port)} + commands);
    RigctlRun run;
    if (!process.waitForStarted(5000)) return run;
    // This uses waitUntil rather than waitForFinished because the servers under test run on this
    // thread's event loop and must keep answering while rigctl waits for them.
    waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    // Still running after 60 seconds: the process is killed and the run is returned with exitCode
    // -1 and no output.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    // A crash also gives -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromLatin1(process.readAllStandardError());
    return run;
}

std::vector<LoggedFrame> ReadLog(const QString& path) {
    std::vector<LoggedFrame> frames;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return frames;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        // Skips any line without a time, a direction and at least one byte, and any line with a
        // tag other than RX or TX.
        if (words.size() < 3 || (words[1] != "RX" && words[1] != "TX")) continue;
        frames.push_back({words[0].toDouble(), words[1] == "RX", words.mid(2).join(' ')});
    }
    return frames;
}

QString FirstFrameOutOfOrder(const std::vector<LoggedFrame>& frames) {
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // Two frames of the same direction in a row, such as RX then RX, report the second against
        // the first.
        if (frames[i].received == frames[i - 1].received)
            return QStringLiteral("%1 %2 after %3 %4")
                .arg(frames[i].received ? "RX" : "TX", frames[i].bytes, frames[i - 1].received ? "RX" : "TX",
                     frames[i - 1].bytes);
    }
    return {};
}

double PollRate(const std::vector<LoggedFrame>& frames, double from, double to) {
    int polls = 0;
    // A poll is a received frame of exactly six hex words ending in "03 FD".
    for (const LoggedFrame& frame : frames)
        if (frame.received && frame.at >= from && frame.at < to && frame.bytes.endsWith("03 FD") &&
            frame.bytes.count(' ') == 5)
            ++polls;
    // Polls per second over [from, to); for example 20 polls between 2.0 and 4.0 give 10, while an
    // empty or reversed range gives 0.
    return to > from ? polls / (to - from) : 0;
}

}  // namespace veldrin::guitest
