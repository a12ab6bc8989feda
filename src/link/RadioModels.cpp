/*
 * Looks model names up in KnownRadioModels by exact text and turns a miss into a fallback that
 * differs by caller: OtherRadioModel for the capabilities, IC7000 for the model bit, an empty text
 * for the address.
 */
#include "link/RadioModels.h"

namespace veldrin {

const RadioModelInfo* FindRadioModel(std::string_view name) {
    // The match is exact and case-sensitive, so "ic-7000" or "IC-7000 " names no model.
    for (const RadioModelInfo& model : KnownRadioModels)
        if (name == model.name) return &model;
    return nullptr;
}

const RadioModelInfo& RadioModelFor(std::string_view name) {
    const RadioModelInfo* model = FindRadioModel(name);
    return model ? *model : OtherRadioModel;
}

RadioModelBit ModelFromName(const std::string& radioModel) {
    const RadioModelInfo* model = FindRadioModel(radioModel);
    return model ? model->bit : IC7000;
}

std::string UsualAddress(const std::string& model) {
    const RadioModelInfo* info = FindRadioModel(model);
    return info ? info->usualAddress : std::string();
}

}  // namespace veldrin
