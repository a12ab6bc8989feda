#pragma once

#include <functional>
#include <string_view>

namespace veldrin {

// The list files' line end.
inline constexpr const char* LineEnd = "\r\n";

// Calls `line` for each line of a text file, without its end. A line ends at CR LF, and also at a
// lone LF or CR so that a list edited with any editor reads the same; a last line without an end
// counts too. Nothing is copied, so a file of millions of empty lines costs no memory.
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& line);

}  // namespace veldrin
