/*
 * Builds and reads CI-V frames kept as upper-case hex text. An outgoing frame is made by
 * BuildFrame and turned into bytes by FrameBytes just before writing. Received bytes become hex
 * through DecodeReply and are appended to a buffer that NextFrame cuts into whole frames.
 * MatchReply then finds the answer to a given command code in a frame, and NumericValue reads its
 * data as a decimal number. BuildFrame and ReplyPrefix share ControllerAddress with the address
 * order swapped, since replies travel from radio to controller.
 */
#include "link/FrameCodec.h"

namespace veldrin {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// First occurrence of `needle` in `text` at an even offset (a byte boundary), or npos.
std::size_t FindAtByteBoundary(const std::string& text, const std::string& needle) {
    std::size_t at = text.find(needle);
    while (at != std::string::npos && at % 2 != 0) at = text.find(needle, at + 1);
    return at;
}

}  // namespace

std::string BuildFrame(const std::string& radioAddress, const std::string& command) {
    return "FEFE" + radioAddress + ControllerAddress + command + "FD";
}

std::vector<std::uint8_t> FrameBytes(const std::string& frameText) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frameText.size() / 2 + 1);
    // A text of odd length ends in a one-character piece, read alone: a trailing "F" gives 15.
    for (std::size_t i = 0; i < frameText.size(); i += 2) {
        // Each piece is read as hex up to its first non-hex character; none at all gives 0.
        int value = 0;
        for (std::size_t j = i; j < i + 2 && j < frameText.size(); ++j) {
            const int digit = HexValue(frameText[j]);
            if (digit < 0) break;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

std::string DecodeReply(const std::string& chars) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(chars.size() * 2);
    for (char c : chars) {
        const auto byte = static_cast<unsigned char>(c);
        // High half first, so the byte 0xFE becomes "FE".
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0F];
    }
    return hex;
}

std::optional<std::string> NextFrame(std::string& replyHex) {
    const std::size_t end = FindAtByteBoundary(replyHex, "FD");
    if (end == std::string::npos) return std::nullopt;
    // The cut includes the two "FD" characters; whatever follows stays for the next call.
    std::string frame = replyHex.substr(0, end + 2);
    replyHex.erase(0, end + 2);
    return frame;
}

std::string ReplyPrefix(const std::string& radioAddress, const std::string& code) {
    return std::string("FEFE") + ControllerAddress + radioAddress + code;
}

std::optional<std::string> MatchReply(std::string& frame, const std::string& radioAddress,
                                      const std::string& code) {
    const std::string prefix = ReplyPrefix(radioAddress, code);
    const std::size_t at = FindAtByteBoundary(frame, prefix);
    if (at == std::string::npos) return std::nullopt;
    frame.erase(0, at + prefix.size());
    const std::size_t end = FindAtByteBoundary(frame, "FD");
    // When no "FD" follows, the whole rest of the frame is returned as data.
    return end == std::string::npos ? frame : frame.substr(0, end);
}

long long NumericValue(const std::string& text) {
    long long value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > 100000000000000000LL) break;  // far beyond any CI-V data; no overflow
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace veldrin
