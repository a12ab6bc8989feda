/*
 * Reads what three kinds of answer bodies say (a frequency, a model code, the highest band edge)
 * and narrows a fixed table of three models with it. Coverage rules a model out; of those left,
 * the transceiver ID is compared with each model's usual address byte, then the address the radio
 * answered at. The result keeps the table's order and is never empty.
 */
#include "finder/ModelEvidence.h"

#include <algorithm>
#include <array>
#include <utility>

#include "link/FrequencyData.h"
#include "link/RadioModels.h"

namespace veldrin {

namespace {

using Range = std::pair<std::uint64_t, std::uint64_t>;  // Hz, both ends included

// What each model receives, by its name in the model list.
struct Coverage {
    const char* model;
    std::vector<Range> ranges;
};

// Built once at the first call; its order is the order of every result.
const std::array<Coverage, 3>& Coverages() {
    static const std::array<Coverage, 3> coverages{{
        {ModelIc7000, {{30'000, 199'999'999}, {400'000'000, 470'000'000}}},
        {ModelIc746Pro, {{30'000, 60'000'000}, {108'000'000, 174'000'000}}},
        {ModelIc756ProIII, {{30'000, 60'000'000}}},
    }};
    return coverages;
}

bool Tunes(const Coverage& coverage, std::uint64_t hz) {
    return std::any_of(coverage.ranges.begin(), coverage.ranges.end(),
                       [hz](const Range& range) { return hz >= range.first && hz <= range.second; });
}

// The last range's upper end, so each model's ranges must be listed in ascending order.
std::uint64_t Highest(const Coverage& coverage) { return coverage.ranges.back().second; }

// The first byte of the model's usual address text, read as hex.
std::uint8_t FactoryAddress(const std::string& model) { return FromHex(UsualAddress(model)).value().front(); }

// Needs five bytes from `from`; fewer give nothing. The bytes go back to hex text for
// FrequencyFromData.
std::optional<std::uint64_t> BcdFrequency(const Bytes& body, std::size_t from) {
    if (body.size() < from + 5) return std::nullopt;
    return FrequencyFromData(ToHex(Bytes(body.begin() + static_cast<std::ptrdiff_t>(from),
                                         body.begin() + static_cast<std::ptrdiff_t>(from + 5))));
}

}  // namespace

std::optional<std::uint64_t> FrequencyOfAnswer(const CivFrame& answer) {
    const Bytes& body = answer.body;
    // Exactly six bytes: 03 and five BCD bytes.
    if (body.size() != 6 || body[0] != 0x03) return std::nullopt;
    return BcdFrequency(body, 1);
}

std::optional<std::uint8_t> TransceiverIdOfAnswer(const CivFrame& answer) {
    const Bytes& body = answer.body;
    if (body.size() != 3 || body[0] != 0x19 || body[1] != 0x00) return std::nullopt;
    return body[2];
}

std::optional<std::uint64_t> HighestBandEdgeOfAnswer(const CivFrame& answer) {
    const Bytes& body = answer.body;
    // 02, the lower edge, a separator 2D, the upper edge.
    if (body.size() != 12 || body[0] != 0x02 || body[6] != 0x2D) return std::nullopt;
    // Bytes 7 to 11: 12 = 1 command + 5 low + 1 separator + 5 high.
    return BcdFrequency(body, 7);
}

std::vector<std::string> PossibleModels(const ModelEvidence& evidence) {
    std::vector<std::string> left;
    for (const Coverage& coverage : Coverages()) {
        // Missing evidence rules nothing out. A reported 145 MHz keeps the first two table entries
        // and drops the third, whose only range ends at 60 MHz.
        if (evidence.frequencyHz && !Tunes(coverage, *evidence.frequencyHz)) continue;
        if (evidence.highestBandEdgeHz && *evidence.highestBandEdgeHz > Highest(coverage)) continue;
        left.emplace_back(coverage.model);
    }
    // Answers no model of ours gives: the operator knows better.
    if (left.empty())
        for (const Coverage& coverage : Coverages()) left.emplace_back(coverage.model);
    // A single model left is the answer without consulting the ID or the address.
    if (left.size() == 1) return left;

    auto named = [&left](std::uint8_t code) -> std::optional<std::string> {
        for (const std::string& model : left)
            if (FactoryAddress(model) == code) return model;
        return std::nullopt;
    };
    // The ID is tried before the address; a match with neither returns all that are left.
    if (evidence.transceiverId)
        if (auto model = named(*evidence.transceiverId)) return {*model};
    if (auto model = named(evidence.address)) return {*model};
    return left;
}

}  // namespace veldrin
