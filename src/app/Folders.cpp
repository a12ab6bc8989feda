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
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable()) return own;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

}  // namespace veldrin::app
