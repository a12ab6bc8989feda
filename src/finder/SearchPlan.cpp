/*
 * Builds the lists a radio search works from: the factory addresses taken from the known model
 * list, every other address a radio can be given, and the ports to search with each device kept
 * once. SearchPorts compares ports by the device they resolve to, through a CanonicalPath function
 * that defaults to FollowLinks, so a link and its target count as one device.
 */
#include "finder/SearchPlan.h"

#include <algorithm>
#include <filesystem>

#include "link/CivFrame.h"
#include "link/RadioModels.h"
#include "platform/PortName.h"

namespace veldrin {

// The order follows KnownRadioModels, and two models sharing an address put it in twice. value()
// throws std::bad_optional_access when FromHex yields nothing.
std::vector<std::uint8_t> UsualAddresses() {
    std::vector<std::uint8_t> addresses;
    for (const RadioModelInfo& model : KnownRadioModels)
        addresses.push_back(FromHex(model.usualAddress).value().front());
    return addresses;
}

std::vector<std::uint8_t> ScanAddresses() {
    const std::vector<std::uint8_t> usual = UsualAddresses();
    std::vector<std::uint8_t> addresses;
    // There are 223 candidates from 01 to DF; each one UsualAddresses holds is left out, and the
    // rest keep ascending order.
    for (int address = 0x01; address <= 0xDF; ++address) {
        const auto byte = static_cast<std::uint8_t>(address);
        if (std::find(usual.begin(), usual.end(), byte) == usual.end()) addresses.push_back(byte);
    }
    return addresses;
}

std::string FollowLinks(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a missing device or broken
    // link gives back the path as given.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

std::vector<std::string> SearchPorts(const std::vector<std::string>& ports, const CanonicalPath& canonical) {
    std::vector<std::string> names;
    std::vector<std::string> devices;  // what each name stands for
    for (const std::string& port : ports) {
        if (port.empty()) continue;
        const std::string device = canonical ? canonical(port) : port;
        const auto same = std::find(devices.begin(), devices.end(), device);
        if (same == devices.end()) {
            names.push_back(port);
            devices.push_back(device);
            continue;
        }
        // Seen before: the stable by-id name wins, in the place the device first had.
        auto& name = names[static_cast<std::size_t>(same - devices.begin())];
        if (IsByIdLink(port) && !IsByIdLink(name)) name = port;
    }
    return names;
}

}  // namespace veldrin
