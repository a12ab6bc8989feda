// What the user-interface side of a threaded session answers from its own view, without reading
// the session's side (which belongs to the session's thread).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/RadioSession.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/StepRunner.h"

namespace veldrin {
namespace {

using test::FakeSerialPort;
using test::StepRunner;

TEST(RadioSessionSides, ThePortNameComesFromThisSidesViewBeforeTheSessionHasTakenTheChange) {
    FakeSerialPort port;
    StepRunner* runner = nullptr;
    RadioSession session{port, [&runner] {
                             auto stepped = std::make_unique<StepRunner>();
                             runner = stepped.get();
                             return stepped;
                         }()};
    session.setPortNumber("/dev/ttyUSB3");
    ASSERT_EQ(runner->waiting(), 1u) << "the session's side has not taken the new port yet";
    EXPECT_EQ(session.portName(), "/dev/ttyUSB3");

    session.setPortNameResolver([](const std::string& number) { return "/dev/serial/" + number; });
    EXPECT_EQ(session.portName(), "/dev/serial//dev/ttyUSB3");
    runner->settle();
    EXPECT_EQ(session.portName(), "/dev/serial//dev/ttyUSB3");
}

}  // namespace
}  // namespace veldrin
