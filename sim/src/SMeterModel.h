#pragma once

#include <cstdint>
#include <random>

namespace veldrin::sim {

// A receiver's S-meter over time: each frequency has its own signal strength (some carry a
// station, most only band noise), and the reading fades around it. The same seed and the
// same sequence of steps give the same readings.
class SMeterModel {
public:
    explicit SMeterModel(std::uint32_t seed);

    // One step of 100 ms on `frequency`; `gainOffset` shifts the reading (preamp, RF gain).
    void step(std::uint64_t frequency, int gainOffset);
    unsigned reading() const { return reading_; }  // 0..241, the radio's 0000..0241

    // The strength a signal on `frequency` settles at (before gain), 0..241.
    unsigned signalAt(std::uint64_t frequency) const;

private:
    std::uint32_t seed_;
    std::mt19937 random_;
    int reading_ = 0;
};

}  // namespace veldrin::sim
