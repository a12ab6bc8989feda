#pragma once

#include <string>
#include <vector>

namespace veldrin {

// The rigctld commands this server answers.
enum class RigctlCommand {
    GetFreq,
    SetFreq,
    GetMode,
    SetMode,
    GetVfo,
    SetVfo,
    GetSplitVfo,
    SetSplitVfo,
    GetPtt,
    SetPtt,
    GetLevel,
    GetPowerstat,
    GetLockMode,
    ChkVfo,
    DumpState,
    Quit,
};

struct RigctlCommandEntry {
    RigctlCommand command;
    char shortName;        // 0 for those with a long name only
    const char* longName;  // without its "\"
    int arguments;
};

// One command of a request line with its arguments. Requests that cannot be carried out say why.
struct RigctlRequest {
    enum class Kind {
        Command,
        Unknown,         // no such command here: RPRT -11
        MissingArgument  // fewer arguments on the line than the command takes: RPRT -1
    };
    Kind kind = Kind::Command;
    const RigctlCommandEntry* entry = nullptr;
    std::vector<std::string> arguments;
    // The extended response's separator ('\n' for "+", or ';', '|', ','); 0 for plain answers.
    char separator = 0;
};

// The commands of one request line, in order. Several commands may share a line ("f m"); the line
// ends at the first command that is unknown or lacks an argument, which comes last.
std::vector<RigctlRequest> ParseRequestLine(const std::string& line);

}  // namespace veldrin
