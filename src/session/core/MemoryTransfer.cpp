#include "session/core/MemoryTransfer.h"

#include <algorithm>

#include "link/CommandCatalogue.h"
#include "link/LinkState.h"

namespace veldrin {

namespace {

bool IsMemoryContents(const CivFrame& frame) {
    return frame.body.size() >= 2 && frame.body[0] == 0x1A && frame.body[1] == 0x00;
}

// What a channel's answering frame says after its command and address: its record, or empty.
MemoryReadAnswer ContentsOf(const CivFrame& frame, std::size_t headerLength) {
    MemoryReadAnswer answer;
    const Bytes data(frame.body.begin() + static_cast<std::ptrdiff_t>(headerLength), frame.body.end());
    if (data.size() == 1 && data[0] == cmd::ClearMark) {
        answer.kind = MemoryReadAnswer::Kind::Empty;
    } else {
        answer.kind = MemoryReadAnswer::Kind::Record;
        answer.data = data;
    }
    return answer;
}

}  // namespace

MemoryTransfer::MemoryTransfer(Link& link, const LinkState& state) : link_(link), state_(state) {}

void MemoryTransfer::begin() {
    active_ = true;
    slots_.clear();
    stray_ = 0;
    acksSeen_ = 0;
    lastAck_ = WriteAnswer::NoAnswer;
}

void MemoryTransfer::end() {
    active_ = false;
    slots_.clear();
}

bool MemoryTransfer::hear(const CivFrame& frame) {
    if (!active_) return false;
    if (frame.isOk() || frame.isNg()) {
        ++acksSeen_;
        lastAck_ = frame.isOk() ? WriteAnswer::Accepted : WriteAnswer::Refused;
        return false;  // a gap's action may be the one it answers
    }
    if (!IsMemoryContents(frame)) return false;
    const std::size_t header = 2 + addressLength_;
    if (addressLength_ == 0 || frame.body.size() <= header) {
        ++stray_;
        return true;
    }
    const Bytes address(frame.body.begin() + 2, frame.body.begin() + static_cast<std::ptrdiff_t>(header));
    const auto found = slots_.find(address);
    // A frame for a channel outside the read, or not asked yet, or answered already, is nobody's.
    if (found == slots_.end() || !found->second.asked || found->second.done) {
        ++stray_;
        return true;
    }
    keep(found->second, ContentsOf(frame, header));
    return true;
}

void MemoryTransfer::keep(Slot& slot, MemoryReadAnswer answer) {
    if (slot.done) return;
    const bool whole = answer.kind != MemoryReadAnswer::Kind::Record || recordBytes_ == 0 ||
                       answer.data.size() == recordBytes_;
    // A record of the wrong length is kept for want of a better one, but asked for again.
    if (whole || slot.answer.kind == MemoryReadAnswer::Kind::NoAnswer) slot.answer = std::move(answer);
    slot.done = whole;
}

void MemoryTransfer::ask(const Bytes& address, Slot& slot, int tries, ChannelGaps& gaps) {
    const CivCommand request = cmd::MemoryRead(address);
    slot.asked = true;
    for (int attempt = 1; attempt <= tries && !slot.done; ++attempt) {
        if (attempt > 1) gaps.betweenTries();
        const Transaction t = link_.SendTo(request);
        // The answering frame was heard like every other and is in the slot already; a refusal
        // names no channel and is this request's.
        if (t.outcome == Transaction::Outcome::Refused) {
            MemoryReadAnswer refused;
            refused.kind = MemoryReadAnswer::Kind::Refused;
            keep(slot, refused);
        }
        if (slot.done || state_.LinkHalted) return;
        // Let a late answer come in and the line fall quiet before asking again.
        link_.awaitQuietLine();
    }
}

MemoryReadout MemoryTransfer::read(const MemReadPlan& plan, ChannelGaps& gaps, MemReadProgress* progress,
                                   const std::atomic<bool>& stop) {
    MemoryReadout readout;
    begin();
    const std::vector<MemoryAddress> channels = plan.channels();
    std::vector<Bytes> order;
    order.reserve(channels.size());
    for (const MemoryAddress& channel : channels) {
        order.push_back(cmd::MemoryAddress(plan.model, channel.bank, channel.channel));
        slots_[order.back()];
    }
    addressLength_ = order.empty() ? 0 : order.front().size();
    recordBytes_ = plan.recordBytes;
    if (progress) progress->readStarted(plan, static_cast<int>(channels.size()));

    link_.SendTo(cmd::MemoryReadModeItem(plan.model, false));
    MemReadStep step;
    step.planned = static_cast<int>(channels.size());
    for (std::size_t i = 0; i < channels.size() && !stop; ++i) {
        gaps.betweenChannels();
        if (stop) break;
        Slot& slot = slots_[order[i]];
        ask(order[i], slot, MemoryTries, gaps);
        ++step.done;
        step.address = channels[i];
        step.answer = slot.answer.kind;
        step.whole = slot.done && slot.answer.kind == MemoryReadAnswer::Kind::Record;
        if (progress) progress->channelRead(step);
    }
    readout.stopped = stop;
    if (!readout.stopped) sweep(order, gaps, stop, readout);
    link_.SendTo(cmd::MemoryReadModeItem(plan.model, true));

    for (std::size_t i = 0; i < channels.size(); ++i) {
        const Slot& slot = slots_[order[i]];
        if (!slot.asked) break;
        readout.channels.push_back({channels[i], slot.answer});
    }
    readout.stopped = readout.stopped || static_cast<bool>(stop);
    end();
    if (progress) progress->readFinished();
    return readout;
}

void MemoryTransfer::sweep(const std::vector<Bytes>& order, ChannelGaps& gaps, const std::atomic<bool>& stop,
                           MemoryReadout& readout) {
    for (int pass = 1; pass <= SweepPasses; ++pass) {
        std::vector<const Bytes*> missing;
        for (const Bytes& address : order)
            if (!slots_[address].done) missing.push_back(&address);
        if (missing.empty() || state_.LinkHalted) return;
        // A late answer still on its way ends the wait for it here, not a request of the sweep.
        link_.awaitQuietLine();
        int silentInARow = 0;
        for (const Bytes* address : missing) {
            Slot& slot = slots_[*address];
            if (slot.done) continue;
            gaps.betweenChannels();
            if (stop) return;
            ask(*address, slot, 1, gaps);
            ++readout.sweepRequests;
            // A radio that has gone (switched off, cable pulled) is not asked for every channel
            // again: the pass ends once it has not answered as often as makes it missing.
            silentInARow = slot.done ? 0 : silentInARow + 1;
            if (silentInARow >= NoReplyLimit || state_.LinkHalted) break;
        }
    }
}

WriteAnswer MemoryTransfer::writeOnce(const CivCommand& command, ChannelGaps& gaps) {
    for (int attempt = 1; attempt <= MemoryTries; ++attempt) {
        if (attempt > 1) gaps.betweenTries();
        // An FB or FA heard before the first echo of this frame answered the frame before it;
        // from then on every one that is not a later try's own answer is this frame's, late.
        const std::size_t acksBefore = acksSeen_;
        const Transaction t = link_.SendTo(command);
        if (t.answered())
            return t.outcome == Transaction::Outcome::Refused ? WriteAnswer::Refused : WriteAnswer::Accepted;
        if (state_.LinkHalted) break;
        const std::size_t ours = attempt == 1 ? acksSeen_ : acksBefore;
        link_.awaitQuietLine();
        if (acksSeen_ > ours) return lastAck_;
    }
    return WriteAnswer::NoAnswer;
}

MemoryWriteOutcome MemoryTransfer::writeAll(const std::vector<CivCommand>& commands, int times,
                                            ChannelGaps& gaps, MemoryWriteProgress* progress,
                                            const std::atomic<bool>& stop) {
    MemoryWriteOutcome outcome;
    outcome.answers.resize(commands.size());
    begin();
    for (std::size_t i = 0; i < commands.size() && !stop; ++i) {
        gaps.betweenChannels();
        if (stop) break;
        if (progress) progress->writeStarting(i);
        WriteAnswer result = WriteAnswer::NoAnswer;
        for (int n = 0; n < times; ++n) {
            if (n > 0) gaps.betweenTries();
            const WriteAnswer answer = writeOnce(commands[i], gaps);
            if (answer == WriteAnswer::Accepted) result = WriteAnswer::Accepted;
            if (answer == WriteAnswer::Refused && result == WriteAnswer::NoAnswer)
                result = WriteAnswer::Refused;
        }
        outcome.answers[i] = result;
        if (progress) progress->written(i, result);
    }
    outcome.stopped = stop;
    end();
    return outcome;
}

MemoryWriteOutcome MemoryTransfer::write(RadioModelBit model, const std::vector<MemoryWriteItem>& items,
                                         int times, ChannelGaps& gaps, MemoryWriteProgress* progress,
                                         const std::atomic<bool>& stop) {
    std::vector<CivCommand> commands;
    commands.reserve(items.size());
    for (const MemoryWriteItem& item : items)
        commands.push_back(
            cmd::MemoryWrite(cmd::MemoryAddress(model, item.address.bank, item.address.channel), item.data));
    return writeAll(commands, std::max(times, 1), gaps, progress, stop);
}

MemoryWriteOutcome MemoryTransfer::clear(RadioModelBit model, const std::vector<MemoryAddress>& channels,
                                         ChannelGaps& gaps, MemoryWriteProgress* progress,
                                         const std::atomic<bool>& stop) {
    std::vector<CivCommand> commands;
    commands.reserve(channels.size());
    for (const MemoryAddress& channel : channels)
        commands.push_back(cmd::MemoryClear(cmd::MemoryAddress(model, channel.bank, channel.channel)));
    return writeAll(commands, 1, gaps, progress, stop);
}

}  // namespace veldrin
