/*
 * Tests the conversion between stored port settings and device paths in both directions. Stored
 * COM numbers become ttyS devices, list entries map back to stored values, port lists are
 * reordered, and open failures are turned into messages. Each table row tags its failure with its
 * input, so a failing row is named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PortName.h"

namespace veldrin {
namespace {

// Only a positive whole number maps to /dev/ttyS with one subtracted, and leading zeros or
// surrounding spaces are allowed: 12 gives ttyS11 and 007 gives ttyS6. Everything else comes back
// unchanged, including 0, signed numbers, decimals, an empty string and a number too large to
// convert.
TEST(ResolvePortName, NumbersKeepTheirComMeaningPathsStayAsTheyAre) {
    const struct {
        std::string stored;
        std::string device;
    } cases[] = {
        {"1", "/dev/ttyS0"},
        {"2", "/dev/ttyS1"},
        {"12", "/dev/ttyS11"},
        {"007", "/dev/ttyS6"},
        {" 3 ", "/dev/ttyS2"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0",
         "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"ttyACM0", "ttyACM0"},
        {"COM3", "COM3"},
        {"0", "0"},  // there never was a COM0
        {"-1", "-1"},
        {"1.5", "1.5"},
        {"99999999999", "99999999999"},  // no port number, and no overflow either
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePortName(c.stored), c.device) << '"' << c.stored << '"';
}

TEST(PortList, EntryShowsTheDeviceAndPickingItStoresTheValueBack) {
    EXPECT_EQ(PortListEntry("1"), "/dev/ttyS0");
    EXPECT_EQ(PortListEntry("/dev/ttyUSB0"), "/dev/ttyUSB0");
    // The old list form COMn: is stored back as its bare number n. A COM entry without a number,
    // or with a non-digit, is kept as given.
    const struct {
        std::string entry;
        std::string stored;
    } cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/serial/by-id/usb-FTDI-if00-port0"},
        {"COM12:", "12"},  // the old list form
        {"COM:", "COM:"},
        {"COMx:", "COMx:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommPortFromListEntry(c.entry), c.stored) << c.entry;
        // What is stored opens the device the list showed.
        if (c.entry.front() == '/') {
            EXPECT_EQ(ResolvePortName(CommPortFromListEntry(c.entry)), c.entry);
        }
    }
}

// By-id links that name a device move ahead of the other entries, and each group keeps its
// first-seen order. Repeated and empty entries are dropped, and the bare by-id folder counts as an
// ordinary entry.
TEST(PortList, ByIdLinksComeFirstEachGroupInItsOrderWithoutRepeats) {
    const std::vector<std::string> given{
        "/dev/ttyS0",
        "/dev/serial/by-id/usb-FTDI_B-if00-port0",
        "/dev/ttyUSB0",
        "",
        "/dev/serial/by-id/usb-FTDI_A-if00-port0",
        "/dev/ttyUSB0",
        "/dev/serial/by-id/",
    };
    const std::vector<std::string> expected{
        "/dev/serial/by-id/usb-FTDI_B-if00-port0",
        "/dev/serial/by-id/usb-FTDI_A-if00-port0",
        "/dev/ttyS0",
        "/dev/ttyUSB0",
        "/dev/serial/by-id/",
    };
    EXPECT_EQ(OrderPortList(given), expected);
    EXPECT_TRUE(OrderPortList({}).empty());
}

// An empty path reports that no port was chosen instead of naming a device. The Other reason
// appends the given error text after the path.
TEST(PortOpenFailure, ReasonsNameTheDeviceAndTheRemedy) {
    const std::string path = "/dev/ttyUSB0";
    EXPECT_EQ(DescribePortOpenFailure(PortOpenFailure::NoSuchDevice, path), "No such device: /dev/ttyUSB0");
    const std::string denied = DescribePortOpenFailure(PortOpenFailure::PermissionDenied, path);
    EXPECT_NE(denied.find("Permission denied"), std::string::npos);
    EXPECT_NE(denied.find("'dialout' group"), std::string::npos);
    EXPECT_NE(DescribePortOpenFailure(PortOpenFailure::Busy, path).find("in use"), std::string::npos);
    EXPECT_EQ(DescribePortOpenFailure(PortOpenFailure::Other, path, "Input/output error"),
              "Cannot open /dev/ttyUSB0: Input/output error");
    EXPECT_NE(DescribePortOpenFailure(PortOpenFailure::NoSuchDevice, "").find("no port chosen"),
              std::string::npos);
}

}  // namespace
}  // namespace veldrin
