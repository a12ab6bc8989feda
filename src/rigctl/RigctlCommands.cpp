/*
 * Parses one rigctld request line. It splits the line on whitespace, then, word by word, takes an
 * optional extended-response prefix and looks the command up in a fixed table by its one-letter or
 * long name. It then consumes as many following words as that command takes as arguments, and
 * parsing stops at the first failure.
 */
#include "rigctl/RigctlCommands.h"

#include <array>
#include <sstream>

namespace veldrin {

namespace {

// Seventeen rows for sixteen commands, because quit answers to both "q" and "Q". Rows with
// shortName 0 can be reached only by their long name.
constexpr std::array<RigctlCommandEntry, 17> Entries{{
    {RigctlCommand::GetFreq, 'f', "get_freq", 0},
    {RigctlCommand::SetFreq, 'F', "set_freq", 1},
    {RigctlCommand::GetMode, 'm', "get_mode", 0},
    {RigctlCommand::SetMode, 'M', "set_mode", 2},
    {RigctlCommand::GetVfo, 'v', "get_vfo", 0},
    {RigctlCommand::SetVfo, 'V', "set_vfo", 1},
    {RigctlCommand::GetSplitVfo, 's', "get_split_vfo", 0},
    {RigctlCommand::SetSplitVfo, 'S', "set_split_vfo", 2},
    {RigctlCommand::GetPtt, 't', "get_ptt", 0},
    {RigctlCommand::SetPtt, 'T', "set_ptt", 1},
    {RigctlCommand::GetLevel, 'l', "get_level", 1},
    {RigctlCommand::GetPowerstat, 0, "get_powerstat", 0},
    // Hamlib 4.5's client asks for it before it sets a mode, and sets nothing when it is refused.
    {RigctlCommand::GetLockMode, 0, "get_lock_mode", 0},
    {RigctlCommand::ChkVfo, 0, "chk_vfo", 0},
    {RigctlCommand::DumpState, 0, "dump_state", 0},
    {RigctlCommand::Quit, 'q', "quit", 0},
    {RigctlCommand::Quit, 'Q', "quit", 0},
}};

const RigctlCommandEntry* FindEntry(const std::string& word) {
    // A one-character word is matched only against short names, so "\" alone, or any letter not
    // listed, is unknown.
    if (word.size() == 1) {
        for (const RigctlCommandEntry& entry : Entries)
            if (entry.shortName == word[0]) return &entry;
        return nullptr;
    }
    // Long names come with their "\"; taken without it too.
    const std::string name = word[0] == '\\' ? word.substr(1) : word;
    for (const RigctlCommandEntry& entry : Entries)
        if (name == entry.longName) return &entry;
    return nullptr;
}

bool IsSeparatorPrefix(char c) { return c == '+' || c == ';' || c == '|' || c == ','; }

}  // namespace

std::vector<RigctlRequest> ParseRequestLine(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);

    std::vector<RigctlRequest> requests;
    for (std::size_t i = 0; i < tokens.size();) {
        std::string word = tokens[i++];
        RigctlRequest request;
        // A prefix counts only with a command after it: "+f" gives '\n' and ";m" gives ';'. A lone
        // "+" is looked up as a command itself and is unknown.
        if (word.size() > 1 && IsSeparatorPrefix(word[0])) {
            request.separator = word[0] == '+' ? '\n' : word[0];
            word.erase(0, 1);
        }
        request.entry = FindEntry(word);
        if (!request.entry) {
            request.kind = RigctlRequest::Kind::Unknown;
            requests.push_back(request);
            break;
        }
        // For example, "F 14074000 m" gives set_freq with "14074000", then get_mode.
        for (int n = 0; n < request.entry->arguments && i < tokens.size(); ++n)
            request.arguments.push_back(tokens[i++]);
        // "M USB" ends as MissingArgument, still holding the one word it found.
        if (static_cast<int>(request.arguments.size()) < request.entry->arguments) {
            request.kind = RigctlRequest::Kind::MissingArgument;
            requests.push_back(request);
            break;
        }
        requests.push_back(request);
    }
    return requests;
}

}  // namespace veldrin
