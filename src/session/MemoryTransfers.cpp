/*
 * Works out how many channels a read plan covers and lists them bank by bank.
 */
#include "session/MemoryTransfers.h"

#include <algorithm>

namespace veldrin {

int MemReadPlan::planned() const {
    // A reversed bank range or a negative channel count gives 0. The defaults give 5 × 99 = 495.
    return std::max(lastBank - firstBank + 1, 0) * std::max(maxChannelsPerBank, 0);
}

std::vector<MemoryAddress> MemReadPlan::channels() const {
    std::vector<MemoryAddress> channels;
    channels.reserve(static_cast<std::size_t>(planned()));
    for (int bank = firstBank; bank <= lastBank; ++bank)
        for (int channel = 1; channel <= maxChannelsPerBank; ++channel) channels.push_back({bank, channel});
    return channels;
}

}  // namespace veldrin
