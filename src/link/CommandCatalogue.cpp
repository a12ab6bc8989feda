/*
 * Builds the CI-V commands that carry data. Bcd() packs numbers as BCD and Byte() clamps single
 * bytes. Memory commands join 1A 00, an address and optional data. Each builder clamps
 * out-of-range inputs instead of refusing them, and returns a Read or Set command, which decides
 * how its answer is matched.
 */
#include "link/CommandCatalogue.h"

#include <algorithm>

#include "link/FrequencyData.h"

namespace veldrin {

namespace {

// A number as BCD bytes holding `digits` decimal digits (an even count), most significant first.
Bytes Bcd(int value, int digits) {
    // Fills from the last byte: Bcd(128, 4) gives 0x28, then 0x01, so {0x01, 0x28}. Digits above
    // the count are lost, so callers clamp first.
    Bytes bytes(static_cast<std::size_t>(digits / 2));
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const int low = value % 10;
        value /= 10;
        const int high = value % 10;
        value /= 10;
        *it = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

// -1 becomes 0 and 300 becomes 255.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

constexpr std::uint8_t MemoryContents[] = {0x1A, 0x00};

CivCommand MemoryCommand(const Bytes& address, const Bytes& data, CivCommand::Kind kind) {
    Bytes body(std::begin(MemoryContents), std::end(MemoryContents));
    body.insert(body.end(), address.begin(), address.end());
    body.insert(body.end(), data.begin(), data.end());
    return kind == CivCommand::Kind::Read ? CivCommand::Read(std::move(body))
                                          : CivCommand::Set(std::move(body));
}

}  // namespace

namespace cmd {

K SetLevel(const K& levelQuery, int value) {
    // AfLevel with 200 gives 14 01 02 00; 300 is clamped to 255, giving 14 01 02 55.
    return levelQuery.with(Bcd(std::clamp(value, 0, 255), 4), K::Kind::Set);
}

K SetFrequency(std::uint64_t hz) {
    Bytes body{0x05};
    // The frequency is held at MaxFrequencyHz or below, then goes through FrequencyData's hex text
    // and back into bytes.
    const auto data = FromHex(FrequencyData(std::min(hz, MaxFrequencyHz)));
    body.insert(body.end(), data->begin(), data->end());
    return K::Set(std::move(body));
}

K SetMode(int mode, int filter) { return K::Set({0x06, Byte(mode), Byte(filter)}); }

K SelectFilter(int mode, int filter) { return K::Set({0x01, Byte(mode), Byte(filter)}); }

K RestoreMode(int mode) { return K::Set({0x06, Byte(mode)}); }

K SetRfPowerData(const Bytes& data) { return RfPower.with(data, K::Kind::Set); }

// Channel 7 gives 08 07; channels over 99 become 99.
K SelectMemory(int channel) { return MemoryMode.with(Bcd(std::clamp(channel, 0, 99), 2), K::Kind::Set); }

K SelectBank(int bank) { return K::Set({0x08, 0xA0, Byte(bank)}); }

K MemoryReadModeItem(RadioModelBit model, bool afterRead) {
    Bytes body = model == IC746PRO      ? Bytes{0x1A, 0x05, 0x36}
                 : model == IC756PROIII ? Bytes{0x1A, 0x05, 0x42}
                                        : Bytes{0x1A, 0x05, 0x00, 0x92};
    // The same item is written 00 before the memories are read and 01 after.
    body.push_back(afterRead ? 0x01 : 0x00);
    return K::Set(std::move(body));
}

Bytes MemoryAddress(RadioModelBit model, int bank, int channel) {
    Bytes address = Bcd(std::clamp(channel, 0, 9999), 4);
    // On IC7000, bank 1 channel 12 gives 01 00 12; on other models the same channel gives 00 12.
    if (model == IC7000) address.insert(address.begin(), static_cast<std::uint8_t>(std::clamp(bank, 0, 9)));
    return address;
}

K MemoryRead(const Bytes& address) { return MemoryCommand(address, {}, K::Kind::Read); }

K MemoryWrite(const Bytes& address, const Bytes& data) { return MemoryCommand(address, data, K::Kind::Set); }

// Writing the empty-channel mark FF as the data clears the channel.
K MemoryClear(const Bytes& address) { return MemoryCommand(address, {ClearMark}, K::Kind::Set); }

}  // namespace cmd

}  // namespace veldrin
