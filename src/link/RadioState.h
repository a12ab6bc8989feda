#pragma once

#include <string>

namespace veldrin {

// What the radio last reported, set by the reply dispatch.
struct RadioState {
    int SmeterRaw = 0;    // 0..255
    int SmeterLevel = 0;  // 0..15, the S-meter history's sample
    bool Transmitting = false;
    bool DialLocked = false;
    std::string RfPowerData;        // four digits 0000..0255; restored after tune
    std::string SlideReplyData;     // data of the last reply to SlideQueryCommand
    std::string SlideQueryCommand;  // the level the adjust popup asks for; empty until first opened
    std::string ModeCode;           // "00".."08"
    std::string FilterCode;         // "01".."03"
};

}  // namespace veldrin
