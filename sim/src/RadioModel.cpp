/*
 * Holds a fixed table of the three supported models and answers lookups on it: by enum value, by a
 * loosely written name, as a list of display names, and whether a frequency lies in one of a
 * model's bands. Name lookup passes both the wanted name and each table name through normalised(),
 * so only letters and digits count and a leading IC is ignored.
 */
#include "RadioModel.h"

#include <algorithm>
#include <cctype>

namespace veldrin::sim {

namespace {

// Entries list their fields in ModelInfo's declaration order; the labels on the IC-7000 entry name
// the flags that the unlabelled later entries give in the same positions.
const ModelInfo kModels[] = {
    {Model::IC7000,
     "IC-7000",
     0x70,
     5,
     99,
     {106, 107},
     107,
     44,
     /*wfm*/ true,
     /*vfoAB*/ true,
     /*mainSub*/ false,
     /*dialLock*/ true,
     /*notch2*/ true,
     /*nb14*/ true,
     /*data*/ false,
     /*preamp*/ 1,
     /*itemBytes*/ 2,
     /*transceive*/ 92,
     {0, 12},
     {{30'000, 199'999'999}, {400'000'000, 470'000'000}},
     14'195'000},
    {Model::IC746PRO,
     "IC-746PRO",
     0x66,
     1,
     99,
     {102},
     102,
     46,
     false,
     true,
     false,
     false,
     false,
     false,
     true,
     1,
     1,
     36,
     {0, 20},
     {{30'000, 60'000'000}, {108'000'000, 174'000'000}},
     7'050'000},
    {Model::IC756PROIII,
     "IC-756PROIII",
     0x6E,
     1,
     99,
     {},
     101,
     25,
     false,
     false,
     true,
     true,
     false,
     true,
     true,
     2,
     1,
     42,
     {0, 6, 12, 18},
     {{30'000, 60'000'000}},
     21'250'000},
};

// Keeps only letters and digits, upper-cased, then drops a leading IC: "ic-7000", "IC7000" and
// "7000" all become "7000", and "IC-746PRO" becomes "746PRO".
std::string normalised(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (out.rfind("IC", 0) == 0) out.erase(0, 2);
    return out;
}

}  // namespace

const ModelInfo& modelInfo(Model model) {
    for (const auto& info : kModels) {
        if (info.model == model) return info;
    }
    // An enum value not in the table falls back to the first entry, the IC-7000.
    return kModels[0];
}

std::optional<Model> modelFromName(std::string_view name) {
    const std::string wanted = normalised(name);
    for (const auto& info : kModels) {
        if (normalised(info.name) == wanted) return info.model;
    }
    return std::nullopt;
}

std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (const auto& info : kModels) names.push_back(info.name);
    return names;
}

// Band edges are inclusive: 60'000'000 Hz lies in the IC-746PRO's first band, and 60'000'001 Hz
// lies in none of its bands.
bool frequencyInBands(const ModelInfo& info, std::uint64_t hz) {
    return std::any_of(info.bands.begin(), info.bands.end(),
                       [hz](const auto& band) { return hz >= band.first && hz <= band.second; });
}

}  // namespace veldrin::sim
