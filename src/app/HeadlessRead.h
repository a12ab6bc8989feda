#pragma once

#include "app/CommandLine.h"

namespace veldrin::app {

// `veldrin --read-memories`: the memory read on the stored port and model without a window,
// progress on standard output, failures on standard error. Needs a QCoreApplication. Returns the
// program's exit status.
int runHeadlessMemoryRead(const CommandLine& line);

}  // namespace veldrin::app
