#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veldrin {

// The speed the program works the radio at.
inline constexpr int LinkSpeed = 4800;

// The CI-V speeds a radio may be set to, tried in this order: the program's own first, then those
// operators choose for other programs, then the slow ones.
inline constexpr std::array<int, 5> UsualSpeeds{LinkSpeed, 9600, 19200, 1200, 300};

// The speeds of the search over every address; at 1200 and 300 baud it would take many minutes.
inline constexpr std::array<int, 3> ScanSpeeds{LinkSpeed, 9600, 19200};

// The addresses the models leave the factory with (70, 66, 6E), in the order of the model list.
std::vector<std::uint8_t> UsualAddresses();

// Every other address a radio can be given: 01..DF without the usual ones. 00 and E0 are the
// controllers', E1..FF no radio takes.
std::vector<std::uint8_t> ScanAddresses();

// Where a device path leads: the device a /dev/serial/by-id link points to, else the path itself.
using CanonicalPath = std::function<std::string(const std::string& path)>;
std::string FollowLinks(const std::string& path);

// The ports to search, in the order given, each device once: a /dev/serial/by-id link and the
// ttyUSB device it points to are one device, searched under the link's stable name (so a link
// after its device keeps the device's place, under the link's name). Empty names are dropped.
std::vector<std::string> SearchPorts(const std::vector<std::string>& ports,
                                     const CanonicalPath& canonical = FollowLinks);

}  // namespace veldrin
