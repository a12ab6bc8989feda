/*
 * Splits buffered client bytes into lines. append adds bytes under a cap, and next hands out one
 * line at a time while remembering, across calls, when it is skipping the rest of an overlong
 * line.
 */
#include "rigctl/RequestLines.h"

namespace veldrin {

bool RequestLines::append(const std::string& bytes) {
    // The cap is MaxWaiting plus one line's length, 16896 bytes, checked before the new bytes are
    // added. Going over it drops everything kept.
    if (waiting_.size() + bytes.size() > MaxWaiting + MaxLineLength) {
        waiting_.clear();
        return false;
    }
    waiting_ += bytes;
    return true;
}

std::optional<RequestLines::Line> RequestLines::next() {
    for (;;) {
        const std::size_t end = waiting_.find_first_of("\r\n");
        if (discarding_) {
            if (end == std::string::npos) {
                waiting_.clear();
                return std::nullopt;
            }
            // A "\r\n" end leaves its "\n" here; it comes back next as an empty line and is
            // skipped.
            waiting_.erase(0, end + 1);
            discarding_ = false;
            return Line{{}, true};
        }
        if (end == std::string::npos) {
            // With no line end yet, up to 512 bytes may wait for more. Beyond that the partial
            // line is dropped and its remainder skipped until its end.
            if (waiting_.size() <= MaxLineLength) return std::nullopt;
            waiting_.clear();
            discarding_ = true;
            continue;
        }
        if (end > MaxLineLength) {
            waiting_.erase(0, end + 1);
            return Line{{}, true};
        }
        Line line{waiting_.substr(0, end), false};
        // "\r\n" is one line end; a lone "\r" is one too.
        std::size_t used = end + 1;
        if (waiting_[end] == '\r' && used < waiting_.size() && waiting_[used] == '\n') ++used;
        waiting_.erase(0, used);
        // An empty line asks for nothing.
        if (line.text.find_first_not_of(" \t") == std::string::npos) continue;
        return line;
    }
}

}  // namespace veldrin
