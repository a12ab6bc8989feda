#pragma once

#include <string>
#include <vector>

namespace veldrin {

// How the stored CommPort value becomes a device path.
// A plain decimal number n keeps its old meaning, COMn, and names the n-th built-in port
// "/dev/ttyS(n-1)"; anything else (a device path such as /dev/ttyUSB0 or a
// /dev/serial/by-id link) is used as it is. Surrounding blanks are ignored.
std::string ResolvePortName(const std::string& comPortNumber);

// The text the port list shows for a stored CommPort value: the device path it opens.
std::string PortListEntry(const std::string& comPortNumber);

// The CommPort value to store when the operator picks `entry` from the port list.
// Entries are device paths and are stored whole; an old-style entry "COM12:" gives "12".
std::string CommPortFromListEntry(const std::string& entry);

// True for the stable /dev/serial/by-id/... links, which survive re-plugging a USB adapter.
bool IsByIdLink(const std::string& path);

// Orders a port list for the operator: by-id links first, then the other devices, each
// group keeping its given order; repeated entries and empty texts are dropped.
std::vector<std::string> OrderPortList(const std::vector<std::string>& ports);

struct PortLock;

// Why a port could not be opened.
enum class PortOpenFailure { NoSuchDevice, NotASerialDevice, PermissionDenied, Busy, Other };

// The reason in words an operator understands; `detail` is the system's own text, used for Other.
std::string DescribePortOpenFailure(PortOpenFailure failure, const std::string& path,
                                    const std::string& detail = {});

// A busy port told by its lock file: held by a running program, or stale (left by one that no
// longer runs), naming the file and the process.
std::string DescribeLockedPort(const std::string& path, const PortLock& lock);

}  // namespace veldrin
