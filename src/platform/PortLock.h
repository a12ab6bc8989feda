#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// The lock file that serial programs leave beside a port they hold ("LCK..ttyUSB0" in /var/lock
// or /run/lock, the holder's process id inside). A lock whose process no longer runs is stale:
// it was left by a program that was killed before it could tidy up.
struct PortLock {
    std::string file;
    long pid = 0;  // 0 when the file names no process
    bool stale = false;
};

// The folders serial programs keep their lock files in, in the order they are looked at.
const std::vector<std::string>& PortLockFolders();

// The lock file name for a device path: "/dev/ttyUSB0" gives "LCK..ttyUSB0", "/dev/pts/3" gives
// "LCK..pts_3".
std::string PortLockFileName(const std::string& devicePath);

// The lock held on `devicePath` (or on the device a link there points to), if any.
std::optional<PortLock> FindPortLock(const std::string& devicePath,
                                     const std::vector<std::string>& folders = PortLockFolders());

}  // namespace veldrin
