// Which model answered: what the answers prove, then what they name.
#include <gtest/gtest.h>

#include "finder/ModelEvidence.h"

namespace veldrin {
namespace {

using Models = std::vector<std::string>;
constexpr std::uint64_t MHz = 1'000'000;

struct EvidenceCase {
    const char* what;
    ModelEvidence evidence;
    Models expected;
};

// Evidence holding only an address and a 14.195 MHz frequency. WithTop, WithId and Tuned each
// replace one field on a copy.
ModelEvidence At(std::uint8_t address) {
    ModelEvidence e;
    e.address = address;
    e.frequencyHz = 14'195'000;
    return e;
}
ModelEvidence WithTop(ModelEvidence e, std::uint64_t hz) {
    e.highestBandEdgeHz = hz;
    return e;
}
ModelEvidence WithId(ModelEvidence e, std::uint8_t id) {
    e.transceiverId = id;
    return e;
}
ModelEvidence Tuned(ModelEvidence e, std::uint64_t hz) {
    e.frequencyHz = hz;
    return e;
}

TEST(ModelEvidence, WhatTheAnswersProveComesBeforeWhatTheyName) {
    // Range clues outweigh the address and the ID. Address 0x66 with a 470 MHz band edge leaves
    // only the IC-7000, and ID 0x6E is ignored when a 174 MHz edge rules that model out. When no
    // model fits every clue, all three are returned.
    const EvidenceCase cases[] = {
        {"a factory address", At(0x70), {"IC-7000"}},
        {"another factory address", At(0x6E), {"IC-756PROIII"}},
        {"an address of its own and no other clue", At(0x5A), {"IC-7000", "IC-746PRO", "IC-756PROIII"}},
        {"a band edge only the IC-7000 reaches", WithTop(At(0x5A), 470 * MHz), {"IC-7000"}},
        {"a band edge beyond 60 MHz", WithTop(At(0x5A), 174 * MHz), {"IC-7000", "IC-746PRO"}},
        {"a band edge every model reaches",
         WithTop(At(0x5A), 60 * MHz),
         {"IC-7000", "IC-746PRO", "IC-756PROIII"}},
        {"tuned to 2 m", Tuned(At(0x5A), 145 * MHz), {"IC-7000", "IC-746PRO"}},
        {"tuned to 70 cm", Tuned(At(0x5A), 435 * MHz), {"IC-7000"}},
        {"tuned between the IC-746PRO's bands", Tuned(At(0x5A), 80 * MHz), {"IC-7000"}},
        {"the IC-746PRO's address on a radio that reaches 470 MHz",
         WithTop(At(0x66), 470 * MHz),
         {"IC-7000"}},
        {"an ID that names the model", WithId(At(0x5A), 0x6E), {"IC-756PROIII"}},
        {"an ID over the address", WithId(WithTop(At(0x66), 470 * MHz), 0x70), {"IC-7000"}},
        {"an ID the range rules out", WithId(WithTop(At(0x5A), 174 * MHz), 0x6E), {"IC-7000", "IC-746PRO"}},
        {"answers no model gives",
         WithTop(Tuned(At(0x5A), 300 * MHz), 60 * MHz),
         {"IC-7000", "IC-746PRO", "IC-756PROIII"}},
    };
    for (const EvidenceCase& c : cases) EXPECT_EQ(PossibleModels(c.evidence), c.expected) << c.what;
}

TEST(ModelEvidence, AnswersAreReadOnlyWhenTheyHaveTheirForm) {
    const auto frame = [](Bytes body) { return CivFrame{0x00, 0x5A, std::move(body)}; };
    // A frequency is five BCD bytes, lowest digits first: 00 50 19 14 00 reads as 0014195000,
    // which is 14,195,000 Hz. A body with four bytes, or with only FA, gives nothing.
    EXPECT_EQ(FrequencyOfAnswer(frame({0x03, 0x00, 0x50, 0x19, 0x14, 0x00})), 14'195'000u);
    EXPECT_FALSE(FrequencyOfAnswer(frame({0x03, 0x00, 0x50, 0x19, 0x14})));
    EXPECT_FALSE(FrequencyOfAnswer(frame({0xFA})));
    EXPECT_EQ(TransceiverIdOfAnswer(frame({0x19, 0x00, 0x70})), 0x70);
    EXPECT_FALSE(TransceiverIdOfAnswer(frame({0x19, 0x00})));
    EXPECT_FALSE(TransceiverIdOfAnswer(frame({0xFA})));
    // A band-edge answer holds two such five-byte values split by 0x2D. The upper one, 00 00 00 70
    // 04, reads as 0470000000, which is 470 MHz; with 00 in place of 0x2D the answer is rejected.
    EXPECT_EQ(HighestBandEdgeOfAnswer(
                  frame({0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x2D, 0x00, 0x00, 0x00, 0x70, 0x04})),
              470'000'000u);
    EXPECT_FALSE(HighestBandEdgeOfAnswer(
        frame({0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0x04})));
    EXPECT_FALSE(HighestBandEdgeOfAnswer(frame({0xFA})));
}

}  // namespace
}  // namespace veldrin
