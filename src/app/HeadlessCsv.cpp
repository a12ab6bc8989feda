/*
 * Runs a CSV export or import without a window. It opens the settings store and creates the data
 * folder, then hands both, with one printer for standard output and one for standard error, to the
 * memory code, whose return value is the exit status.
 */
#include "app/HeadlessCsv.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Folders.h"
#include "memory/HeadlessChirpCsv.h"
#include "platform/qt/QtSettingsStore.h"

namespace veldrin::app {

namespace {
void PrintLine(std::FILE* to, const std::string& line) {
    // Flushed after each line, so output shows at once, also through a pipe.
    std::fputs((line + "\n").c_str(), to);
    std::fflush(to);
}
}  // namespace

int runHeadlessCsv(const CommandLine& line) {
    QtSettingsStore settings(line.settingsFile.isEmpty() ? QtSettingsStore::defaultPath()
                                                         : line.settingsFile);
    const HeadlessCsvParts parts{settings, chooseAppFolder(line.dataDir).toStdString(),
                                 [](const std::string& text) { PrintLine(stdout, text); },
                                 [](const std::string& text) { PrintLine(stderr, "veldrin: " + text); }};
    // Export is taken when its name is set; parseCommandLine refuses the two together, so
    // otherwise this is an import.
    if (!line.exportCsv.isEmpty()) return ExportCsvHeadless(parts, line.exportCsv.toStdString());
    return ImportCsvHeadless(parts, line.importCsv.toStdString());
}

}  // namespace veldrin::app
