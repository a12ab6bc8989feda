#pragma once

#include <string>

namespace veldrin {

// The options held in memory after start-up, with the values used when a setting is missing.
// The link's own options (ComPortNumber, RtsHigh, DtrHigh, RadioAddress) live in LinkState.
struct Options {
    std::string RadioModel = "IC-7000";
    std::string UtcOffset = "0";  // hours to add to local time for UTC
    int ChangeByClick = 0;
    int ShowLeadingZeros = 0;
    int AutoAdvance = 0;
    std::string TunePowerPercent = "10";
    std::string MaxChannelsPerBank = "99";
    std::string DefaultPlayerPath;
    int TuneStep = 2;
    std::string StepCaption = "10 Hz";
    int ResetAtStartup = 0;
    // "Reconnect by itself": while the link is down, try the port and the radio again every 2 s.
    int ReconnectByItself = 1;
};

}  // namespace veldrin
