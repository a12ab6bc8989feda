#pragma once

#include "app/CommandLine.h"

namespace veldrin::app {

// `veldrin --find-radio [PORT...]`: the search for the radio without a window. Progress and what
// it found go to standard error, the settings it would store to standard output (key=value).
// Needs a QCoreApplication. Returns the program's exit status: 0 found at 4800 baud, 4 found at
// another baud rate, 3 nothing found.
int runFindRadio(const CommandLine& line);

}  // namespace veldrin::app
