#pragma once

#include <string>

namespace veldrin::sim {

class SimulatedRadio;

// The control channel of veldrin-radio-sim: one command a line on standard input, so a test or an
// operator can change the radio while a controller works it. Each line is answered with one line,
// "ok" or "error: " and the reason.
struct ControlResult {
    std::string reply;
    bool quit = false;
};

ControlResult runControlLine(SimulatedRadio& radio, const std::string& line);
// The commands, for --help.
std::string controlUsage();

}  // namespace veldrin::sim
