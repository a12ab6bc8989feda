#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "platform/SafeFile.h"
#include "session/SessionCore.h"

namespace veldrin {

// What one read of the radio's memory channels covers.
struct MemReadPlan {
    RadioModelBit model = IC7000;
    bool banked = true;  // the IC-7000's banks A..E; false: one range of channels
    int firstBank = 1;   // 1..5 for A..E; 1 for a radio without banks
    int lastBank = 5;
    int maxChannelsPerBank = 99;  // channels 1..this in every bank
};

// The plan for a model and the bank selector's text: "All" reads banks 1 to 5, "A" to "E" that
// bank alone; any other text reads them all. Radios without banks read one range whatever the text.
MemReadPlan PlanMemRead(const RadioModelInfo& model, const std::string& bankSelectorText,
                        int maxChannelsPerBank);

// The read's progress, for whoever shows it (the memory manager's bar, the terminal).
struct MemReadStep {
    int done = 0;       // requests made so far, this one included
    int planned = 0;    // requests of the whole read
    int bank = 1;       // 1..5
    int channel = 1;    // 1..99
    std::string label;  // "A12" on the IC-7000, "12" on the others
    MemoryReadAnswer::Kind answer = MemoryReadAnswer::Kind::NoAnswer;
    bool kept = false;  // the answer became a line of "memch.txt"
    // How far the memory manager's bar has come, 0..1: on the IC-7000 one step is a fifth of a
    // bank whatever the bank selector says, so reading bank C alone ends at one fifth.
    double barFraction = 0;
};

class MemReadProgress {
public:
    virtual ~MemReadProgress() = default;
    virtual void readStarted(const MemReadPlan& plan, int planned) = 0;
    virtual void channelRead(const MemReadStep& step) = 0;
    virtual void readFinished() = 0;
};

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

    bool stopped = false;  // the operator stopped the read: no file was touched
    FileResult lastCopy;   // "memch.txt" to "memch_last.txt"; fails when there was no list yet
    FileResult file;       // "memch.txt"; not attempted (ok false, no error) unless the read was complete
    bool fileWritten() const { return file.ok; }
};

// `MemRead`: reads channels 1..max of every bank of the plan with "1A00", between the model's
// set-mode items 00 and 01, inside a memory transfer (no other command reaches the line) with
// Timer1 stopped (started again afterwards when it ran before). Each kept record comes from the
// one frame that answers exactly its request, so an extra frame in a transaction (a transceive
// report, a late answer for the channel before) never shifts or replaces a record; a channel whose
// answer is missing is asked again, and an answer that comes late is kept for its own channel.
//
// When every channel answered (complete()), "memch.txt" is copied to "memch_last.txt" and
// rewritten with one line per channel with data, in request order, ending CR LF: address ";"
// data, and for the IC-756PROIII the frame's closing "FD" as the radio sends it (StoreReadList).
// A read that lacks channels leaves both files as they were: its lines are the caller's to keep.
//
// It runs on the session's side. `stop`, when it becomes true, ends the read between two
// channels: the files stay as they were.
MemReadResult MemRead(SessionCore& session, const MemReadPlan& plan, const std::filesystem::path& appFolder,
                      MemReadProgress* progress, const std::atomic<bool>* stop = nullptr);

// Keeps a read's lines as the working list: "memch.txt" to "memch_last.txt" (`lastCopy`), then
// the lines as "memch.txt". An existing list that cannot be copied is not replaced.
FileResult StoreReadList(const std::filesystem::path& appFolder, const std::vector<std::string>& lines,
                         FileResult& lastCopy);
// The lines of an incomplete read in a file of their own ("memch_partial.txt").
FileResult StorePartialList(const std::filesystem::path& appFolder, const std::vector<std::string>& lines);
// The lines as a list file holds them: each ending CR LF.
std::string JoinedLines(const std::vector<std::string>& lines);

// The line of "memch.txt" for a channel's address and the data the radio answered with.
std::string MemReadLine(RadioModelBit model, const std::string& address, const std::string& data);

// Channel labels for a message, one after the other: up to a dozen, then how many more.
std::string ChannelListText(const std::vector<std::string>& labels);

// A channel's label as the list shows it: "A12" with banks, "12" without.
std::string MemReadLabel(bool banked, int bank, int channel);

}  // namespace veldrin
