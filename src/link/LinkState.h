#pragma once

#include <string>

namespace veldrin {

// State of the one serial link to the radio, shared with the whole program.
struct LinkState {
    bool PortOpen = false;
    bool RadioPresent = false;
    // While true every transaction returns at once; cleared only by "Save/Reset".
    bool LinkHalted = false;
    // Failed transactions since program start (or since the no-transceiver action last fired).
    int NoReplyCount = 0;
    std::string SentFrame;
    std::string ReplyHex;
    // Set by the memory reader: Send does nothing and replies are not dispatched.
    bool MemoryTransferActive = false;
    std::string ComPortNumber = "1";
    int RtsHigh = 0;
    int DtrHigh = 0;
    // Why the last OpenRadioPort failed, in the operator's words; empty after a successful open.
    std::string PortError;
};

}  // namespace veldrin
