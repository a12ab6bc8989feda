#pragma once

#include "platform/ProcessLauncher.h"

namespace veldrin {

// Starts programs with QProcess, arguments as a list: no shell is involved.
class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace veldrin
