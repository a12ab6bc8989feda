#pragma once

#include <array>
#include <string>
#include <string_view>

namespace veldrin {

class SettingsStore;

// Every option lives under the program's title in this one section.
inline constexpr std::string_view kAppTitle = "VELDRIN";
inline constexpr std::string_view kSection = "Properties";

// The keys, spelled as they are stored.
inline constexpr std::string_view kKeyCommPort = "CommPort";
inline constexpr std::string_view kKeyUtc = "UTC";
inline constexpr std::string_view kKeyDigChange = "DigChange";
inline constexpr std::string_view kKeyLeadingZeros = "LeadingZeros";
inline constexpr std::string_view kKeyDtr = "DTR";
inline constexpr std::string_view kKeyRts = "RTS";
inline constexpr std::string_view kKeyAr = "AR";
inline constexpr std::string_view kKeyTunePower = "TunePower";
inline constexpr std::string_view kKeyMaxMem = "MaxMem";
inline constexpr std::string_view kKeyRadio = "Radio";
inline constexpr std::string_view kKeyTxAdr = "TxAdr";
inline constexpr std::string_view kKeyDefaultPlayer = "DefaultPlayer";
inline constexpr std::string_view kKeyStep = "Step";
inline constexpr std::string_view kKeyReset = "Reset";
inline constexpr std::string_view kKeyRecSoundDevice = "RecSoundDevice";
inline constexpr std::string_view kKeyPlaySoundDevice = "PlaySoundDevice";
inline constexpr std::string_view kKeyReconnect = "Reconnect";
inline constexpr std::string_view kKeyRigctld = "Rigctld";
inline constexpr std::string_view kKeyRigctldPort = "RigctldPort";
inline constexpr std::string_view kKeyFlrig = "Flrig";
inline constexpr std::string_view kKeyFlrigPort = "FlrigPort";

struct SettingsKey {
    std::string_view key;
    // What a reader uses when the stored text is empty. Empty here means the reader has no
    // fixed text: the player label stays empty, the sound windows take their first device.
    std::string_view defaultText;
    std::string_view description;
};

// The stored options with their defaults: the sixteen of the panel's design, then those added on
// Linux.
inline constexpr std::array<SettingsKey, 21> kSettingsKeys{{
    {kKeyCommPort, "1", "serial port: a device path, or a plain number n meaning COMn"},
    {kKeyUtc, "0", "hours from local time to UTC, -12 to 12 in steps of 0.5"},
    {kKeyDigChange, "0", "1: a click on a digit changes the frequency"},
    {kKeyLeadingZeros, "0", "1: show leading zeros of the frequency"},
    {kKeyDtr, "0", "1: DTR line high"},
    {kKeyRts, "0", "1: RTS line high"},
    {kKeyAr, "0", "1: digit entry advances to the right"},
    {kKeyTunePower, "10", "tune power as listed, e.g. 10%; its first two characters are the percent"},
    {kKeyMaxMem, "99", "memory channels per bank"},
    {kKeyRadio, "IC-7000", "radio model: IC-7000, IC-746PRO or IC-756PROIII"},
    {kKeyTxAdr, "70", "radio's CI-V address, two upper-case hex characters"},
    {kKeyDefaultPlayer, "", "full path of the default sound player"},
    {kKeyStep, "2", "tuning step 1 to 4 (0 also reads as 2)"},
    {kKeyReset, "0", "1: select VFO A at start-up"},
    {kKeyRecSoundDevice, "", "sound input device name (empty: the first device)"},
    {kKeyPlaySoundDevice, "", "sound output device name (empty: the first device)"},
    {kKeyReconnect, "1", "1: open the port and ask the radio again by itself while the link is down"},
    {kKeyRigctld, "0", "1: serve Hamlib's rigctld protocol to other programs (on 127.0.0.1)"},
    {kKeyRigctldPort, "4532", "TCP port of the rigctld server, 1 to 65535"},
    {kKeyFlrig, "0", "1: serve flrig's XML-RPC interface to other programs (on 127.0.0.1)"},
    {kKeyFlrigPort, "12345", "TCP port of the flrig server, 1 to 65535"},
}};

// The entry for `key`, matched without regard to case; nullptr for an unknown key.
const SettingsKey* FindSettingsKey(std::string_view key);

// The default text of `key` (empty for an unknown key).
std::string DefaultSettingText(std::string_view key);

// The stored text of `key` under the program's title and section, read with an empty default
// as every reader does; empty text becomes the key's default.
std::string ReadSettingOrDefault(const SettingsStore& store, std::string_view key);

}  // namespace veldrin
