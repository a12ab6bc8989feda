#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "link/CivFrame.h"
#include "link/RadioModels.h"

namespace veldrin {

// A memory channel's place on the radio: its bank (1..5 for A..E on the IC-7000, 1 on the radios
// without banks) and its number.
struct MemoryAddress {
    int bank = 1;
    int channel = 1;
    bool operator==(const MemoryAddress&) const = default;
    auto operator<=>(const MemoryAddress&) const = default;
};

// What one read of the radio's memory channels covers: channels 1..maxChannelsPerBank of every
// bank from firstBank to lastBank, in that order.
struct MemReadPlan {
    RadioModelBit model = IC7000;
    bool banked = true;  // the IC-7000's banks A..E; false: one range of channels
    int firstBank = 1;   // 1..5 for A..E; 1 for a radio without banks
    int lastBank = 5;
    int maxChannelsPerBank = 99;
    // The data length of a whole record of the model; an answer of another length is asked for
    // again. 0 takes any length.
    std::size_t recordBytes = 0;

    int planned() const;
    // The channels in the order they are asked.
    std::vector<MemoryAddress> channels() const;
};

// The answer to one memory-channel read.
struct MemoryReadAnswer {
    enum class Kind {
        Record,    // the channel's data, as the radio sent them
        Empty,     // the channel holds nothing (the radio answered "FF")
        Refused,   // the radio answered FA
        NoAnswer,  // nothing, or nothing for this channel, came back
    };
    Kind kind = Kind::NoAnswer;
    Bytes data;  // the record's data for Kind::Record
};

// The read's progress, channel by channel, for whoever shows it.
struct MemReadStep {
    int done = 0;     // channels asked so far, this one included
    int planned = 0;  // channels of the whole read
    MemoryAddress address;
    MemoryReadAnswer::Kind answer = MemoryReadAnswer::Kind::NoAnswer;
    bool whole = false;  // a record of the plan's length
};

class MemReadProgress {
public:
    virtual ~MemReadProgress() = default;
    virtual void readStarted(const MemReadPlan& plan, int planned) = 0;
    virtual void channelRead(const MemReadStep& step) = 0;
    virtual void readFinished() = 0;
};

// What a read brought: every channel of the plan with its answer, in request order.
struct MemoryReadout {
    struct Channel {
        MemoryAddress address;
        MemoryReadAnswer answer;
    };
    std::vector<Channel> channels;
    bool stopped = false;   // ended between two channels by a stop: the channels after were not asked
    bool busy = false;      // another transfer held the radio: nothing was asked
    int sweepRequests = 0;  // requests of the closing sweep for channels still missing
};

// What the radio said to one write or clear of a memory channel.
enum class WriteAnswer {
    Accepted,  // FB: the channel holds what was sent
    Refused,   // FA: the radio would not store it, the channel is as it was
    NoAnswer,  // nothing that answers the command came back
};

// One channel to write: its place and its record's data as the radio keeps them.
struct MemoryWriteItem {
    MemoryAddress address;
    Bytes data;
};

class MemoryWriteProgress {
public:
    virtual ~MemoryWriteProgress() = default;
    // Channel `index` of the list is about to go out.
    virtual void writeStarting(std::size_t index) = 0;
    virtual void written(std::size_t index, WriteAnswer answer) = 0;
};

// What a write or clear of channels did, in list order; a channel not sent (the transfer was
// stopped before it) has no answer.
struct MemoryWriteOutcome {
    std::vector<std::optional<WriteAnswer>> answers;
    bool stopped = false;
    bool busy = false;  // another transfer held the radio: nothing was sent
};

}  // namespace veldrin
