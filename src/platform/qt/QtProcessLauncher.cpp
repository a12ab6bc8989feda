#include "platform/qt/QtProcessLauncher.h"

#include <QProcess>
#include <QStringList>

namespace veldrin {

bool QtProcessLauncher::startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) return false;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    // Fails when the program is missing or cannot be run.
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace veldrin
