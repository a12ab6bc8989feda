/*
 * Turns the stored CommPort value into the device path to open, and a picked list entry back into
 * the value to store. It also orders the port list for the operator and puts port-open failures
 * and lock-file findings into words. ResolvePortName keeps a plain number meaning COMn, so "3"
 * still opens /dev/ttyS2. PortListEntry shows the same path. CommPortFromListEntry reads old
 * "COMn:" entries back to "n".
 */
#include "platform/PortName.h"

#include <algorithm>
#include <set>

#include "platform/PortLock.h"

namespace veldrin {

namespace {

constexpr const char* kByIdFolder = "/dev/serial/by-id/";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ResolvePortName(const std::string& comPortNumber) {
    const std::string text = Trimmed(comPortNumber);
    // COM1 is the first port; COM0 never existed, and more than nine digits is no port number.
    if (!IsDecimal(text) || text.size() > 9) return text;
    const long number = std::stol(text);
    if (number < 1) return text;
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::string PortListEntry(const std::string& comPortNumber) { return ResolvePortName(comPortNumber); }

std::string CommPortFromListEntry(const std::string& entry) {
    const std::string text = Trimmed(entry);
    // The old list form "COM12:" names port 12.
    if (text.size() > 4 && text.compare(0, 3, "COM") == 0 && text.back() == ':') {
        const std::string number = text.substr(3, text.size() - 4);
        if (IsDecimal(number)) return number;
    }
    return text;
}

// The folder prefix is 18 characters, so the path must name something inside it.
bool IsByIdLink(const std::string& path) { return path.rfind(kByIdFolder, 0) == 0 && path.size() > 18; }

std::vector<std::string> OrderPortList(const std::vector<std::string>& ports) {
    std::vector<std::string> byId;
    std::vector<std::string> others;
    std::set<std::string> seen;
    for (const auto& port : ports) {
        // insert reports false for a repeat, so only the first occurrence is kept, in its place.
        if (port.empty() || !seen.insert(port).second) continue;
        (IsByIdLink(port) ? byId : others).push_back(port);
    }
    byId.insert(byId.end(), others.begin(), others.end());
    return byId;
}

std::string DescribePortOpenFailure(PortOpenFailure failure, const std::string& path,
                                    const std::string& detail) {
    // An empty path still gives a readable message instead of a blank name.
    const std::string name = path.empty() ? std::string("(no port chosen)") : path;
    switch (failure) {
        case PortOpenFailure::NoSuchDevice:
            return "No such device: " + name;
        case PortOpenFailure::NotASerialDevice:
            return "Not a serial device: " + name;
        case PortOpenFailure::PermissionDenied:
            return "Permission denied on " + name + ": add your user to the 'dialout' group and log in again";
        case PortOpenFailure::Busy:
            return "Port busy: " + name + " is in use by another program";
        case PortOpenFailure::Other:
            break;
    }
    // Other, and any value outside the listed cases, ends here; the system's detail is added only
    // when it has text.
    return "Cannot open " + name + (detail.empty() ? std::string() : ": " + detail);
}

std::string DescribeLockedPort(const std::string& path, const PortLock& lock) {
    // A lock file with no readable process id has pid 0 and is described as an unknown process.
    const std::string process = lock.pid > 0 ? "process " + std::to_string(lock.pid) : "an unknown process";
    if (lock.stale)
        return "Stale lock on " + path + ": " + lock.file + " was left by " + process +
               ", which no longer runs; delete that file (sudo rm " + lock.file + ")";
    return "Port busy: " + path + " is in use by another program (" + process + ", lock file " + lock.file +
           ")";
}

}  // namespace veldrin
