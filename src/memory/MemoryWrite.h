#pragma once

#include <string>

#include "link/RadioModels.h"

namespace veldrin {

class SessionCore;
enum class RadioAnswer;

// What the radio said to one write or clear of a memory channel.
enum class WriteAnswer {
    Accepted,  // FB: the channel holds what was sent
    Refused,   // FA: the radio would not store it, the channel is as it was
    NoAnswer,  // nothing that answers the command came back
};

// Writes one channel ("1A00", address, data) `times` times in a row, as the upload always has,
// inside a memory transfer (RadioSession::beginMemoryTransfer). Each write that nothing answered
// goes again, and a late FB or FA still counts for its own frame (RadioSession::writeMemory).
// One FB among the answers counts as stored; otherwise an FA counts as refused. An address or
// data that are not hex (no frame can carry them) count as refused; nothing is sent.
WriteAnswer WriteMemoryChannel(SessionCore& session, const std::string& address, const std::string& data,
                               int times);

// Empties one channel ("1A00", address, "FF"); the same rules for the answer.
WriteAnswer ClearMemoryChannel(SessionCore& session, const std::string& address);

WriteAnswer WriteAnswerOf(RadioAnswer answer);

// The clear command's address for a list label: IC-7000 "0", bank digit, four channel digits
// (B7 gives 020007); the other models four digits (7 gives 0007). Empty for a label that names
// no channel.
std::string ClearAddressForLabel(const std::string& label, RadioModelBit model);

// The address read as a number, as the upload's status label shows it: 010012 gives 10012,
// 0007 gives 7.
long long AddressNumber(const std::string& address);

}  // namespace veldrin
