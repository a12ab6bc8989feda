/*
 * Gives the first two characters of the last reported mode's text.
 */
#include "session/RadioStatus.h"

namespace veldrin {

std::string ModeCode(const RadioStatus& status) {
    // Empty until the radio has reported a mode.
    if (!status.mode) return {};
    return ModeDataText(*status.mode).substr(0, 2);
}

}  // namespace veldrin
