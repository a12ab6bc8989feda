#pragma once

namespace veldrin::rigerr {

// Hamlib's error codes as rigctld sends them after "RPRT".
inline constexpr int InvalidParameter = -1;
inline constexpr int Timeout = -5;        // the radio did not answer
inline constexpr int IoError = -6;        // the link is down
inline constexpr int Protocol = -8;       // the radio's answer made no sense
inline constexpr int Rejected = -9;       // the radio refused the command (FA)
inline constexpr int NotAvailable = -11;  // no such command or level here
inline constexpr int BusBusy = -14;       // a memory transfer holds the link

}  // namespace veldrin::rigerr
