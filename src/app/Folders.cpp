#include "app/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace veldrin::app {

QString chooseAppFolder(const QString& requested) {
    if (!requested.isEmpty()) {
        // A folder named on the command line is the operator's wish: make it when it is missing.
        const QString folder = QDir(requested).absolutePath();
        QDir().mkpath(folder);
        return folder;
    }
    // The user's data folder (~/.local/share/VELDRIN, or below $XDG_DATA_HOME), never the
    // program's own folder: lists kept there would go with the next build or package update.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = data + QStringLiteral("/VELDRIN");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace veldrin::app
