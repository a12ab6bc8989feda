#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "link/Link.h"

namespace veldrin {

class SerialPort;
class SettingsStore;

// How a read without a window ends, as the program's exit status.
enum HeadlessReadExit : int {
    ReadComplete = 0,        // every channel answered; "memch.txt" written
    ReadNotPossible = 1,     // no port set up or it cannot be opened, unknown model, or memch.txt unwritable
    RadioNeverAnswered = 3,  // nothing heard of any channel; "memch.txt" kept as it was
    ReadIncomplete =
        4,  // some channels gave no answer: "memch.txt" kept, what arrived in "memch_partial.txt"
};

struct HeadlessReadParts {
    SerialPort& port;
    SettingsStore& settings;
    std::filesystem::path appFolder;
    std::function<void(const std::string&)> print;       // progress and the summary, one line each
    std::function<void(const std::string&)> printError;  // why the read failed or fell short
    Link::PortNameResolver portNameResolver;             // the system's rule when empty
};

// The memory manager's read of the radio's memories for a script: the stored port, model,
// address, line levels and channels per bank, all banks, the same "memch.txt" and
// "memch_last.txt" as the menu command, progress line by line. Returns a HeadlessReadExit.
int ReadMemoriesHeadless(const HeadlessReadParts& parts);

}  // namespace veldrin
