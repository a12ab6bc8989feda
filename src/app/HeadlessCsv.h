#pragma once

#include "app/CommandLine.h"

namespace veldrin::app {

// `veldrin --export-csv FILE` and `veldrin --import-csv FILE`: the memory list of the data folder
// to or from a CHIRP CSV file, for the stored radio model, without a window; the summary on
// standard output, failures and every row left out on standard error. Needs a QCoreApplication.
// Returns the program's exit status.
int runHeadlessCsv(const CommandLine& line);

}  // namespace veldrin::app
