#pragma once

// One valid memory record per model in the model's "1A 00" layout, as the memory list writes the
// data part of a line (hex, without address and ';'). Tests of the simulator and of the serial
// adapter write these to a channel and expect them back byte for byte.

#include "RadioModel.h"

namespace veldrin::sim {

struct SampleChannelRecord {
    Model model;
    const char* record;
};

inline constexpr SampleChannelRecord kSampleChannelRecords[] = {
    {Model::IC7000,
     "10"          // split on, not selected
     "0000504501"  // A: 145.500 MHz
     "05"
     "03"
     "1"
     "1"
     "000885"
     "000885"
     "000023"
     "0000504501"  // B: the same
     "05"
     "03"
     "1"
     "1"
     "000885000885000023"
     "524550454154455220"},  // "REPEATER "
    {Model::IC746PRO,
     "01"          // selected
     "0000050700"  // A: 7.050 MHz
     "00"
     "02"
     "00"
     "0"
     "0"
     "000885"
     "000885"
     "000023"
     "0000050700"  // B
     "00"
     "02"
     "0000000885000885000023"
     "414243202020202020"},  // "ABC      "
    {Model::IC756PROIII,
     "01"          // selected
     "0020211400"  // 14.212 MHz
     "01"
     "01"
     "0"
     "0"
     "000885"
     "000885"
     "4E414D45202020202020"},  // "NAME      "
};

// The sample record of `model`.
constexpr const char* SampleRecordOf(Model model) {
    for (const auto& sample : kSampleChannelRecords) {
        if (sample.model == model) return sample.record;
    }
    return "";
}

}  // namespace veldrin::sim
