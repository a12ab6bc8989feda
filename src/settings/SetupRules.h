#pragma once

#include <string>

#include "link/RadioModels.h"

namespace veldrin {

// Rules the setup panel and start-up share.

// txtAddr takes hex digits only, shown in upper case, at most two.
std::string CleanAddressText(const std::string& typed);
// A CI-V address the frames can carry: exactly two hex digits.
bool IsCompleteAddress(const std::string& text);
// Why two hex digits cannot be a radio's address ("E0" is the controller's own, "FD" ends a frame,
// "FE" starts one); empty when they can.
std::string ReservedAddressReason(const std::string& address);
// An address a radio can have: complete and not reserved.
bool IsUsableAddress(const std::string& text);

// txtMaxMem takes decimal digits only, at most two.
std::string CleanMaxMemText(const std::string& typed);
// The channels per bank a MaxMem text means: 1..99; empty or zero text means the default 99.
int ChannelsPerBank(const std::string& maxMemText);
inline constexpr int DefaultChannelsPerBank = 99;

// TuneStep from the stored Step text: 1..4, anything else 2.
int TuneStepFromSetting(const std::string& stepText);
// "1 Hz", "10 Hz", "100 Hz", "1 KHz" for steps 1..4.
std::string StepCaptionFor(int tuneStep);

// TunePowerPercent from a list text: its first two characters ("75%" gives "75", "5%" gives "5").
// "10" when they are no number from 1 to 99 (empty, "-5", "ab").
std::string TunePowerPercentFrom(const std::string& tunePowerText);
inline constexpr int DefaultTunePowerPercent = 10;

}  // namespace veldrin
