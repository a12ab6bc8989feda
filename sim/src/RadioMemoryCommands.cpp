// Memory channels: selection (08), memory <-> VFO (09, 0A, 0B), contents (1A 00), scans (0E).
#include "Bcd.h"
#include "MemoryRecord.h"
#include "Radio.h"

namespace veldrin::sim {

// Copies side A of the selected channel's decoded record into memoryTuning, which onAir() returns
// while memory mode is on. A record that decodeChannel rejects also leaves memoryTuning as it was.
void Radio::loadChannel() {
    auto data = memories_.read(state_.channel);
    if (!data) return;  // a blank channel leaves the last contents on the air
    auto content = decodeChannel(info_.model, *data);
    if (!content) return;
    state_.memoryTuning = {content->a.frequency, content->a.mode, content->a.filter};
}

// An address that memories_.isValid refuses changes nothing. Only in memory mode do the new
// channel's contents go on the air; in VFO mode the choice is just stored.
bool Radio::selectChannel(ChannelAddress address) {
    if (!memories_.isValid(address)) return false;
    state_.channel = address;
    if (state_.memoryMode) loadChannel();
    return true;
}

Radio::Reply Radio::memoryCommand(const Bytes& body) {
    // A bare 08 switches to memory mode and puts the channel already selected on the air.
    if (body.size() == 1) {  // memory mode
        state_.memoryMode = true;
        loadChannel();
        return ok();
    }
    // "08 A0 bb" takes the bank as one BCD byte from 1 to info_.banks. A one-bank model refuses it
    // outright.
    if (body.size() == 3 && body[1] == 0xA0) {  // bank select, IC-7000
        auto bank = numberFromBcd(&body[2], 1);
        if (info_.banks == 1 || !bank || *bank < 1 || *bank > static_cast<unsigned>(info_.banks)) return ng();
        // A call channel does not carry over to the new bank: on call channel 107, choosing bank 3
        // lands on bank 3 channel 1.
        if (memories_.isCallChannel(state_.channel.channel)) state_.channel.channel = 1;
        return selectChannel({static_cast<int>(*bank), state_.channel.channel}) ? ok() : ng();
    }
    // Channel number in one byte ("08 05") or two ("08 00 05", "08 01 06" for a call channel).
    if (body.size() != 2 && body.size() != 3) return ng();
    // All bytes after 08 are read as one BCD number, so "08 05" and "08 00 05" give 5, and "08 01
    // 06" gives 106.
    auto number = numberFromBcd(&body[1], body.size() - 1);
    if (!number) return ng();
    const int channel = static_cast<int>(*number);
    // Accepts a regular channel from 1 to regularChannels or one of the model's call channels; the
    // bank stays as it is.
    const bool usable =
        (channel >= 1 && channel <= info_.regularChannels) || memories_.isCallChannel(channel);
    if (!usable) return ng();
    return selectChannel({state_.channel.bank, channel}) ? ok() : ng();
}

// If the selected channel is blank or does not decode, it answers NG and changes nothing.
// Otherwise side A goes to the active VFO, memory mode ends and any scan stops.
Radio::Reply Radio::memoryToVfo() {
    auto data = memories_.read(state_.channel);
    if (!data) return ng();
    auto content = decodeChannel(info_.model, *data);
    if (!content) return ng();
    state_.vfo[static_cast<int>(state_.activeVfo)] = {content->a.frequency, content->a.mode,
                                                      content->a.filter};
    state_.memoryMode = false;
    state_.scan = 0x00;
    return ok();
}

// Ignores the body. Side A takes what is on the air (the memory tuning or the active VFO) and side
// B takes the other VFO. content.b starts as a copy of a, so any fields not set here match side A.
Radio::Reply Radio::memoryWrite(const Bytes&) {
    const Tuning& shown = state_.onAir();
    const Tuning& other = state_.vfo[1 - static_cast<int>(state_.activeVfo)];
    ChannelContent content;
    content.split = state_.split;
    content.a.frequency = shown.frequency;
    content.a.mode = shown.mode;
    content.a.filter = shown.filter;
    content.b = content.a;
    content.b.frequency = other.frequency;
    content.b.mode = other.mode;
    content.b.filter = other.filter;
    return memories_.write(state_.channel, encodeChannel(info_.model, content)) ? ok() : ng();
}

Radio::Reply Radio::memoryClear() { return memories_.clear(state_.channel) ? ok() : ng(); }

// "1A 00", then an address that parseAddress reads from byte 2, then optional data. No data reads
// the channel, a lone FF clears it, and anything else writes it.
Radio::Reply Radio::memoryContents(const Bytes& body) {
    std::size_t used = 0;
    auto address = memories_.parseAddress(body, 2, used);
    if (!address) return ng();
    const std::size_t dataAt = 2 + used;
    const std::size_t dataBytes = body.size() - dataAt;
    if (dataBytes == 0) {  // read
        // The reply echoes the command and address bytes, then appends the stored record, or FF
        // for a blank channel.
        Bytes out(body.begin(), body.begin() + dataAt);
        auto data = memories_.read(*address);
        if (data) {
            out.insert(out.end(), data->begin(), data->end());
        } else {
            out.push_back(0xFF);  // a blank channel
        }
        return out;
    }
    if (dataBytes == 1 && body[dataAt] == 0xFF) return memories_.clear(*address) ? ok() : ng();
    Bytes data(body.begin() + dataAt, body.end());
    if (!memories_.write(*address, data)) return ng();
    // A write to the selected channel while in memory mode goes on the air at once.
    if (state_.memoryMode && memories_.read(state_.channel) && *address == state_.channel) loadChannel();
    return ok();
}

Radio::Reply Radio::scanCommand(const Bytes& body) {
    // "0E xx": 00 stops, 01..03, 12 and 13 are VFO scans accepted without further checks, and 22
    // and 23 are memory scans.
    if (body.size() != 2) return ng();
    const std::uint8_t sub = body[1];
    if (sub == 0x00) {
        state_.scan = 0x00;
        return ok();
    }
    if (sub != 0x01 && sub != 0x02 && sub != 0x03 && sub != 0x12 && sub != 0x13 && sub != 0x22 && sub != 0x23)
        return ng();
    if (sub == 0x22 || sub == 0x23) {
        // A memory scan needs memory mode and two channels to go between.
        if (!state_.memoryMode) return ng();
        // Counts the filled regular channels of the current bank that decode; 23 also needs the
        // record's selected flag. With only channels 2 and 5 filled, 22 is accepted, and 23 is
        // accepted only if both are marked.
        int candidates = 0;
        for (const auto& address : memories_.filledChannels()) {
            if (address.bank != state_.channel.bank || address.channel > info_.regularChannels) continue;
            auto content = decodeChannel(info_.model, *memories_.read(address));
            if (content && (sub == 0x22 || content->selected)) ++candidates;
        }
        if (candidates < 2) return ng();
    }
    state_.scan = sub;
    scanDwell_ = 0;
    return ok();
}

// Moves a running memory scan to the next channel that qualifies, going upward from the current
// channel. selectChannel loads it only while memory mode is on.
void Radio::scanStep() {
    if (state_.scan != 0x22 && state_.scan != 0x23) return;  // VFO scans keep the frequency here
    for (int i = 1; i <= info_.regularChannels; ++i) {
        // Visits current+1 onward and wraps past regularChannels to 1, ending on the current
        // channel itself. With 99 regular channels and channel 98, i=1 gives 99 and i=2 gives
        // (98-1+2)%99+1 = 1.
        const int channel = (state_.channel.channel - 1 + i) % info_.regularChannels + 1;
        const ChannelAddress address{state_.channel.bank, channel};
        auto data = memories_.read(address);
        if (!data) continue;
        auto content = decodeChannel(info_.model, *data);
        if (!content || (state_.scan == 0x23 && !content->selected)) continue;
        selectChannel(address);
        return;
    }
}

}  // namespace veldrin::sim
