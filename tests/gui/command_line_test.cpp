// What the command line asks of a run, and where the data folder goes by default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "app/CommandLine.h"
#include "app/Folders.h"

namespace veldrin::guitest {
namespace {

// A program name goes in front, where argv[0] would be, so callers pass only the options.
app::CommandLine Parse(QStringList words) {
    words.prepend("veldrin");
    return app::parseCommandLine(words);
}

TEST(CommandLine, DemoModelWithOrWithoutEqualsSign) {
    // Both spellings, with "=" or as a separate word, are expected to give the model in upper case
    // even when it was typed in lower case.
    for (const QStringList& words : {QStringList{"--demo=IC-746PRO"}, QStringList{"--demo", "ic-746pro"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_FALSE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_TRUE(line.demo);
        EXPECT_EQ(line.demoModel, "IC-746PRO");
    }
    // --demo alone turns demo on but leaves the model empty.
    EXPECT_TRUE(Parse({"--demo"}).demo);
    EXPECT_TRUE(Parse({"--demo"}).demoModel.isEmpty());
}

TEST(CommandLine, AnUnknownModelNamesTheModelsThatExist) {
    // An unknown model ends the run with exit code 2, and the message names both the unknown model
    // and the three known ones.
    for (const QStringList& words : {QStringList{"--demo=IC-9700"}, QStringList{"--demo", "IC-9700"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_TRUE(line.exitNow);
        EXPECT_EQ(line.exitCode, 2);
        for (const char* model : {"IC-9700", "IC-7000", "IC-746PRO", "IC-756PROIII"})
            EXPECT_TRUE(line.message.contains(model)) << line.message.toStdString();
    }
    // A bare word with no option before it is refused as unexpected.
    const app::CommandLine stray = Parse({"IC-7000"});
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_TRUE(stray.message.startsWith("Unexpected argument")) << stray.message.toStdString();
}

TEST(CommandLine, RigctldWithOrWithoutAPortAndAnAddress) {
    struct Case {
        QStringList words;
        bool on;
        int port;
        QString address;
    };
    // Port 0 and an empty address mean no value was given. --rigctld-address on its own also turns
    // the server on, and an option that follows --rigctld is not taken as its port.
    const Case cases[] = {
        {{}, false, 0, ""},
        {{"--rigctld"}, true, 0, ""},
        {{"--rigctld", "4533"}, true, 4533, ""},
        {{"--rigctld=4534"}, true, 4534, ""},
        {{"--rigctld", "--demo", "IC-7000"}, true, 0, ""},
        {{"--demo", "--rigctld", "4535"}, true, 4535, ""},
        {{"--rigctld-address", "0.0.0.0"}, true, 0, "0.0.0.0"},
        {{"--rigctld", "4536", "--rigctld-address", "::1"}, true, 4536, "::1"},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = Parse(c.words);
        const std::string shown = c.words.join(' ').toStdString();
        EXPECT_FALSE(line.exitNow) << shown << ": " << line.message.toStdString();
        EXPECT_EQ(line.rigctld, c.on) << shown;
        EXPECT_EQ(line.rigctldPort, c.port) << shown;
        EXPECT_EQ(line.rigctldAddress, c.address) << shown;
    }
    // After "--demo --rigctld", the word IC-7000 is no number, so it becomes the demo model rather
    // than the port.
    EXPECT_EQ(Parse({"--demo", "--rigctld", "IC-7000"}).demoModel, "IC-7000")
        << "a word that is no number is not the port";
    // Port 0, a port above 65535 and a host name instead of a numeric address are each refused
    // with exit code 2.
    for (const QStringList& words : {QStringList{"--rigctld=0"}, QStringList{"--rigctld", "70000"},
                                     QStringList{"--rigctld-address", "my.host"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_TRUE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, 2);
    }
}

TEST(CommandLine, FlrigWithOrWithoutAPortAndAnAddressBesideRigctld) {
    struct Case {
        QStringList words;
        bool on;
        int port;
        QString address;
        bool rigctld;
    };
    // Both servers can be asked for on one line, each with its own port and address, in either
    // order.
    const Case cases[] = {
        {{}, false, 0, "", false},
        {{"--flrig"}, true, 0, "", false},
        {{"--flrig", "12346"}, true, 12346, "", false},
        {{"--flrig=12347"}, true, 12347, "", false},
        {{"--flrig", "--demo", "IC-7000"}, true, 0, "", false},
        {{"--flrig-address", "0.0.0.0"}, true, 0, "0.0.0.0", false},
        {{"--rigctld", "4533", "--flrig", "12348", "--flrig-address", "::1"}, true, 12348, "::1", true},
        {{"--flrig", "--rigctld"}, true, 0, "", true},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = Parse(c.words);
        const std::string shown = c.words.join(' ').toStdString();
        EXPECT_FALSE(line.exitNow) << shown << ": " << line.message.toStdString();
        EXPECT_EQ(line.flrig, c.on) << shown;
        EXPECT_EQ(line.flrigPort, c.port) << shown;
        EXPECT_EQ(line.flrigAddress, c.address) << shown;
        EXPECT_EQ(line.rigctld, c.rigctld) << shown;
    }
    for (const QStringList& words : {QStringList{"--flrig=0"}, QStringList{"--flrig", "70000"},
                                     QStringList{"--flrig-address", "my.host"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_TRUE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_EQ(line.exitCode, 2);
        // The error message starts with the flrig option it concerns.
        EXPECT_TRUE(line.message.startsWith("--flrig")) << line.message.toStdString();
    }
    const QString help = Parse({"--help"}).message;
    EXPECT_TRUE(help.contains("--flrig")) << help.toStdString();
    EXPECT_TRUE(help.contains("--flrig-address <ADDR>")) << help.toStdString();
    // The help shows the port as a value of --flrig, not as an option of its own.
    EXPECT_FALSE(help.contains("--flrig-port")) << "PORT is shown with --flrig";
}

TEST(DataFolder, DefaultsToTheUsersDataFolderNotTheProgramsOwn) {
    ensureApplication();
    QTemporaryDir home;
    // XDG_DATA_HOME points at a temporary folder so the default lands there, and it is put back
    // (unset if it was empty) before the checks.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString folder = app::chooseAppFolder({});
    if (saved.isEmpty()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", saved);
    }
    // The default is the VELDRIN subfolder of the user's data folder, and it has been created.
    EXPECT_EQ(folder, home.path() + "/VELDRIN");
    EXPECT_TRUE(QDir(folder).exists());
    // A folder asked for on the command line is made and taken as it is.
    const QString asked = home.filePath("lists/here");
    // "lists/here" is two levels deep and does not exist beforehand, so both levels must be
    // created.
    EXPECT_EQ(app::chooseAppFolder(asked), asked);
    EXPECT_TRUE(QDir(asked).exists());
}

// A network server asked for on the command line whose port is taken says so on standard error,
// where a program started from a script or a menu entry leaves it to be read.
struct ServerOption {
    // The command line option that starts the server; the port follows it as a separate word.
    const char* option;
    const char* message;  // %1: the port
};

class NetworkServerCommandLine : public ::testing::TestWithParam<ServerOption> {};

// busy holds the port first, then the built program runs in demo mode with its settings and data
// in a temporary folder. The test waits up to the default 15 seconds for the expected text.
TEST_P(NetworkServerCommandLine, AServerThatCannotListenIsSaidOnStandardError) {
    ensureApplication();
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(VELDRIN_PROGRAM,
                  {"--demo", "IC-7000", GetParam().option, QString::number(busy.serverPort()), "--settings",
                   dir.filePath("veldrin.ini"), "--data-dir", dir.filePath("data")});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString expected = QString::fromLatin1(GetParam().message).arg(busy.serverPort());
    QString said;
    EXPECT_TRUE(waitUntil([&] {
        // Standard error is read as it arrives and added up, because the message can come in more
        // than one piece.
        said += QString::fromLocal8Bit(program.readAllStandardError());
        return said.contains(expected);
    })) << said.toStdString();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}

// Each test name is the option without its leading "--", giving "rigctld" and "flrig".
INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkServerCommandLine,
    ::testing::Values(ServerOption{"--rigctld", "Cannot listen on 127.0.0.1:%1"},
                      ServerOption{"--flrig", "veldrin: flrig server: Cannot listen on 127.0.0.1:%1"}),
    [](const auto& info) { return std::string(info.param.option + 2); });

}  // namespace
}  // namespace veldrin::guitest
