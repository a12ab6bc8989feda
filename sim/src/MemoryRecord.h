#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Bytes.h"
#include "RadioModel.h"

namespace veldrin::sim {

// One side (A or B) of a memory channel.
struct ChannelSide {
    std::uint64_t frequency = 0;       // Hz
    std::uint8_t mode = 0x01;          // 00 LSB .. 08 RTTY-R
    std::uint8_t filter = 0x01;        // 01..03
    std::uint8_t duplex = 0;           // 0 simplex, 1 minus, 2 plus
    std::uint8_t toneType = 0;         // 0 none, 1 repeater tone, 2 tone squelch, 3 DTCS
    unsigned repeaterTone = 885;       // tenths of Hz
    unsigned squelchTone = 885;        // tenths of Hz
    std::uint8_t dtcsPolarity = 0x00;  // 00, 01, 10, 11 (as the byte reads in hex)
    unsigned dtcsCode = 23;
};

// The contents of one memory channel, independent of how a model lays it out.
struct ChannelContent {
    bool split = false;
    bool selected = false;  // select-memory scan mark
    ChannelSide a;
    ChannelSide b;     // ignored by the IC-756PROIII
    std::string name;  // up to 9 characters (10 on the IC-756PROIII)
};

// The data bytes of "1A 00" for `model` (44, 46 or 25 bytes).
Bytes encodeChannel(Model model, const ChannelContent& content);
// Nothing when the bytes are not a record the radio would accept: wrong length, a frequency
// that is not packed decimal or outside the radio's bands, an unknown mode or filter, a name
// with characters the display cannot show.
std::optional<ChannelContent> decodeChannel(Model model, const Bytes& data);

}  // namespace veldrin::sim
