#pragma once

#include <QIcon>

namespace veldrin::ui {

// The program's icon: a small tuning knob on the cream display colour, painted at several sizes.
QIcon programIcon();

}  // namespace veldrin::ui
