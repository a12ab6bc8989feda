/*
 * Holds one radio model's memory channels as raw record bytes, keyed by bank and channel. Every
 * write and every load passes decodeChannel, so only records the model accepts get in that way.
 * Call channels are folded onto bank 1, so they share one record across all banks. The store also
 * converts CI-V channel addresses to and from packed decimal, and it loads and dumps a text form
 * with one line per channel ("hex address;hex record"). It can also fill itself with sample
 * channels for its model.
 */
#include "MemoryStore.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "Bcd.h"
#include "MemoryRecord.h"

namespace veldrin::sim {

MemoryStore::MemoryStore(Model model) : model_(model) {}

bool MemoryStore::isCallChannel(int channel) const {
    const auto& calls = modelInfo(model_).callChannels;
    return std::find(calls.begin(), calls.end(), channel) != calls.end();
}

// Bank runs from 1 to info.banks and channel from 1 to info.lastChannel.
bool MemoryStore::isValid(ChannelAddress address) const {
    const ModelInfo& info = modelInfo(model_);
    return address.bank >= 1 && address.bank <= info.banks && address.channel >= 1 &&
           address.channel <= info.lastChannel;
}

// A call channel read through bank 2 finds the record written through bank 1.
ChannelAddress MemoryStore::key(ChannelAddress address) const {
    if (isCallChannel(address.channel)) address.bank = 1;
    return address;
}

// There is no validity check here; an invalid address is simply never found, since write refuses
// it.
std::optional<Bytes> MemoryStore::read(ChannelAddress address) const {
    auto it = channels_.find(key(address));
    if (it == channels_.end()) return std::nullopt;
    return it->second;
}

// Stores the given bytes as they are, without re-encoding, and overwrites any earlier record.
bool MemoryStore::write(ChannelAddress address, const Bytes& data) {
    if (!isValid(address) || !decodeChannel(model_, data)) return false;
    channels_[key(address)] = data;
    return true;
}

// Clearing a valid channel that is already empty still returns true.
bool MemoryStore::clear(ChannelAddress address) {
    if (!isValid(address)) return false;
    channels_.erase(key(address));
    return true;
}

void MemoryStore::clearAll() { channels_.clear(); }

// Addresses come out in the map's key order.
std::vector<ChannelAddress> MemoryStore::filledChannels() const {
    std::vector<ChannelAddress> out;
    for (const auto& [address, data] : channels_) out.push_back(address);
    return out;
}

// Banked models use one BCD bank byte and then two BCD channel bytes, so 02 01 05 reads as bank 2,
// channel 105. Other models use the two channel bytes only. used is set even when parsing fails.
std::optional<ChannelAddress> MemoryStore::parseAddress(const Bytes& bytes, std::size_t offset,
                                                        std::size_t& used) const {
    const bool banked = modelInfo(model_).banks > 1;
    used = banked ? 3 : 2;
    if (bytes.size() < offset + used) return std::nullopt;
    ChannelAddress address;
    if (banked) {
        auto bank = numberFromBcd(&bytes[offset], 1);
        if (!bank) return std::nullopt;
        address.bank = static_cast<int>(*bank);
        ++offset;
    }
    auto channel = numberFromBcd(&bytes[offset], 2);
    if (!channel) return std::nullopt;
    address.channel = static_cast<int>(*channel);
    if (!isValid(address)) return std::nullopt;
    return address;
}

// The inverse of parseAddress: bank 2, channel 1 gives 02 00 01 on a banked model.
Bytes MemoryStore::addressBytes(ChannelAddress address) const {
    Bytes out;
    if (modelInfo(model_).banks > 1) out = numberToBcd(static_cast<unsigned>(address.bank), 1);
    Bytes channel = numberToBcd(static_cast<unsigned>(address.channel), 2);
    out.insert(out.end(), channel.begin(), channel.end());
    return out;
}

// Lines are parsed into a separate map, and channels_ is replaced only when every line is good, so
// a bad file leaves the store untouched.
bool MemoryStore::loadText(std::istream& in, std::string& error) {
    std::map<ChannelAddress, Bytes> loaded;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto semicolon = line.find(';');
        // A line without ';' gives an empty address, which parseAddress then refuses.
        auto addressBytesRead = fromHex(line.substr(0, semicolon == std::string::npos ? 0 : semicolon));
        auto data = semicolon == std::string::npos ? std::nullopt : fromHex(line.substr(semicolon + 1));
        std::size_t used = 0;
        std::optional<ChannelAddress> address;
        if (addressBytesRead) address = parseAddress(*addressBytesRead, 0, used);
        // Accepts a record followed by one FD byte, as dumpAsRead writes them for the
        // IC-756PROIII, and strips that byte.
        if (data && data->size() == modelInfo(model_).memoryDataBytes + 1 && data->back() == 0xFD)
            data->pop_back();
        // Extra address bytes make used smaller than the bytes read, and the line is refused.
        if (!address || used != addressBytesRead->size() || !data || !decodeChannel(model_, *data)) {
            error =
                "line " + std::to_string(lineNumber) + " is no " + modelInfo(model_).name + " memory channel";
            return false;
        }
        // When an address appears twice, the later line wins; call channels are keyed to bank 1.
        loaded[key(*address)] = *data;
    }
    channels_ = std::move(loaded);
    return true;
}

// Writes the form that loadText reads back.
void MemoryStore::dumpText(std::ostream& out) const {
    for (const auto& [address, data] : channels_) {
        out << toHex(addressBytes(address)) << ';' << toHex(data) << '\n';
    }
}

// Dumps only channels 1 to last in each bank; a negative maximum is clamped to 0 and dumps
// nothing. IC-756PROIII lines get "FD" appended, which loadText strips again.
void MemoryStore::dumpAsRead(std::ostream& out, int maxChannelsPerBank) const {
    const ModelInfo& info = modelInfo(model_);
    const int last = std::clamp(maxChannelsPerBank, 0, info.regularChannels);
    for (int bank = 1; bank <= info.banks; ++bank) {
        for (int channel = 1; channel <= last; ++channel) {
            auto it = channels_.find({bank, channel});
            if (it == channels_.end()) continue;
            out << toHex(addressBytes(it->first)) << ';' << toHex(it->second)
                << (model_ == Model::IC756PROIII ? "FD" : "") << '\n';
        }
    }
}

void MemoryStore::loadSamples() {
    channels_.clear();
    // Builds a side that keeps the default duplex and tone settings.
    auto side = [](std::uint64_t hz, std::uint8_t mode, std::uint8_t filter) {
        ChannelSide s;
        s.frequency = hz;
        s.mode = mode;
        s.filter = filter;
        return s;
    };
    // An FM (0x05) side with filter 1 and a repeater tone in tenths of Hz, so 885 means 88.5 Hz.
    auto repeater = [&](std::uint64_t hz, std::uint8_t duplex, unsigned tone) {
        ChannelSide s = side(hz, 0x05, 0x01);
        s.duplex = duplex;
        s.toneType = 1;
        s.repeaterTone = tone;
        return s;
    };
    struct Sample {
        int channel;
        ChannelSide a;
        bool selected;
        const char* name;
    };
    // The 2 m samples go only to models other than the IC-756PROIII.
    const bool vhf = model_ != Model::IC756PROIII;
    std::vector<Sample> samples = {
        {1, side(14'195'000, 0x01, 0x01), true, "20M DX"},  {2, side(7'074'000, 0x01, 0x02), true, "FT8 40M"},
        {3, side(3'650'000, 0x00, 0x01), false, "80M SSB"}, {4, side(10'116'000, 0x03, 0x02), true, "30M CW"},
        {5, side(28'500'000, 0x01, 0x01), false, "10M"},    {6, side(29'600'000, 0x05, 0x01), true, "10M FM"},
    };
    if (vhf) {
        samples.push_back({10, side(145'500'000, 0x05, 0x01), true, "S20"});
        samples.push_back({11, repeater(145'650'000, 1, 885), false, "RPT R2"});
        samples.push_back({12, repeater(145'725'000, 1, 1000), true, "RPT R5"});
    }
    if (model_ == Model::IC7000) {
        samples.push_back({20, repeater(438'650'000, 1, 670), false, "RU 70CM"});
        samples.push_back({21, side(99'500'000, 0x06, 0x01), false, "BC FM"});
    }
    for (const auto& s : samples) {
        ChannelContent content;
        content.a = s.a;
        // Side B copies side A; models without a side B ignore it.
        content.b = s.a;
        content.selected = s.selected;
        content.name = s.name;
        // Stored directly through encodeChannel, without the checks that write makes.
        channels_[{1, s.channel}] = encodeChannel(model_, content);
    }
    // The IC-7000 also gets two channels in bank 2.
    if (model_ == Model::IC7000) {
        ChannelContent second;
        second.a = second.b = side(50'150'000, 0x01, 0x02);
        second.name = "6M";
        channels_[{2, 1}] = encodeChannel(model_, second);
        second.a = second.b = side(1'840'000, 0x00, 0x02);
        second.name = "160M";
        channels_[{2, 2}] = encodeChannel(model_, second);
    }
    for (int call : modelInfo(model_).callChannels) {
        ChannelContent content;
        // Call channel 107 gets 433.5 MHz; every other call channel gets 145.5 MHz.
        content.a = content.b = call == 107 ? side(433'500'000, 0x05, 0x01) : side(145'500'000, 0x05, 0x01);
        content.name = "CALL";
        channels_[{1, call}] = encodeChannel(model_, content);
    }
}

}  // namespace veldrin::sim
