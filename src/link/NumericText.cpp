#include "link/NumericText.h"

namespace veldrin {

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
