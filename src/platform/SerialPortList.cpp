/*
 * Builds the list of serial devices to offer the operator. The by-id links come first, sorted as
 * plain text and taken whatever their names. Then come the ttyUSB and ttyACM entries, and last the
 * ttyS entries that pass a UART check. Named collects one prefix's names from a folder and orders
 * them with ByNumber. A folder that cannot be read adds nothing, because iteration errors go to an
 * ignored error_code and leave the loop empty.
 */
#include "platform/SerialPortList.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/PortName.h"

namespace veldrin {

namespace {

namespace fs = std::filesystem;

bool BuiltInPortHasUart(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A device that exists but refuses access or is busy stays in the list, so opening it later
    // can tell the operator why; any other open failure drops it.
    if (fd < 0) return errno == EACCES || errno == EBUSY;  // there, but not ours to look at
    serial_struct info{};
    // A failing ioctl, or a driver that reports PORT_UNKNOWN for a ttyS slot with no hardware,
    // drops the port.
    const bool uart = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return uart;
}

// "ttyUSB10" after "ttyUSB2": the prefix, then the number by value.
bool ByNumber(const std::string& a, const std::string& b) {
    // Splits off the trailing digits: "ttyUSB10" gives ("ttyUSB", 10) and "ttyUSB2" gives
    // ("ttyUSB", 2), so 2 sorts first. A name without digits gets -1 and goes before numbered
    // names of its prefix. Only nine digits are parsed, so stol cannot overflow.
    auto split = [](const std::string& name) {
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        const std::string number = name.substr(digits);
        return std::make_pair(name.substr(0, digits), number.empty() ? -1L : std::stol(number.substr(0, 9)));
    };
    // Pairs compare the prefix first and the number only when the prefixes are equal.
    return split(a) < split(b);
}

std::vector<std::string> Named(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // The size check leaves out a name that is the prefix alone, such as "ttyS" itself.
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), ByNumber);
    return names;
}

}  // namespace

std::vector<std::string> ListSerialPorts(const std::string& devFolder,
                                         const std::function<bool(const std::string&)>& hasUart) {
    std::vector<std::string> ports;
    const std::string byIdFolder = devFolder + "/serial/by-id";
    std::vector<std::string> links;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(byIdFolder, ignored))
        links.push_back(entry.path().string());
    std::sort(links.begin(), links.end());
    ports.insert(ports.end(), links.begin(), links.end());
    for (const char* prefix : {"ttyUSB", "ttyACM"})
        for (const std::string& name : Named(devFolder, prefix)) ports.push_back(devFolder + "/" + name);
    // An empty hasUart function falls back to asking the driver.
    const auto uart = hasUart ? hasUart : BuiltInPortHasUart;
    for (const std::string& name : Named(devFolder, "ttyS")) {
        const std::string path = devFolder + "/" + name;
        if (uart(path)) ports.push_back(path);
    }
    return ports;
}

std::string FirstByIdPort(const std::vector<std::string>& ports) {
    // Returns the first entry that IsByIdLink accepts, or empty text when none does.
    const auto found = std::find_if(ports.begin(), ports.end(), IsByIdLink);
    return found == ports.end() ? std::string() : *found;
}

}  // namespace veldrin
