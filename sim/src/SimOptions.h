#pragma once

#include <string>
#include <vector>

#include "SimulatedRadio.h"

namespace veldrin::sim {

// The command line of veldrin-radio-sim.
struct SimOptions {
    SimConfig radio;
    std::string memoriesPath;      // --memories: channels to load instead of the samples
    std::string dumpMemoriesPath;  // --dump-memories: written at exit
    int dumpAsReadMax = 0;  // --dump-as-read: dump as a read with this MaxChannelsPerBank leaves memch.txt
    bool help = false;
};

// Throws std::invalid_argument with a message for the operator on a bad option.
SimOptions parseSimOptions(const std::vector<std::string>& args);
std::string simUsage();

}  // namespace veldrin::sim
