#pragma once

#include <QString>

namespace veldrin::app {

// AppFolder: `requested` when given; otherwise the user's data folder, VELDRIN under
// $XDG_DATA_HOME (normally ~/.local/share/VELDRIN). Created when missing.
QString chooseAppFolder(const QString& requested);

}  // namespace veldrin::app
