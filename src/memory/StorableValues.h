#pragma once

#include <string>
#include <vector>

#include "link/RadioModels.h"

namespace veldrin {

// What a model's memory channels can hold, so the edit panel offers nothing the radio would
// refuse: only the IC-7000 stores WFM, and the IC-756PROIII has no DTCS.
std::vector<std::string> StorableModes(RadioModelBit model);
std::vector<std::string> StorableToneTypes(RadioModelBit model);
bool CanStoreMode(RadioModelBit model, const std::string& mode);

}  // namespace veldrin
