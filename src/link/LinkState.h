#pragma once

#include <string>

namespace veldrin {

// State of the one serial link to the radio.
struct LinkState {
    bool PortOpen = false;
    bool RadioPresent = false;
    // While true every transaction returns at once; cleared only by "Save/Reset".
    bool LinkHalted = false;
    // Failed transactions in a row; an answered transaction sets it back to 0.
    int NoReplyCount = 0;
    // Set while a memory transfer runs: no poll meanwhile, and only what the transfer lets through
    // between two channels reaches the line.
    bool MemoryTransferActive = false;
    // The port as stored: a device path, or a plain number n meaning COMn.
    std::string ComPortNumber = "1";
    int RtsHigh = 0;
    int DtrHigh = 0;
    // The radio's CI-V address, two upper-case hex characters.
    std::string RadioAddress = "70";
    // Why the last OpenRadioPort failed, in the operator's words; empty after a successful open.
    std::string PortError;
    // The device path the port was last opened on.
    std::string OpenedPortName;
    // The interface has returned our own frames (a CI-V bus echoes every byte): from then on only
    // what follows a frame's echo can answer it. Learnt anew on every open.
    bool EchoHeard = false;

    bool operator==(const LinkState&) const = default;
};

}  // namespace veldrin
