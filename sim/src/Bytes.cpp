/*
 * Turns byte vectors into upper-case hex text, with or without blanks between bytes, and reads
 * such text back. The reader accepts either letter case and skips blanks and tabs.
 */
#include "Bytes.h"

namespace veldrin::sim {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";

// -1 marks a character that is not a hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string toSpacedHex(const Bytes& bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        // A blank goes before every byte but the first, so there is never a trailing blank.
        if (!out.empty()) out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string toHex(const Bytes& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::optional<Bytes> fromHex(std::string_view text) {
    Bytes out;
    // Holds the first digit of a pending pair, or -1 when none is pending. Blanks may split a
    // pair, so "A B" reads as 0xAB.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        int v = hexValue(c);
        if (v < 0) return std::nullopt;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    // A digit left over means an odd count of digits.
    if (high >= 0) return std::nullopt;
    return out;
}

}  // namespace veldrin::sim
