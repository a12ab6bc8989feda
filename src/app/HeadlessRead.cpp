/*
 * Runs the memory read without a window. It takes the settings file and data folder from the
 * command line or their defaults, creates the folder, and hands one serial port and two printers
 * to ReadMemoriesHeadless, whose return value is the exit status.
 */
#include "app/HeadlessRead.h"

#include <cstdio>
#include <string>

#include "app/Folders.h"
#include "memory/HeadlessMemoryRead.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtSettingsStore.h"

namespace veldrin::app {

namespace {
void PrintLine(std::FILE* to, const std::string& line) {
    std::fputs((line + "\n").c_str(), to);
    std::fflush(to);  // progress shows as it happens, also through a pipe
}
}  // namespace

int runHeadlessMemoryRead(const CommandLine& line) {
    QtSettingsStore settings(line.settingsFile.isEmpty() ? QtSettingsStore::defaultPath()
                                                         : line.settingsFile);
    // chooseAppFolder creates the folder when it is missing, so the read has a place for
    // memch.txt.
    const QString folder = chooseAppFolder(line.dataDir);
    // A local that stays alive for the whole call that uses it.
    QtSerialPort port;
    // The last part is passed default-constructed.
    return ReadMemoriesHeadless({port,
                                 settings,
                                 folder.toStdString(),
                                 [](const std::string& text) { PrintLine(stdout, text); },
                                 [](const std::string& text) { PrintLine(stderr, "veldrin: " + text); },
                                 {}});
}

}  // namespace veldrin::app
