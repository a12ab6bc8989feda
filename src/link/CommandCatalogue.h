#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/CivCommand.h"
#include "link/RadioModels.h"

namespace veldrin {

// Every CI-V command the program sends. Use these instead of literal bytes.
namespace cmd {
using K = CivCommand;

// Queries of the polling cycle; the level queries double as the front of their set commands.
inline const K ReadMode = K::Read({0x04});
inline const K ReadFrequency = K::Read({0x03});
inline const K ReadSmeter = K::Read({0x15, 0x02});
inline const K AfLevel = K::Read({0x14, 0x01});
inline const K SquelchLevel = K::Read({0x14, 0x03});
inline const K RfPower = K::Read({0x14, 0x0A});
inline const K ReadTransmitState = K::Read({0x1C, 0x00});
inline const K ReadSquelchStatus = K::Read({0x15, 0x01});
inline const K RfGain = K::Read({0x14, 0x02});
inline const K NoiseBlanker = K::Read({0x16, 0x22});
inline const K NoiseReduction = K::Read({0x16, 0x40});
inline const K AutoNotch = K::Read({0x16, 0x41});
inline const K ManualNotch1 = K::Read({0x16, 0x48});
inline const K ManualNotch2 = K::Read({0x16, 0x51});
inline const K DialLock = K::Read({0x16, 0x50});
inline const K Preamp = K::Read({0x16, 0x02});
inline const K Brightness = K::Read({0x14, 0x19});

// Levels of the adjust popup (read as they are, set with four digits appended).
inline const K NbLevel = K::Read({0x14, 0x12});              // IC-7000, IC-756PROIII
inline const K NbLevel746 = K::Read({0x1A, 0x05, 0x72});     // IC-746PRO
inline const K NbWidth = K::Read({0x1A, 0x05, 0x01, 0x13});  // IC-7000
inline const K NrLevel = K::Read({0x14, 0x06});
inline const K Nf1Level = K::Read({0x14, 0x0D});
inline const K Nf2Level = K::Read({0x14, 0x1A});  // IC-7000

// Set mode and filter, in the order of the mode picker's entries 1..9: LSB filter 2, USB 2,
// CW 1, CW-R 1, FM 1, WFM 1, AM 2, RTTY 2, RTTY-R 2.
inline const std::array<K, 9> ModePickerCommands = {
    K::Set({0x06, 0x00, 0x02}), K::Set({0x06, 0x01, 0x02}), K::Set({0x06, 0x03, 0x01}),
    K::Set({0x06, 0x07, 0x01}), K::Set({0x06, 0x05, 0x01}), K::Set({0x06, 0x06, 0x01}),
    K::Set({0x06, 0x02, 0x02}), K::Set({0x06, 0x04, 0x02}), K::Set({0x06, 0x08, 0x02})};

inline const K DialLockOn = K::Set({0x16, 0x50, 0x01});
inline const K DialLockOff = K::Set({0x16, 0x50, 0x00});
inline const K PreampOff = K::Set({0x16, 0x02, 0x00});
inline const K PreampFirst = K::Set({0x16, 0x02, 0x01});
inline const K PreampSecond = K::Set({0x16, 0x02, 0x02});  // IC-756PROIII

// Tune: AM filter 2, then transmit; off: the saved mode back, then receive.
inline const K TuneMode = K::Set({0x06, 0x02, 0x02});
inline const K Transmit = K::Set({0x1C, 0x00, 0x01});
inline const K Receive = K::Set({0x1C, 0x00, 0x00});

inline const K VfoA = K::Set({0x07, 0x00});
inline const K VfoB = K::Set({0x07, 0x01});
inline const K VfoAToB = K::Set({0x07, 0xA0});
inline const K VfoExchange = K::Set({0x07, 0xB0});  // "A<>B", "MAIN<>SUB"
inline const K VfoMain = K::Set({0x07, 0xD0});
inline const K VfoSub = K::Set({0x07, 0xD1});
inline const K VfoMainEqualsSub = K::Set({0x07, 0xB1});
inline const K VfoMode = K::Set({0x07});
inline const K MemoryMode = K::Set({0x08});
inline const K FirstBank = K::Set({0x08, 0xA0, 0x01});     // start-up, IC-7000
inline const K CallChannel1 = K::Set({0x08, 0x01, 0x06});  // IC-7000
inline const K CallChannel2 = K::Set({0x08, 0x01, 0x07});  // IC-7000
inline const K CallChannel746 = K::Set({0x08, 0x01, 0x02});
inline const K MemoryToVfo = K::Set({0x0A});
// Split: read (answer "00" off, "01" on), off, on. Asked for by network clients only.
inline const K ReadSplit = K::Read({0x0F});
inline const K SplitOff = K::Set({0x0F, 0x00});
inline const K SplitOn = K::Set({0x0F, 0x01});
inline const K StartSmsScan = K::Set({0x0E, 0x23});
inline const K StopScan = K::Set({0x0E, 0x00});
// A memory channel's answer when it holds nothing.
inline constexpr std::uint8_t ClearMark = 0xFF;

// Builders for the commands that carry data.
K SetLevel(const K& levelQuery, int value);  // the query and four decimal digits, value kept in 0..255
K SetFrequency(std::uint64_t hz);            // "05" and five BCD bytes, least significant first
K SetMode(int mode, int filter);             // "06", mode byte, filter byte
K SelectFilter(int mode, int filter);        // "01", the mode kept, the filter chosen
K RestoreMode(int mode);                     // "06" and the saved mode byte alone
K SetRfPowerData(const Bytes& data);         // "140A" and the data an RF power reply carried
K SelectMemory(int channel);                 // "08" and two digits
K SelectBank(int bank);                      // "08 A0" and 1..5 (A..E)
// Set-mode item written 00 before and 01 after reading the memories, per model.
K MemoryReadModeItem(RadioModelBit model, bool afterRead);
// A memory channel's address: IC-7000 the bank (1..5) and the channel as four BCD digits
// (01 00 12 for A12); the others the channel alone (00 07).
Bytes MemoryAddress(RadioModelBit model, int bank, int channel);
// Read, write and clear one channel at an address.
K MemoryRead(const Bytes& address);
K MemoryWrite(const Bytes& address, const Bytes& data);
K MemoryClear(const Bytes& address);
}  // namespace cmd

}  // namespace veldrin
