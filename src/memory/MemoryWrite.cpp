/*
 * Turns list channel labels and record addresses into a bank and channel, and reads an address as
 * a plain number. The IC-7000 is the only model with banks: its label starts with a letter A to E
 * and its address has six digits, the first two being the bank. Every other model gets bank 1 and
 * a four-digit address.
 */
#include "memory/MemoryWrite.h"

#include "link/CivFrame.h"

namespace veldrin {

namespace {

constexpr const char* BankLetters = "ABCDE";
constexpr int Banks = 5;

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A channel number of one to four digits.
std::optional<int> ChannelNumber(const std::string& digits) {
    // Allowing at most four digits keeps std::stoi in range. A bare bank letter such as "B" leaves
    // an empty number and gives nothing.
    if (!AllDigits(digits) || digits.size() > 4) return std::nullopt;
    return std::stoi(digits);
}

}  // namespace

std::optional<MemoryAddress> ChannelOfLabel(const std::string& label, RadioModelBit model) {
    if (label.empty()) return std::nullopt;
    if (model == IC7000) {
        for (int bank = 1; bank <= Banks; ++bank) {
            // Only upper-case letters match, so "b7" names no bank.
            if (BankLetters[bank - 1] != label[0]) continue;
            const auto channel = ChannelNumber(label.substr(1));
            if (!channel) return std::nullopt;
            return MemoryAddress{bank, *channel};
        }
        return std::nullopt;
    }
    const auto channel = ChannelNumber(label);
    if (!channel) return std::nullopt;
    return MemoryAddress{1, *channel};
}

std::optional<MemoryAddress> ChannelOfAddress(const std::string& address, RadioModelBit model) {
    // Only decimal digits: the address's bytes are BCD.
    const std::size_t length = model == IC7000 ? 6 : 4;
    if (address.size() != length || !AllDigits(address)) return std::nullopt;
    // The last four digits are the channel: "010012" gives channel 12, then bank "01" gives 1,
    // which is A12.
    const int channel = std::stoi(address.substr(length - 4));
    if (model != IC7000) return MemoryAddress{1, channel};
    const int bank = std::stoi(address.substr(0, 2));
    if (bank < 1 || bank > Banks) return std::nullopt;
    return MemoryAddress{bank, channel};
}

long long AddressNumber(const std::string& address) {
    long long number = 0;
    for (char c : address) {
        // Reading stops at the first non-digit, so "12;x" gives 12 and an empty address gives 0.
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace veldrin
