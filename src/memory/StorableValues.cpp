/*
 * Filters the panel's mode and tone-type names by model, keeping their order: WFM stays only for
 * the IC-7000, DTCS goes only for the IC-756PROIII, and CanStoreMode searches the filtered modes.
 */
#include "memory/StorableValues.h"

#include <algorithm>

#include "memory/PanelLists.h"

namespace veldrin {

std::vector<std::string> StorableModes(RadioModelBit model) {
    std::vector<std::string> modes;
    for (const char* mode : PanelModeNames)
        if (model == IC7000 || std::string(mode) != "WFM") modes.emplace_back(mode);
    return modes;
}

std::vector<std::string> StorableToneTypes(RadioModelBit model) {
    std::vector<std::string> types;
    for (const char* type : ToneTypeNames)
        if (model != IC756PROIII || std::string(type) != "DTCS") types.emplace_back(type);
    return types;
}

bool CanStoreMode(RadioModelBit model, const std::string& mode) {
    // The list is built anew on each call, so the lookup is an exact, case-sensitive match on the
    // panel's spelling.
    const std::vector<std::string> modes = StorableModes(model);
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace veldrin
