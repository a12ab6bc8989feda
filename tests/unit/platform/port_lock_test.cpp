// Lock files beside a serial port: held, stale, and what the operator is told.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/PortLock.h"
#include "platform/PortName.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

// The id of a process that has ended.
long GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PortLock, FileNamesFollowTheDevice) {
    EXPECT_EQ(PortLockFileName("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(PortLockFileName("/dev/pts/3"), "LCK..pts_3");
    EXPECT_EQ(PortLockFileName("/dev/serial/by-id/usb-CI-V"), "LCK..serial_by-id_usb-CI-V");
}

TEST(PortLock, HeldAndStaleLocksAreToldApartAndNamed) {
    TempFolder locks;
    const std::string folder = locks.path().string();
    EXPECT_FALSE(FindPortLock("/dev/ttyUSB0", {folder}));

    const long gone = GonePid();
    // A lock written the way QLockFile writes it, and one the way lockdev does.
    std::ofstream(locks.path() / "LCK..ttyUSB0") << gone << "\nveldrin\nshack-pc\n";
    std::ofstream(locks.path() / "LCK..ttyUSB1") << "      " << ::getpid() << "\n";

    const auto stale = FindPortLock("/dev/ttyUSB0", {folder});
    ASSERT_TRUE(stale);
    EXPECT_TRUE(stale->stale);
    EXPECT_EQ(stale->pid, gone);
    const std::string told = DescribeLockedPort("/dev/ttyUSB0", *stale);
    EXPECT_NE(told.find("Stale lock"), std::string::npos) << told;
    EXPECT_NE(told.find(stale->file), std::string::npos) << told;
    EXPECT_NE(told.find(std::to_string(gone)), std::string::npos) << told;

    const auto held = FindPortLock("/dev/ttyUSB1", {folder});
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->stale);
    EXPECT_EQ(held->pid, ::getpid());
    EXPECT_NE(DescribeLockedPort("/dev/ttyUSB1", *held).find("in use by another program"), std::string::npos);
}

}  // namespace
}  // namespace veldrin::test
