#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veldrin {

// The serial devices worth offering the operator, in this order: the stable /dev/serial/by-id/
// links (sorted), then ttyUSB*, ttyACM* and the built-in ttyS* ports that have a UART behind them
// (a PC names ttyS0..ttyS31 whether or not the hardware is there). Names within a group sort by
// their number ("ttyUSB2" before "ttyUSB10").
//
// `devFolder` is "/dev" but for tests; `hasUart` decides for a ttyS* path (the default asks the
// driver for the port's UART type, and keeps a port it may not open, so the operator learns why).
std::vector<std::string> ListSerialPorts(const std::string& devFolder = "/dev",
                                         const std::function<bool(const std::string&)>& hasUart = {});

// The first /dev/serial/by-id/ link of a port list; empty when there is none.
std::string FirstByIdPort(const std::vector<std::string>& ports);

}  // namespace veldrin
