/*
 * Splits text into lines in place, without copying.
 */
#include "memory/TextLines.h"

namespace veldrin {

void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& line) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one end: "a\r\n\nb" gives "a", "", "b", while a closing
        // "a\n" gives only "a".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

}  // namespace veldrin
