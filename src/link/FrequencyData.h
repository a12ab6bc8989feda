#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veldrin {

// Frequency data on the wire: five bytes of packed BCD, least significant byte first; within a
// byte the high half is the more significant digit. 14 195 000 Hz travels as 00 50 19 14 00.

// The frequency in Hz of a "03"/"00" reply's data text (0050191400 gives 14195000). Nothing for
// data that is empty, not packed decimal, or zero: such an answer changes nothing.
std::optional<std::uint64_t> FrequencyFromData(const std::string& data);

// The ten hex characters of five BCD bytes, least significant first, for a frequency below 10 GHz.
std::string FrequencyData(std::uint64_t hz);

// A frequency as ten decimal digits, 1 GHz digit first (14195000 gives "0014195000").
std::string TenDigitText(std::uint64_t hz);

// The highest frequency five BCD bytes can carry.
inline constexpr std::uint64_t MaxFrequencyHz = 9'999'999'999ULL;

// Mode data: the mode byte and the filter byte, as the radio reports them ("0302" is CW, filter 2).
struct ModeData {
    int mode = 0;    // 0 LSB .. 8 RTTY-R; other values are shown as no known mode
    int filter = 0;  // 1..3
};

// The mode byte is the first byte of the data, the filter the last one (a one-byte answer gives
// the same byte for both). Nothing for empty data.
std::optional<ModeData> ModeFromData(const std::string& data);

// "06" style data of a mode: mode byte then filter byte, two hex digits each ("0002").
std::string ModeDataText(const ModeData& mode);

}  // namespace veldrin
