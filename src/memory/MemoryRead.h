#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "platform/SafeFile.h"
#include "session/MemoryTransfers.h"

namespace veldrin {

class RadioSession;

// The plan for a model and the bank selector's text: "All" reads banks 1 to 5, "A" to "E" that
// bank alone; any other text reads them all. Radios without banks read one range whatever the text.
MemReadPlan PlanMemRead(const RadioModelInfo& model, const std::string& bankSelectorText,
                        int maxChannelsPerBank);

struct MemReadResult {
    int planned = 0;
    int records = 0;                   // channels with data: the lines of the new "memch.txt"
    int empty = 0;                     // channels the radio reported empty ("FF")
    int refused = 0;                   // requests the radio refused (FA)
    int unanswered = 0;                // requests nothing came back for
    int malformed = 0;                 // answers whose data do not have the model's record length
    std::vector<std::string> lines;    // the records, in request order
    std::vector<std::string> missing;  // labels of the channels not in `lines` but not empty either

    // True when the radio said something about at least one channel (data or empty).
    bool radioAnswered() const { return records + empty > 0; }
    bool complete() const { return radioAnswered() && unanswered == 0 && refused == 0 && malformed == 0; }

    bool stopped = false;  // the operator stopped the read (or another transfer held the radio)
};

// `MemRead`: reads channels 1..max of every bank of the plan through the session's memory
// transfer (RadioSession::readMemories: "1A00" between the model's set-mode items 00 and 01, each
// record from the frame that answers exactly its channel, missing ones asked again); `done` hears
// what came (ResultOfRead) on the user-interface thread. No file is touched: a whole read becomes
// the working list where the caller keeps it (MemoryDocument::replaceWorkingList, or
// ReplaceWorkingListFile without a window).
void MemRead(RadioSession& session, const MemReadPlan& plan, std::shared_ptr<MemReadProgress> progress,
             std::function<void(const MemReadResult&)> done);

// What a read brought, as the list keeps it: one line per channel with data, in request order,
// address ";" data, and for the IC-756PROIII the frame's closing "FD" as the radio sends it.
MemReadResult ResultOfRead(const MemReadPlan& plan, const MemoryReadout& readout);

// The lines of an incomplete read in a file of their own ("memch_partial.txt").
FileResult StorePartialList(const std::filesystem::path& appFolder, const std::vector<std::string>& lines);

// The line of "memch.txt" for a channel's address and the data the radio answered with.
std::string MemReadLine(RadioModelBit model, const std::string& address, const std::string& data);
// A channel's address as the list files keep it: "010012" for A12 on the IC-7000, "0012" elsewhere.
std::string AddressText(RadioModelBit model, const MemoryAddress& address);

// Channel labels for a message, one after the other: up to a dozen, then how many more.
std::string ChannelListText(const std::vector<std::string>& labels);

// A channel's label as the list shows it: "A12" with banks, "12" without.
std::string MemReadLabel(bool banked, int bank, int channel);
inline std::string MemReadLabel(bool banked, const MemoryAddress& address) {
    return MemReadLabel(banked, address.bank, address.channel);
}
// How far the memory manager's bar has come after `done` channels, 0..1: on the IC-7000 one step
// is a fifth of a bank whatever the bank selector says, so reading bank C alone ends at one fifth.
double ReadBarFraction(const MemReadPlan& plan, int done);

}  // namespace veldrin
