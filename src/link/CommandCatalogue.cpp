#include "link/CommandCatalogue.h"

#include <cstdio>
#include <string_view>

namespace veldrin {

namespace {

std::string ZeroPadded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

}  // namespace

const CommandEntry* FindCommand(const std::string& name) {
    for (const CommandEntry& entry : CommandCatalogue)
        if (name == entry.name) return &entry;
    return nullptr;
}

namespace cmd {

std::string SetLevel(const std::string& levelCode, int value) { return levelCode + ZeroPadded(value, 4); }

std::string SetFrequency(const std::string& tenDigits) {
    std::string command = SetFrequencyPrefix;
    // Five two-digit pieces from the last to the first: the least significant byte goes first.
    for (int start = 8; start >= 0; start -= 2)
        if (static_cast<std::size_t>(start) < tenDigits.size()) command += tenDigits.substr(start, 2);
    return command;
}

std::string SelectFilter(const std::string& modeCode, int filter) {
    return SelectFilterPrefix + modeCode + "0" + std::to_string(filter);
}

std::string RestoreMode(const std::string& modeCode) { return SetModePrefix + modeCode; }

std::string SelectMemory(int channel) { return MemoryMode + ZeroPadded(channel, 2); }

std::string SelectBank(int bank) { return "08A00" + std::to_string(bank); }

std::string MemoryReadModeItem(RadioModelBit model, bool afterRead) {
    const char* item = model == IC746PRO ? "1A0536" : model == IC756PROIII ? "1A0542" : "1A050092";
    return std::string(item) + (afterRead ? "01" : "00");
}

std::string MemoryAddress(RadioModelBit model, int bank, int channel) {
    const std::string number = ZeroPadded(channel, 4);
    return model == IC7000 ? "0" + std::to_string(bank) + number : number;
}

std::string MemoryRead(const std::string& address) { return MemoryContents + address; }

std::string MemoryWrite(const std::string& address, const std::string& data) {
    return MemoryContents + address + data;
}

std::string MemoryClear(const std::string& address) { return MemoryContents + address + ClearMark; }

}  // namespace cmd

}  // namespace veldrin
