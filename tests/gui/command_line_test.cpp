// What the command line asks of a run, and where the data folder goes by default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "GuiTestSupport.h"
#include "app/CommandLine.h"
#include "app/Folders.h"

namespace veldrin::guitest {
namespace {

app::CommandLine Parse(QStringList words) {
    words.prepend("veldrin");
    return app::parseCommandLine(words);
}

TEST(CommandLine, DemoModelWithOrWithoutEqualsSign) {
    for (const QStringList& words : {QStringList{"--demo=IC-746PRO"}, QStringList{"--demo", "ic-746pro"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_FALSE(line.exitNow) << words.join(' ').toStdString();
        EXPECT_TRUE(line.demo);
        EXPECT_EQ(line.demoModel, "IC-746PRO");
    }
    EXPECT_TRUE(Parse({"--demo"}).demo);
    EXPECT_TRUE(Parse({"--demo"}).demoModel.isEmpty());
}

TEST(CommandLine, AnUnknownModelNamesTheModelsThatExist) {
    for (const QStringList& words : {QStringList{"--demo=IC-9700"}, QStringList{"--demo", "IC-9700"}}) {
        const app::CommandLine line = Parse(words);
        EXPECT_TRUE(line.exitNow);
        EXPECT_EQ(line.exitCode, 2);
        for (const char* model : {"IC-9700", "IC-7000", "IC-746PRO", "IC-756PROIII"})
            EXPECT_TRUE(line.message.contains(model)) << line.message.toStdString();
    }
    const app::CommandLine stray = Parse({"IC-7000"});
    EXPECT_EQ(stray.exitCode, 2);
    EXPECT_TRUE(stray.message.startsWith("Unexpected argument")) << stray.message.toStdString();
}

TEST(DataFolder, DefaultsToTheUsersDataFolderNotTheProgramsOwn) {
    ensureApplication();
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString folder = app::chooseAppFolder({});
    if (saved.isEmpty()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", saved);
    }
    EXPECT_EQ(folder, home.path() + "/VELDRIN");
    EXPECT_TRUE(QDir(folder).exists());
    // A folder asked for on the command line is made and taken as it is.
    const QString asked = home.filePath("lists/here");
    EXPECT_EQ(app::chooseAppFolder(asked), asked);
    EXPECT_TRUE(QDir(asked).exists());
}

}  // namespace
}  // namespace veldrin::guitest
