#pragma once

#include <string>
#include <vector>

namespace veldrin {

// Starts another program and leaves it running on its own.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Runs `program` with exactly these arguments, each handed over as it is: no shell reads
    // them, so blanks, quotes and other signs in a path mean nothing. False when the program
    // could not be started.
    virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace veldrin
