#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <vector>

#include "link/Link.h"
#include "session/MemoryTransfers.h"

namespace veldrin {

struct LinkState;

// How often a memory channel is asked for, or written, before it counts as unanswered; a read
// then asks every channel still missing once more in up to SweepPasses passes at its end.
inline constexpr int MemoryTries = 3;
inline constexpr int SweepPasses = 2;

// What a memory transfer gives way to, so the line stays shared while it runs.
class ChannelGaps {
public:
    virtual ~ChannelGaps() = default;
    // Between two tries of one channel: only what cannot wait (transmit off).
    virtual void betweenTries() = 0;
    // Between two channels: transmit off, then one queued action or a refresh of the status.
    virtual void betweenChannels() = 0;
};

// The memory transfers of the session: reading, writing and clearing channels, with the radio's
// set-mode items around a read, the tries of each channel, answers that come late, and the
// closing sweep. It owns what is heard during a transfer: a memory frame counts only for the
// channel it names, only when that channel belongs to the read and has been asked, and only
// until the channel has its answer; FB and FA count for the write under way, late ones too.
class MemoryTransfer {
public:
    MemoryTransfer(Link& link, const LinkState& state);

    bool active() const { return active_; }
    // A frame of the radio while a transfer runs; true when it was the transfer's own (a memory
    // channel's contents), which nothing else needs to hear.
    bool hear(const CivFrame& frame);

    MemoryReadout read(const MemReadPlan& plan, ChannelGaps& gaps, MemReadProgress* progress,
                       const std::atomic<bool>& stop);
    // Each item goes `times` times in a row; one FB among the answers counts as stored.
    MemoryWriteOutcome write(RadioModelBit model, const std::vector<MemoryWriteItem>& items, int times,
                             ChannelGaps& gaps, MemoryWriteProgress* progress, const std::atomic<bool>& stop);
    MemoryWriteOutcome clear(RadioModelBit model, const std::vector<MemoryAddress>& channels,
                             ChannelGaps& gaps, MemoryWriteProgress* progress, const std::atomic<bool>& stop);

    // Frames heard that belonged to no asked channel of the read, for the tests and benchmarks.
    std::size_t strayFrames() const { return stray_; }

private:
    // One channel of the read.
    struct Slot {
        bool asked = false;
        bool done = false;  // its own answer came: a record of the plan's length, empty, or FA
        MemoryReadAnswer answer;
    };

    void begin();
    void end();
    // Asks for one channel up to `tries` times (fewer when its answer is in); the slot has what came.
    void ask(const Bytes& address, Slot& slot, int tries, ChannelGaps& gaps);
    // Stores what a frame says for its channel's slot, when the rules above let it.
    void keep(Slot& slot, MemoryReadAnswer answer);
    // The sweep: channels asked but still without their answer, asked once more per pass.
    void sweep(const std::vector<Bytes>& order, ChannelGaps& gaps, const std::atomic<bool>& stop,
               MemoryReadout& readout);
    WriteAnswer writeOnce(const CivCommand& command, ChannelGaps& gaps);
    MemoryWriteOutcome writeAll(const std::vector<CivCommand>& commands, int times, ChannelGaps& gaps,
                                MemoryWriteProgress* progress, const std::atomic<bool>& stop);

    Link& link_;
    const LinkState& state_;
    bool active_ = false;
    // The read under way.
    std::size_t addressLength_ = 0;
    std::size_t recordBytes_ = 0;
    std::map<Bytes, Slot> slots_;
    std::size_t stray_ = 0;
    // FB and FA heard during a write; the last one.
    std::size_t acksSeen_ = 0;
    WriteAnswer lastAck_ = WriteAnswer::NoAnswer;
};

}  // namespace veldrin
