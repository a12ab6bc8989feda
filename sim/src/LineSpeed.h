#pragma once

#include <cstdint>

#include "Bytes.h"

namespace veldrin::sim {

// The speed the controller set on its side of the pseudo-terminal (what a real serial port
// would put on the wire), in baud; 0 when it cannot be read. `ptyFd` may be either side.
unsigned controllerLineBaud(int ptyFd);

// What a UART listening at `heardBaud` makes of `bytes` sent back to back at `sentBaud`, 8N1,
// with the line idle before and after: at the same speed the bytes themselves; at another one
// the garbage a real receiver samples (each falling edge read as a start bit, eight data bits
// and a stop bit sampled in the middle of its own bit times; a byte whose stop bit is low is a
// framing error and dropped, as the radios drop it).
Bytes heardAcrossSpeeds(const Bytes& bytes, unsigned sentBaud, unsigned heardBaud);

// A radio at CI-V speed `radioBaud` (0: it understands any speed) and the controller's line
// speed `lineBaud` (0: unknown, taken as the radio's): do they understand each other?
inline bool speedsMatch(unsigned radioBaud, unsigned lineBaud) {
    return radioBaud == 0 || lineBaud == 0 || radioBaud == lineBaud;
}

}  // namespace veldrin::sim
