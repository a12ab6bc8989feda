#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// CI-V frames as upper-case hex text, two characters per byte. Bytes exist only at the
// moment of writing to and reading from the port.

// The controller's own CI-V address.
inline constexpr const char* ControllerAddress = "00";

// "FEFE" & radio address & "00" & command & "FD".
std::string BuildFrame(const std::string& radioAddress, const std::string& command);

// The byte values of a frame text, one per two characters. Each piece is read as hex up to
// its first non-hex character; a piece with no leading hex digit gives 0.
std::vector<std::uint8_t> FrameBytes(const std::string& frameText);

// The characters of one port read (each char one received byte) as hex text.
std::string DecodeReply(const std::string& chars);

// Cuts the next complete frame (up to and including its "FD") from the front of `replyHex`.
// "FD" counts only at a byte boundary, so data such as 3F D0 never end a frame early.
// Nothing when no "FD" is left; the unfinished rest then stays in `replyHex`.
std::optional<std::string> NextFrame(std::string& replyHex);

// Looks for the reply prefix "FEFE00" & radio address & code in `frame` (at a byte boundary).
// When found, `frame` becomes the text after the prefix and the result is the data before the
// next "FD" (empty when "FD" follows at once). Call again on the shortened frame for more.
std::optional<std::string> MatchReply(std::string& frame, const std::string& radioAddress,
                                      const std::string& code);

// The reply prefix the radio puts before its answer to `code`.
std::string ReplyPrefix(const std::string& radioAddress, const std::string& code);

// The numeric value of a data text as the radio's decimal/BCD data are read: the leading
// decimal digits ("0128" is 128, "01" is 1); no leading digit gives 0.
long long NumericValue(const std::string& text);

}  // namespace veldrin
