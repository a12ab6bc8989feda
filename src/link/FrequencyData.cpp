/*
 * Converts between a frequency in Hz and its wire form, five packed BCD bytes as hex text, and
 * between mode data and its mode and filter bytes. FrequencyData builds on TenDigitText and
 * reverses the byte order.
 */
#include "link/FrequencyData.h"

#include <cstdio>

namespace veldrin {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string TwoHexDigits(int value) {
    char text[8];
    // Masking to one byte keeps two digits: -1 gives "FF".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

}  // namespace

std::optional<std::uint64_t> FrequencyFromData(const std::string& reply) {
    // Five bytes carry the frequency; anything after them is not part of it.
    const std::string data = reply.substr(0, 10);
    if (data.empty() || data.size() % 2 != 0) return std::nullopt;
    std::uint64_t hz = 0;
    // Byte pairs from the last (most significant) to the first.
    for (std::size_t start = data.size(); start >= 2; start -= 2) {
        for (std::size_t i = start - 2; i < start; ++i) {
            const char c = data[i];
            if (c < '0' || c > '9') return std::nullopt;
            hz = hz * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (hz == 0) return std::nullopt;
    return hz;
}

std::string FrequencyData(std::uint64_t hz) {
    const std::string digits = TenDigitText(hz);
    std::string data;
    for (int start = 8; start >= 0; start -= 2) data += digits.substr(static_cast<std::size_t>(start), 2);
    return data;
}

std::string TenDigitText(std::uint64_t hz) {
    char text[16];
    // Values above MaxFrequencyHz keep only their lower ten digits: 10 000 000 001 gives
    // "0000000001".
    std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(hz % (MaxFrequencyHz + 1)));
    return text;
}

std::optional<ModeData> ModeFromData(const std::string& data) {
    if (data.size() < 2) return std::nullopt;
    auto byteAt = [&data](std::size_t at) {
        const int high = HexDigitValue(data[at]);
        const int low = HexDigitValue(data[at + 1]);
        // A non-hex character makes that byte -1.
        return high < 0 || low < 0 ? -1 : high * 16 + low;
    };
    ModeData mode;
    mode.mode = byteAt(0);
    mode.filter = byteAt(data.size() - 2);
    return mode;
}

std::string ModeDataText(const ModeData& mode) { return TwoHexDigits(mode.mode) + TwoHexDigits(mode.filter); }

}  // namespace veldrin
