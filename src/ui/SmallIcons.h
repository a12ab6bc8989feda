#pragma once

#include <QIcon>

namespace veldrin::ui {

// The pictures of the small buttons of the S-meter history window and of the transport
// controls, painted here.
enum class SmallIcon { Clear, Bars, Line, Hide, Pause, Stop, Record, Play };

QIcon smallIcon(SmallIcon which);

}  // namespace veldrin::ui
