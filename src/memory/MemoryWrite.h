#pragma once

#include <optional>
#include <string>

#include "link/RadioModels.h"
#include "session/MemoryTransfers.h"

namespace veldrin {

// The channel a list label names: IC-7000 a bank letter and the channel number (B7 is bank 2,
// channel 7), the other models the number alone. Nothing for a label that names no channel.
std::optional<MemoryAddress> ChannelOfLabel(const std::string& label, RadioModelBit model);

// The channel a record's address names, as the list files keep it ("010012" is A12 on the
// IC-7000, "0007" channel 7 elsewhere); nothing when it is not such an address.
std::optional<MemoryAddress> ChannelOfAddress(const std::string& address, RadioModelBit model);

// The address read as a number, as the upload's status label shows it: 010012 gives 10012,
// 0007 gives 7.
long long AddressNumber(const std::string& address);

}  // namespace veldrin
