// QtSettingsStore on real INI files in a temporary folder.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/qt/QtSettingsStore.h"
#include "settings/SettingsKeys.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

const std::string kTitle(kAppTitle);
const std::string kProps(kSection);

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureQtCoreApplication();
        ASSERT_TRUE(folder.isValid());
    }

    QString pathOf(const QString& name) const { return folder.filePath(name); }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsFile, ValuesSurviveIntoANewStoreAndReachTheFile) {
    const QString path = pathOf("config/VELDRIN/veldrin.ini");  // folders are made on the first save
    const std::pair<std::string, std::string> values[] = {
        {"CommPort", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"},
        {"UTC", "-11.5"},
        {"TunePower", "75%"},
        {"MaxMem", ""},
        {"PlaySoundDevice", "HDA Intel PCH: ALC3246 Analog (hw:0,0)"},
        {"DefaultPlayer", "/opt/Sound Player/bin/play;now"},
        {"RecSoundDevice",
         "  Mikrofon \xC3\xBC"
         "ber USB  "},
    };
    {
        QtSettingsStore store(path);
        for (const auto& [key, value] : values) {
            store.save(kTitle, kProps, key, value);
            EXPECT_TRUE(store.lastSaveOk()) << key;
        }
    }
    EXPECT_TRUE(contents(path).contains("TunePower"));
    QtSettingsStore reopened(path);
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.get(kTitle, kProps, key, "unset"), value) << key;
    }
    EXPECT_EQ(reopened.get(kTitle, kProps, "Step", ""), "");
    EXPECT_EQ(reopened.get(kTitle, "Other", "CommPort", "none"), "none");
}

TEST_F(SettingsFile, SectionAndKeyMatchWithoutRegardToCase) {
    const QString path = pathOf("veldrin.ini");
    QtSettingsStore store(path);
    store.save("VELDRIN", "Properties", "Step", "3");
    EXPECT_EQ(store.get("veldrin", "properties", "STEP"), "3");

    // Writing under another spelling replaces the value instead of adding a second entry.
    store.save("Veldrin", "PROPERTIES", "step", "4");
    EXPECT_EQ(store.get("VELDRIN", "Properties", "Step"), "4");
    EXPECT_EQ(QtSettingsStore(path).get("VELDRIN", "properties", "sTeP"), "4");
    EXPECT_EQ(contents(path).toLower().count("step="), 1) << contents(path).constData();
}

TEST_F(SettingsFile, HandWrittenFileIsRead) {
    const QString path = pathOf("veldrin.ini");
    writeFile(path,
              "[veldrin]\n"
              "properties\\commport=/dev/ttyUSB1\n"
              "Properties\\TxAdr=6E\n"
              "Properties\\DefaultPlayer=/usr/bin/play, -q\n");
    QtSettingsStore store(path);
    EXPECT_EQ(store.get(kTitle, kProps, "CommPort"), "/dev/ttyUSB1");
    EXPECT_EQ(ReadSettingOrDefault(store, kKeyTxAdr), "6E");
    // A bare comma makes QSettings see a list; it was meant as one text.
    EXPECT_EQ(store.get(kTitle, kProps, "DefaultPlayer"), "/usr/bin/play, -q");
    EXPECT_EQ(ReadSettingOrDefault(store, kKeyRadio), "IC-7000");
}

TEST_F(SettingsFile, KeySpelledTwiceByHandReadsTheFirstLineAndKeepsBoth) {
    // The first line in the file's order counts, whatever order the spellings sort in. (A file of
    // its own for each: QSettings keeps what it read of a file while its size and time stay.)
    int n = 0;
    for (const char* text : {"[VELDRIN]\nproperties\\step=1\nProperties\\Step=3\n",
                             "[VELDRIN]\nProperties\\Step=1\nproperties\\STEP=3\n"}) {
        const QString path = pathOf(QStringLiteral("twice%1.ini").arg(n++));
        writeFile(path, text);
        QtSettingsStore store(path);
        EXPECT_EQ(store.get(kTitle, kProps, "Step"), "1") << text;
        EXPECT_TRUE(store.save(kTitle, kProps, "Step", "4"));
        EXPECT_EQ(store.get(kTitle, "properties", "step"), "4") << text;
        EXPECT_EQ(contents(path).toLower().count("step=4"), 2)
            << "no line is dropped: " << contents(path).constData();
    }
}

TEST_F(SettingsFile, GarbageFileGivesDefaultsAndCanBeSavedOver) {
    const QString path = pathOf("veldrin.ini");
    QByteArray garbage("[VELDRIN\n\\\\\\=\n=[]=\n\"unclosed\n");
    for (int i = 0; i < 512; ++i) garbage.append(static_cast<char>((i * 73 + 11) % 256));
    writeFile(path, garbage);

    QtSettingsStore store(path);
    for (const SettingsKey& entry : kSettingsKeys) {
        EXPECT_EQ(ReadSettingOrDefault(store, entry.key), std::string(entry.defaultText)) << entry.key;
    }
    store.save(kTitle, kProps, "Radio", "IC-746PRO");
    EXPECT_TRUE(store.lastSaveOk());
    EXPECT_EQ(QtSettingsStore(path).get(kTitle, kProps, "Radio"), "IC-746PRO");
}

TEST_F(SettingsFile, UnwritablePlacesNeitherCrashNorPretend) {
    // Below a plain file no folder can be made; a folder where the file should be cannot be
    // written as a file. Both hold even for root.
    writeFile(pathOf("plain"), "x");
    ASSERT_TRUE(QDir(folder.path()).mkpath("occupied.ini"));
    for (const QString& path : {pathOf("plain/VELDRIN/veldrin.ini"), pathOf("occupied.ini")}) {
        QtSettingsStore store(path);
        EXPECT_FALSE(store.save(kTitle, kProps, "CommPort", "/dev/ttyUSB0")) << path.toStdString();
        EXPECT_FALSE(store.lastSaveOk()) << path.toStdString();
        // The operator learns which file and why.
        EXPECT_EQ(store.saveError().rfind(path.toStdString() + ": ", 0), 0u) << store.saveError();
        EXPECT_EQ(QtSettingsStore(path).get(kTitle, kProps, "CommPort", "1"), "1") << path.toStdString();
    }
}

TEST(SettingsPath, DefaultPathIsInTheUsersConfigurationFolder) {
    testing::EnsureQtCoreApplication();
    const QString path = QtSettingsStore::defaultPath();
    EXPECT_TRUE(path.endsWith("/VELDRIN/veldrin.ini")) << path.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
}

}  // namespace
}  // namespace veldrin
