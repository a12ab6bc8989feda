/*
 * Converts between binary numbers and CI-V packed decimal, where each byte holds two decimal
 * digits: tens in the high nibble and units in the low one. Frequencies are written and read least
 * significant byte first, and every other number most significant byte first. Both readers give
 * nothing as soon as a nibble is above 9.
 */
#include "Bcd.h"

namespace veldrin::sim {

namespace {
// 0x47 reads as 47; 0x4A has a low nibble above 9 and gives nothing.
std::optional<unsigned> byteValue(std::uint8_t b) {
    unsigned high = b >> 4, low = b & 0x0F;
    if (high > 9 || low > 9) return std::nullopt;
    return high * 10 + low;
}

// twoDigits must be below 100; for example, 47 packs to 0x47.
std::uint8_t packByte(unsigned twoDigits) {
    return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10));
}
}  // namespace

// Digits beyond byteCount * 2 are dropped: 123 Hz in one byte packs as 0x23.
Bytes frequencyToBcd(std::uint64_t hz, std::size_t byteCount) {
    Bytes out;
    for (std::size_t i = 0; i < byteCount; ++i) {
        out.push_back(packByte(static_cast<unsigned>(hz % 100)));
        hz /= 100;
    }
    return out;
}

std::optional<std::uint64_t> frequencyFromBcd(const std::uint8_t* data, std::size_t byteCount) {
    std::uint64_t hz = 0;
    // Walks from the last byte, so the most significant pair is added first. For 00 50 19 14 00
    // the sum runs 0, 14, 1419, 141950, 14195000.
    for (std::size_t i = byteCount; i-- > 0;) {
        auto v = byteValue(data[i]);
        if (!v) return std::nullopt;
        hz = hz * 100 + *v;
    }
    return hz;
}

Bytes numberToBcd(unsigned value, std::size_t byteCount) {
    Bytes out(byteCount);
    // Fills from the back. 128 in two bytes sets out[1] = 0x28, leaving 1, then out[0] = 0x01.
    for (std::size_t i = byteCount; i-- > 0;) {
        out[i] = packByte(value % 100);
        value /= 100;
    }
    return out;
}

std::optional<unsigned> numberFromBcd(const std::uint8_t* data, std::size_t byteCount) {
    unsigned value = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        auto v = byteValue(data[i]);
        if (!v) return std::nullopt;
        value = value * 100 + *v;
    }
    return value;
}

}  // namespace veldrin::sim
