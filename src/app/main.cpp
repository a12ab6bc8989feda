// VELDRIN: program entry. Reads the command line, starts the demonstration radio when asked,
// and builds the main window through the one assembly that wires logic and Qt together.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/DemoRadio.h"
#include "app/Folders.h"
#include "app/HeadlessCsv.h"
#include "app/HeadlessFind.h"
#include "app/HeadlessRead.h"
#include "app/ProgramAssembly.h"
#include "app/TerminationSignals.h"
#include "link/RadioModels.h"
#include "platform/qt/QtSettingsStore.h"
#include "program/ProgramLogic.h"
#include "settings/SettingsKeys.h"
#include "ui/MainWindow.h"
#include "version/Version.h"

using namespace veldrin;

namespace {

// The model of a demonstration run: the one asked for, else the stored one, else the IC-7000.
std::string demoModel(const app::CommandLine& line, const QString& settingsFile) {
    if (!line.demoModel.isEmpty()) return line.demoModel.toStdString();
    QtSettingsStore stored(settingsFile);
    const std::string model =
        stored.get(std::string(kAppTitle), std::string(kSection), std::string(kKeyRadio));
    return FindRadioModel(model) ? model : std::string(ModelIc7000);
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version are answered before the window system is touched, so they work on a
    // machine without a display. Every other run lets QApplication take its own options first.
    if (app::asksOnlyForText(argc, argv)) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        const app::CommandLine line = app::parseCommandLine(arguments);
        std::fputs(line.message.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }

    // A read of the radio's memories for a script needs no window system either, nor do the
    // exchange of the list with CHIRP and the search for the radio.
    if (app::asksForHeadlessCsv(argc, argv) || app::asksForHeadlessRead(argc, argv) ||
        app::asksForFindRadio(argc, argv)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName("VELDRIN");
        QCoreApplication::setApplicationVersion(QString::fromLatin1(VersionText));
        const app::CommandLine line = app::parseCommandLine(QCoreApplication::arguments());
        if (line.exitNow) {
            std::fputs(line.message.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
            return line.exitCode;
        }
        if (line.findRadio) return app::runFindRadio(line);
        return line.readMemories ? app::runHeadlessMemoryRead(line) : app::runHeadlessCsv(line);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("VELDRIN");
    QApplication::setApplicationVersion(QString::fromLatin1(VersionText));
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    const app::CommandLine line = app::parseCommandLine(QApplication::arguments());
    if (line.exitNow) {
        std::fputs(line.message.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }

    app::AssemblyConfig config;
    config.appFolder = app::chooseAppFolder(line.dataDir);
    config.settingsFile = line.settingsFile.isEmpty() ? QtSettingsStore::defaultPath() : line.settingsFile;

    config.rigctld.on = line.rigctld;
    if (line.rigctldPort > 0) config.rigctld.port = line.rigctldPort;
    if (!line.rigctldAddress.isEmpty()) config.rigctld.address = line.rigctldAddress.toStdString();
    config.flrig.on = line.flrig;
    if (line.flrigPort > 0) config.flrig.port = line.flrigPort;
    if (!line.flrigAddress.isEmpty()) config.flrig.address = line.flrigAddress.toStdString();

    std::unique_ptr<app::DemoRadio> demo;
    if (line.demo) {
        const std::string model = demoModel(line, config.settingsFile);
        try {
            demo = std::make_unique<app::DemoRadio>(model);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, "VELDRIN",
                                  QStringLiteral("The demonstration radio could not start: %1")
                                      .arg(QString::fromStdString(e.what())));
            return 1;
        }
        // The simulator's port and model hold for this run only; nothing is stored.
        config.overrides.port = demo->portPath();
        config.overrides.model = model;
        config.captionSuffix = QStringLiteral("  - Demo");
    }

    app::ProgramAssembly assembly(config);
    // Termination signals end the program as "&Exit" does, so the port and its lock are released.
    app::TerminationSignals terminations;
    app::EndOnTerminationSignals(terminations, assembly);
    // The program ends with its main window, also when that was hidden to the notification area
    // (Qt would only end it when the last visible window closes).
    QObject::connect(&assembly.window(), &ui::MainWindow::unloaded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    assembly.load();
    // A server asked for but unable to listen is told where the command line can see it, not only
    // in the setup panel.
    if (const std::string& problem = assembly.logic().rigctlSetup().listenProblem(); !problem.empty())
        std::fprintf(stderr, "veldrin: rigctld server: %s\n", problem.c_str());
    if (const std::string& problem = assembly.logic().flrigSetup().listenProblem(); !problem.empty())
        std::fprintf(stderr, "veldrin: flrig server: %s\n", problem.c_str());
    assembly.window().show();
    const int result = QApplication::exec();
    return result;
}
