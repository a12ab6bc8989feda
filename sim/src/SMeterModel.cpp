#include "SMeterModel.h"

#include <algorithm>

namespace veldrin::sim {

namespace {
// A small integer hash: spreads neighbouring frequencies over unrelated strengths.
std::uint32_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}
}  // namespace

SMeterModel::SMeterModel(std::uint32_t seed) : seed_(seed), random_(seed) {}

unsigned SMeterModel::signalAt(std::uint64_t frequency) const {
    // Stations sit on 1 kHz steps; a third of them carry a signal between S3 and S9+40.
    const std::uint32_t h = mix((frequency / 1000) ^ (static_cast<std::uint64_t>(seed_) << 40));
    if (h % 3 != 0) return 12 + (h >> 8) % 20;  // band noise, S0..S1
    return 45 + (h >> 8) % 160;
}

void SMeterModel::step(std::uint64_t frequency, int gainOffset) {
    const int target = std::clamp(static_cast<int>(signalAt(frequency)) + gainOffset, 0, 241);
    // Fading: drift a quarter of the way to the target, plus noise of a few units.
    // (std::uniform_int_distribution differs between libraries; the modulo keeps runs repeatable.)
    const int noise = static_cast<int>(random_() % 17) - 8;
    reading_ = std::clamp(reading_ + (target - reading_) / 4 + noise, 0, 241);
}

}  // namespace veldrin::sim
