/*
 * Decides which actions select or scan memory channels. The bank, memory, call-channel and scan
 * actions always do. A VFO choice does only for memory mode or memory-to-VFO, and a VFO/memory
 * choice only for memory.
 */
#include "session/RadioAction.h"

namespace veldrin {

bool ChangesMemorySelection(const RadioAction& action) {
    if (std::holds_alternative<action::SelectBank>(action) ||
        std::holds_alternative<action::SelectMemory>(action) ||
        std::holds_alternative<action::SelectCallChannel>(action) ||
        std::holds_alternative<action::SetScan>(action))
        return true;
    if (const auto* vfo = std::get_if<action::SelectVfo>(&action))
        return vfo->choice == VfoChoice::MemoryMode || vfo->choice == VfoChoice::MemoryToVfo;
    if (const auto* mode = std::get_if<action::ChooseVfoMem>(&action))
        return mode->mode == VfoMemMode::Memory;
    return false;
}

}  // namespace veldrin
