#include "memory/MemoryDocument.h"

#include <system_error>

namespace veldrin {

// The folder in the program's folder where lists are saved on the PC.
static constexpr const char* SavedListsFolder = "memory";

std::string MemoryDocument::savedListsFolder() const {
    return (std::filesystem::path(folder_) / SavedListsFolder).string();
}

ReadMemFileResult MemoryDocument::loadWorkingList(RadioModelBit model) {
    return LoadWorkingList(list_, folder_, model);
}

WriteMemFileResult MemoryDocument::writeWorkingList(RadioModelBit model) {
    return WriteMemFile(list_, folder_, model);
}

void MemoryDocument::show(const std::vector<std::string>& records, RadioModelBit model) {
    list_.prepare();
    int index = 0;
    for (const std::string& record : records) list_.setMemRecord(++index, record);
    list_.showMemList(model);
}

ReplaceResult MemoryDocument::replaceWorkingList(const std::vector<std::string>& records,
                                                 RadioModelBit model) {
    const ReplaceResult replaced = ReplaceWorkingListFile(folder_, records);
    // What was written is what the list shows, from memory; a file that could not be written is
    // shown all the same, for "Exit" to write again.
    show(records, model);
    list_.setWorkingFileUnreadable({});
    return replaced;
}

void MemoryDocument::clearWorkingList() {
    const std::filesystem::path folder(folder_);
    // Without a list yet there is nothing to keep.
    std::error_code error;
    if (CopyFileSafely(folder / MemchFileName, folder / MemchLastFileName) ||
        !std::filesystem::exists(folder / MemchFileName, error))
        std::filesystem::remove(folder / MemchFileName, error);
    list_.clearList();
}

ReadMemFileResult MemoryDocument::undoAllChanges(RadioModelBit model) {
    return UndoAllChangesInPc(list_, folder_, model).reload;
}

}  // namespace veldrin
