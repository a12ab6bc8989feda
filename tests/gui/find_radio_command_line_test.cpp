// `veldrin --find-radio [PORT...]`: what the command line takes, and the program run as a process
// against the simulated radio at each kind of line: the settings it prints and its exit status.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "app/CommandLine.h"

namespace veldrin::guitest {
namespace {

// Puts the program name in front, as in a real argument vector, so each test lists only the
// options.
app::CommandLine Parse(QStringList words) {
    words.prepend("veldrin");
    return app::parseCommandLine(words);
}

TEST(FindRadioCommandLine, TakesThePortsAfterItAndRunsAlone) {
    // With no words after the option, searchPorts stays empty.
    const app::CommandLine every = Parse({"--find-radio"});
    EXPECT_FALSE(every.exitNow);
    EXPECT_TRUE(every.findRadio);
    EXPECT_TRUE(every.searchPorts.isEmpty());
    const app::CommandLine named = Parse({"--find-radio", "/dev/ttyUSB0", "/dev/serial/by-id/usb-CI-V"});
    EXPECT_FALSE(named.exitNow);
    EXPECT_EQ(named.searchPorts, (QStringList{"/dev/ttyUSB0", "/dev/serial/by-id/usb-CI-V"}));
    // Only the words after --find-radio become ports; the settings file named before it does not.
    EXPECT_EQ(Parse({"--settings", "x.ini", "--find-radio", "/dev/ttyUSB0"}).searchPorts,
              QStringList{"/dev/ttyUSB0"});
    // The search refuses to run with any other mode; each pairing ends at once with exit status 2.
    for (const QStringList& words :
         {QStringList{"--find-radio", "--demo"}, QStringList{"--find-radio", "--read-memories"},
          QStringList{"--find-radio", "--rigctld"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_TRUE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, 2) << words.join(' ').toStdString();
    }
    // A port given without --find-radio is refused, and the message names the option that would
    // take it.
    const app::CommandLine stray = Parse({"/dev/ttyUSB0"});
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_TRUE(stray.message.contains("--find-radio")) << stray.message.toStdString();
}

#ifdef VELDRIN_PROGRAM
// exitCode stays -1 when the program timed out or did not exit normally.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the built program with a settings file in a new temporary folder, so no settings already
// stored steer the search. Standard output and error are read apart, so out holds only the
// settings lines.
ProgramRun FindRadio(const std::vector<std::string>& ports) {
    QTemporaryDir dir;
    QStringList arguments{"--find-radio", "--settings", dir.filePath("veldrin.ini")};
    for (const std::string& port : ports) arguments << QString::fromStdString(port);
    QProcess program;
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setStandardInputFile(QProcess::nullDevice());  // no terminal: nothing is asked
    program.start(VELDRIN_PROGRAM, arguments);
    ProgramRun run;
    // A run that is not over within 60 s is killed and comes back with exit code -1 and no text.
    if (!program.waitForFinished(60000)) {
        program.kill();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

TEST(FindRadioCommandLine, PrintsTheSettingsItWouldStoreAndSaysWhereTheRadioIs) {
    ensureApplication();
    struct Case {
        const char* what;
        sim::SimConfig config;
        int exitCode;
        const char* out;  // with the port put in front
        const char* said;
    };
    // Three outcomes: at 4800 baud the radio is found (status 0); at 9600 it is named and its
    // settings are printed but the status is 4; a silent radio prints nothing and gives status 3.
    sim::SimConfig at4800;
    at4800.baud = 4800;
    sim::SimConfig at9600;
    at9600.model = sim::Model::IC756PROIII;
    at9600.baud = 9600;
    sim::SimConfig off;
    off.fault = sim::Fault::Silent;
    const Case cases[] = {
        {"a radio at 4800 baud", at4800, 0, "model=IC-7000\naddress=70\nbaud=4800\n",
         "Found the IC-7000 at CI-V address 70 on "},
        {"a radio at 9600 baud", at9600, 4, "model=IC-756PROIII\naddress=6E\nbaud=9600\n",
         " answers at 9600 baud; set its CI-V baud rate to 4800 in the radio's set mode"},
        {"a radio switched off", off, 3, "", "echo but no answer"},
    };
    for (const Case& c : cases) {
        sim::SimulatedRadio radio(c.config);
        const std::string port = radio.start();
        // A port that does not exist comes first: it is reported as not searched, and the search
        // still goes on to the radio's port.
        const ProgramRun run = FindRadio({"/dev/veldrin-test-no-such-port", port});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err.toStdString();
        // The expected output is a "port=" line for the simulator's port followed by the case's
        // lines, or nothing at all when the case expects empty output.
        EXPECT_EQ(run.out.toStdString(), *c.out ? "port=" + port + "\n" + c.out : std::string()) << c.what;
        EXPECT_TRUE(run.err.contains(c.said)) << c.what << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("/dev/veldrin-test-no-such-port: not searched"))
            << run.err.toStdString();
        radio.stop();
    }
}
#endif

}  // namespace
}  // namespace veldrin::guitest
