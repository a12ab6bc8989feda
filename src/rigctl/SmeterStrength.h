#pragma once

namespace veldrin {

// The S-meter's raw reading 0..255 as Hamlib's STRENGTH: dB relative to S9, on the scale Hamlib
// uses for Icom radios (0 is -54 dB, 120 is S9 = 0 dB, 241 is S9+60 dB), in whole dB.
int StrengthFromRaw(int raw);

}  // namespace veldrin
