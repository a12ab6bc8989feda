#pragma once

#include <string>

namespace veldrin {

// The numeric value of a data text as the radio's decimal/BCD data are read: the leading
// decimal digits after any blanks ("0128" is 128, "01" is 1); no leading digit gives 0.
long long NumericValue(const std::string& text);

}  // namespace veldrin
