/*
 * Converts between list labels and CHIRP's Location numbers, using the model's bank count and last
 * channel. A single-bank model uses the channel number itself. A banked model first numbers
 * channels 1 to 99 of all banks from 0, bank after bank, and then numbers the channels from 100 up
 * of all banks, again bank after bank. The helpers find where that second block starts and ends,
 * and ChannelNumber checks a label's digits against the model's last channel.
 */
#include "memory/ChirpLocation.h"

#include "memory/MemoryCapabilities.h"

namespace veldrin {

namespace {

constexpr int RegularChannels = 99;
constexpr int FirstExtraChannel = 100;

// Channels 100 and up of a bank: scan edges and call channels.
int ExtraChannels(const MemoryCapabilities& caps) { return caps.lastChannel - RegularChannels; }

// With 5 banks the first block takes 0 to 494, so the second starts at 495.
long long FirstExtraLocation(const MemoryCapabilities& caps) {
    return static_cast<long long>(caps.banks) * RegularChannels;
}

// With 5 banks and last channel 107: 495 + 5 * 8 - 1 = 534. A single-bank model ends at its last
// channel, since its locations start at 1.
long long LastLocation(const MemoryCapabilities& caps) {
    return caps.banks > 1
               ? FirstExtraLocation(caps) + static_cast<long long>(caps.banks) * ExtraChannels(caps) - 1
               : caps.lastChannel;
}

// At most four digits keeps number within an int. A sign, space or letter gives nothing, and so do
// 0 and numbers past last. Leading zeros pass: "007" is 7.
std::optional<int> ChannelNumber(const std::string& digits, int last) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > last) return std::nullopt;
    return number;
}

}  // namespace

std::optional<long long> ChirpLocationOf(const std::string& label, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    if (caps.banks == 1) {
        const std::optional<int> channel = ChannelNumber(label, caps.lastChannel);
        if (!channel) return std::nullopt;
        return *channel;
    }
    // A banked label is a capital bank letter within the model's bank count, then the channel
    // number; lowercase letters are refused.
    if (label.empty() || label[0] < 'A' || label[0] >= 'A' + caps.banks) return std::nullopt;
    const int bank = label[0] - 'A';
    const std::optional<int> channel = ChannelNumber(label.substr(1), caps.lastChannel);
    if (!channel) return std::nullopt;
    // With 5 banks and last channel 107, B12 gives 1 * 99 + 12 - 1 = 110, and C101 gives 495 + 2 *
    // 8 + 1 = 512.
    if (*channel <= RegularChannels) return static_cast<long long>(bank) * RegularChannels + *channel - 1;
    return FirstExtraLocation(caps) + static_cast<long long>(bank) * ExtraChannels(caps) +
           (*channel - FirstExtraChannel);
}

std::string LabelOfChirpLocation(long long location, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    if (caps.banks == 1) {
        return location >= 1 && location <= caps.lastChannel ? std::to_string(location) : std::string();
    }
    // Any location past the last one, or below 0, has no label.
    if (location < 0 || location > LastLocation(caps)) return {};
    long long bank = 0;
    long long channel = 0;
    // 110 gives bank 1 and channel 110 % 99 + 1 = 12, so B12. 512 gives extra 17, bank 2 and
    // channel 101, so C101.
    if (location < FirstExtraLocation(caps)) {
        bank = location / RegularChannels;
        channel = location % RegularChannels + 1;
    } else {
        const long long extra = location - FirstExtraLocation(caps);
        bank = extra / ExtraChannels(caps);
        channel = FirstExtraChannel + extra % ExtraChannels(caps);
    }
    return std::string(1, static_cast<char>('A' + bank)) + std::to_string(channel);
}

std::string ChirpLocationRange(RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    // Banked models count from 0, single-bank ones from 1.
    return std::to_string(caps.banks > 1 ? 0 : 1) + " to " + std::to_string(LastLocation(caps));
}

}  // namespace veldrin
