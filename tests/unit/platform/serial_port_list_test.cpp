// Which serial devices the port list offers, and in which order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/SerialPortList.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// A temporary folder stands in for /dev. By-id links come first, then ttyUSB ports in numeric
// order so that 2 precedes 10, then ttyACM. Last come only the ttyS ports the predicate accepts.
// Other tty names are left out, and a by-id link is listed alongside its target.
TEST(SerialPortList, ByIdLinksFirstThenUsbAcmAndBuiltInPortsWithAUart) {
    TempFolder dev;
    fs::create_directories(dev.path() / "serial/by-id");
    for (const char* name :
         {"ttyS0", "ttyS1", "ttyS10", "ttyS2", "ttyUSB10", "ttyUSB2", "ttyACM0", "tty1", "ttyprintk"})
        std::ofstream(dev.path() / name) << "";
    fs::create_symlink("../../ttyUSB2", dev.path() / "serial/by-id/usb-FTDI_CI-V-if00-port0");
    const std::string d = dev.path().string();
    // Only ttyS1 has a UART behind it.
    const auto ports = ListSerialPorts(d, [&](const std::string& path) { return path == d + "/ttyS1"; });
    EXPECT_EQ(ports, (std::vector<std::string>{d + "/serial/by-id/usb-FTDI_CI-V-if00-port0", d + "/ttyUSB2",
                                               d + "/ttyUSB10", d + "/ttyACM0", d + "/ttyS1"}));
}

// Returns the first by-id entry in list order, or an empty string when there is none.
TEST(SerialPortList, FirstByIdPortOrNone) {
    EXPECT_EQ(FirstByIdPort({"/dev/ttyUSB0", "/dev/serial/by-id/usb-a", "/dev/serial/by-id/usb-b"}),
              "/dev/serial/by-id/usb-a");
    EXPECT_EQ(FirstByIdPort({"/dev/ttyUSB0", "/dev/ttyS0"}), "");
}

}  // namespace
}  // namespace veldrin::test
