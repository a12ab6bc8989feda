#pragma once

#include <QString>

namespace veldrin::app {

// AppFolder: `requested` when given; otherwise the program's own folder when it can be written,
// else the user's data folder (created when missing).
QString chooseAppFolder(const QString& requested);

}  // namespace veldrin::app
