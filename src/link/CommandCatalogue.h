#pragma once

#include <array>
#include <string>

#include "link/RadioModels.h"

namespace veldrin {

// Every CI-V command text the program sends. Use these instead of literals.
namespace cmd {
// Queries of the polling cycle; the level codes double as the prefix of their set commands.
inline constexpr const char* ReadMode = "04";
inline constexpr const char* ReadFrequency = "03";
inline constexpr const char* ReadSmeter = "1502";
inline constexpr const char* AfLevel = "1401";
inline constexpr const char* SquelchLevel = "1403";
inline constexpr const char* RfPower = "140A";
inline constexpr const char* ReadTransmitState = "1C00";
inline constexpr const char* ReadSquelchStatus = "1501";
inline constexpr const char* RfGain = "1402";
inline constexpr const char* NoiseBlanker = "1622";
inline constexpr const char* NoiseReduction = "1640";
inline constexpr const char* AutoNotch = "1641";
inline constexpr const char* ManualNotch1 = "1648";
inline constexpr const char* ManualNotch2 = "1651";
inline constexpr const char* DialLock = "1650";
inline constexpr const char* Preamp = "1602";
inline constexpr const char* Brightness = "1419";

// Levels of the adjust popup (read as they are, set with four digits appended).
inline constexpr const char* NbLevel = "1412";       // IC-7000, IC-756PROIII
inline constexpr const char* NbLevel746 = "1A0572";  // IC-746PRO
inline constexpr const char* NbWidth = "1A050113";   // IC-7000
inline constexpr const char* NrLevel = "1406";
inline constexpr const char* Nf1Level = "140D";
inline constexpr const char* Nf2Level = "141A";  // IC-7000

inline constexpr const char* SetFrequencyPrefix = "05";
inline constexpr const char* SetModePrefix = "06";
inline constexpr const char* SelectFilterPrefix = "01";

// Set mode and filter, in the order of the mode picker's entries 1..9.
inline constexpr const char* ModeLsb = "060002";
inline constexpr const char* ModeUsb = "060102";
inline constexpr const char* ModeCw = "060301";
inline constexpr const char* ModeCwR = "060701";
inline constexpr const char* ModeFm = "060501";
inline constexpr const char* ModeWfm = "060601";
inline constexpr const char* ModeAm = "060202";
inline constexpr const char* ModeRtty = "060402";
inline constexpr const char* ModeRttyR = "060802";
inline constexpr std::array<const char*, 9> ModePickerCommands = {
    ModeLsb, ModeUsb, ModeCw, ModeCwR, ModeFm, ModeWfm, ModeAm, ModeRtty, ModeRttyR};

inline constexpr const char* NoiseBlankerOn = "162201";
inline constexpr const char* NoiseBlankerOff = "162200";
inline constexpr const char* NoiseReductionOn = "164001";
inline constexpr const char* NoiseReductionOff = "164000";
inline constexpr const char* AutoNotchOn = "164101";
inline constexpr const char* AutoNotchOff = "164100";
inline constexpr const char* ManualNotch1On = "164801";
inline constexpr const char* ManualNotch1Off = "164800";
inline constexpr const char* ManualNotch2On = "165101";
inline constexpr const char* ManualNotch2Off = "165100";
// The dial-lock toggles send numbers, which go out as their decimal text.
inline constexpr long long DialLockOn = 165001;
inline constexpr long long DialLockOff = 165000;
inline constexpr const char* PreampOff = "160200";
inline constexpr const char* PreampFirst = "160201";
inline constexpr const char* PreampSecond = "160202";  // IC-756PROIII

// Tune: AM filter 2, then transmit; off: the saved mode back, then receive.
inline constexpr const char* TuneMode = "060202";
inline constexpr const char* Transmit = "1C0001";
inline constexpr const char* Receive = "1C0000";

inline constexpr const char* VfoA = "0700";
inline constexpr const char* VfoB = "0701";
inline constexpr const char* VfoAToB = "07A0";
inline constexpr const char* VfoExchange = "07B0";  // "A<>B", "MAIN<>SUB"
inline constexpr const char* VfoMain = "07D0";
inline constexpr const char* VfoSub = "07D1";
inline constexpr const char* VfoMainEqualsSub = "07B1";
inline constexpr const char* VfoMode = "07";
inline constexpr const char* MemoryMode = "08";
inline constexpr const char* SelectBankPrefix = "08A00";  // & bank digit 1..5 (A..E), IC-7000
inline constexpr const char* FirstBank = "08A001";        // start-up, IC-7000
inline constexpr const char* CallChannel1 = "080106";     // IC-7000
inline constexpr const char* CallChannel2 = "080107";     // IC-7000
inline constexpr const char* CallChannel746 = "080102";
inline constexpr const char* MemoryToVfo = "0A";
// Split: read (answer "00" off, "01" on), off, on. Asked for by network clients only.
inline constexpr const char* ReadSplit = "0F";
inline constexpr const char* SplitOff = "0F00";
inline constexpr const char* SplitOn = "0F01";
inline constexpr const char* StartSmsScan = "0E23";
inline constexpr const char* StopScan = "0E00";
inline constexpr const char* MemoryContents = "1A00";
inline constexpr const char* ClearMark = "FF";

// Builders for the commands that carry data.
std::string SetLevel(const std::string& levelCode, int value);      // code & four decimal digits, 0..255
std::string SetFrequency(const std::string& tenDigits);             // "05" & five BCD bytes, LSB first
std::string SelectFilter(const std::string& modeCode, int filter);  // "01" & mode & "0" & filter
std::string RestoreMode(const std::string& modeCode);               // "06" & saved mode code
std::string SelectMemory(int channel);                              // "08" & two digits
std::string SelectBank(int bank);                                   // "08A00" & 1..5 (A..E)
// Set-mode item written 00 before and 01 after reading the memories, per model.
std::string MemoryReadModeItem(RadioModelBit model, bool afterRead);
// Memory address: IC-7000 "0" & bank digit & four-digit channel; others the four-digit channel.
std::string MemoryAddress(RadioModelBit model, int bank, int channel);
std::string MemoryRead(const std::string& address);
std::string MemoryWrite(const std::string& address, const std::string& data);
std::string MemoryClear(const std::string& address);
}  // namespace cmd

// One row of the catalogue. For commands that carry data, `text` is the fixed front part.
struct CommandEntry {
    const char* name;
    const char* text;
    const char* meaning;
    unsigned models;
};

inline constexpr std::array CommandCatalogue = {
    CommandEntry{"ReadMode", cmd::ReadMode, "read mode and filter", AllModels},
    CommandEntry{"ReadFrequency", cmd::ReadFrequency, "read the frequency", AllModels},
    CommandEntry{"ReadSmeter", cmd::ReadSmeter, "read the S-meter", AllModels},
    CommandEntry{"AfLevel", cmd::AfLevel, "read / set (& four digits) AF level", AllModels},
    CommandEntry{"SquelchLevel", cmd::SquelchLevel, "read / set squelch level", AllModels},
    CommandEntry{"RfPower", cmd::RfPower, "read / set RF power", AllModels},
    CommandEntry{"ReadTransmitState", cmd::ReadTransmitState, "read transmit state", AllModels},
    CommandEntry{"ReadSquelchStatus", cmd::ReadSquelchStatus, "read squelch status (open or closed)",
                 AllModels},
    CommandEntry{"RfGain", cmd::RfGain, "read / set RF gain", AllModels},
    CommandEntry{"NoiseBlanker", cmd::NoiseBlanker, "read noise blanker on/off", AllModels},
    CommandEntry{"NoiseReduction", cmd::NoiseReduction, "read noise reduction on/off", AllModels},
    CommandEntry{"AutoNotch", cmd::AutoNotch, "read auto notch on/off", AllModels},
    CommandEntry{"ManualNotch1", cmd::ManualNotch1, "read manual notch 1 on/off", AllModels},
    CommandEntry{"ManualNotch2", cmd::ManualNotch2, "read manual notch 2 on/off", AllModels},
    CommandEntry{"DialLock", cmd::DialLock, "read dial lock", AllModels},
    CommandEntry{"Preamp", cmd::Preamp, "read preamp (00 off, 01 first, 02 second)", AllModels},
    CommandEntry{"Brightness", cmd::Brightness, "read / set display brightness", AllModels},
    CommandEntry{"SetFrequency", cmd::SetFrequencyPrefix, "set the frequency (& five BCD bytes, LSB first)",
                 AllModels},
    CommandEntry{"ModeLsb", cmd::ModeLsb, "set LSB, filter 2", AllModels},
    CommandEntry{"ModeUsb", cmd::ModeUsb, "set USB, filter 2", AllModels},
    CommandEntry{"ModeCw", cmd::ModeCw, "set CW, filter 1", AllModels},
    CommandEntry{"ModeCwR", cmd::ModeCwR, "set CW-R, filter 1", AllModels},
    CommandEntry{"ModeFm", cmd::ModeFm, "set FM, filter 1", AllModels},
    CommandEntry{"ModeWfm", cmd::ModeWfm, "set WFM, filter 1", AllModels},
    CommandEntry{"ModeAm", cmd::ModeAm, "set AM, filter 2", AllModels},
    CommandEntry{"ModeRtty", cmd::ModeRtty, "set RTTY, filter 2", AllModels},
    CommandEntry{"ModeRttyR", cmd::ModeRttyR, "set RTTY-R, filter 2", AllModels},
    CommandEntry{"SelectFilter", cmd::SelectFilterPrefix, "keep the mode, select filter (& mode & 0 & n)",
                 AllModels},
    CommandEntry{"NbLevel", cmd::NbLevel, "NB Level", IC7000 | IC756PROIII},
    CommandEntry{"NbLevel746", cmd::NbLevel746, "NB Level", IC746PRO},
    CommandEntry{"NbWidth", cmd::NbWidth, "NB Width", IC7000},
    CommandEntry{"NrLevel", cmd::NrLevel, "NR Level", AllModels},
    CommandEntry{"Nf1Level", cmd::Nf1Level, "NF1 Level", AllModels},
    CommandEntry{"Nf2Level", cmd::Nf2Level, "NF2 Level", IC7000},
    CommandEntry{"NoiseBlankerOn", cmd::NoiseBlankerOn, "noise blanker on", AllModels},
    CommandEntry{"NoiseBlankerOff", cmd::NoiseBlankerOff, "noise blanker off", AllModels},
    CommandEntry{"NoiseReductionOn", cmd::NoiseReductionOn, "noise reduction on", AllModels},
    CommandEntry{"NoiseReductionOff", cmd::NoiseReductionOff, "noise reduction off", AllModels},
    CommandEntry{"AutoNotchOn", cmd::AutoNotchOn, "auto notch on", AllModels},
    CommandEntry{"AutoNotchOff", cmd::AutoNotchOff, "auto notch off", AllModels},
    CommandEntry{"ManualNotch1On", cmd::ManualNotch1On, "manual notch 1 on", AllModels},
    CommandEntry{"ManualNotch1Off", cmd::ManualNotch1Off, "manual notch 1 off", AllModels},
    CommandEntry{"ManualNotch2On", cmd::ManualNotch2On, "manual notch 2 on", IC7000},
    CommandEntry{"ManualNotch2Off", cmd::ManualNotch2Off, "manual notch 2 off", IC7000},
    CommandEntry{"DialLockOn", "165001", "dial lock on (sent as a number)", IC7000 | IC756PROIII},
    CommandEntry{"DialLockOff", "165000", "dial lock off (sent as a number)", IC7000 | IC756PROIII},
    CommandEntry{"PreampOff", cmd::PreampOff, "preamp off", AllModels},
    CommandEntry{"PreampFirst", cmd::PreampFirst, "preamp on / first stage", AllModels},
    CommandEntry{"PreampSecond", cmd::PreampSecond, "preamp second stage", IC756PROIII},
    CommandEntry{"TuneMode", cmd::TuneMode, "tune on: AM filter 2", AllModels},
    CommandEntry{"Transmit", cmd::Transmit, "transmit", AllModels},
    CommandEntry{"Receive", cmd::Receive, "receive", AllModels},
    CommandEntry{"RestoreMode", cmd::SetModePrefix, "tune off: mode back (& saved mode code)", AllModels},
    CommandEntry{"VfoA", cmd::VfoA, "VFO A (at start-up for all)", AllModels},
    CommandEntry{"VfoB", cmd::VfoB, "VFO B", IC7000 | IC746PRO},
    CommandEntry{"VfoAToB", cmd::VfoAToB, "A>B", IC7000 | IC746PRO},
    CommandEntry{"VfoExchange", cmd::VfoExchange, "A<>B, MAIN<>SUB", AllModels},
    CommandEntry{"VfoMain", cmd::VfoMain, "MAIN", IC756PROIII},
    CommandEntry{"VfoSub", cmd::VfoSub, "SUB", IC756PROIII},
    CommandEntry{"VfoMainEqualsSub", cmd::VfoMainEqualsSub, "MAIN=SUB", IC756PROIII},
    CommandEntry{"VfoMode", cmd::VfoMode, "VFO mode (then 07D0)", IC756PROIII},
    CommandEntry{"MemoryMode", cmd::MemoryMode, "memory mode; & two digits selects a channel", AllModels},
    CommandEntry{"SelectBank", cmd::SelectBankPrefix, "select memory bank (& 1..5 for A..E)", IC7000},
    CommandEntry{"CallChannel1", cmd::CallChannel1, "call channel C1", IC7000},
    CommandEntry{"CallChannel2", cmd::CallChannel2, "call channel C2", IC7000},
    CommandEntry{"CallChannel746", cmd::CallChannel746, "call channel", IC746PRO},
    CommandEntry{"MemoryToVfo", cmd::MemoryToVfo, "M>A/B, MEM>VFO", AllModels},
    CommandEntry{"ReadSplit", cmd::ReadSplit, "read split (network clients)", AllModels},
    CommandEntry{"SplitOff", cmd::SplitOff, "split off (network clients)", AllModels},
    CommandEntry{"SplitOn", cmd::SplitOn, "split on (network clients)", AllModels},
    CommandEntry{"StartSmsScan", cmd::StartSmsScan, "start select-memory scan", AllModels},
    CommandEntry{"StopScan", cmd::StopScan, "stop scan", AllModels},
    CommandEntry{"MemoryReadModeItem7000", "1A050092", "set-mode item 00 before / 01 after reading memories",
                 IC7000},
    CommandEntry{"MemoryReadModeItem746", "1A0536", "set-mode item 00 before / 01 after reading memories",
                 IC746PRO},
    CommandEntry{"MemoryReadModeItem756", "1A0542", "set-mode item 00 before / 01 after reading memories",
                 IC756PROIII},
    CommandEntry{"MemoryContents", cmd::MemoryContents,
                 "read (& address), write (& address & data), clear (& address & FF) a memory channel",
                 AllModels},
};

// The catalogue entry of that name, or nullptr.
const CommandEntry* FindCommand(const std::string& name);

}  // namespace veldrin
