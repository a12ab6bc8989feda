#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace veldrin {

// Cuts a client's bytes into request lines, keeping no more than a fixed amount of them. A line
// longer than the limit is not kept: its bytes are thrown away up to its end, and the line is
// given once as Overlong so the client hears an error for it.
class RequestLines {
public:
    static constexpr std::size_t MaxLineLength = 512;
    // Unanswered whole lines a client may have waiting; more means it sends without reading.
    static constexpr std::size_t MaxWaiting = 16 * 1024;

    struct Line {
        std::string text;  // without its line end ("\n", "\r\n" or "\r")
        bool overlong = false;
    };

    // False when the client has more waiting than it may; nothing is kept then.
    bool append(const std::string& bytes);
    std::optional<Line> next();
    bool empty() const { return waiting_.empty(); }

private:
    std::string waiting_;      // bytes not yet given as lines
    bool discarding_ = false;  // inside an overlong line, up to its end
};

}  // namespace veldrin
