// The control lines of veldrin-radio-sim, applied to an in-process radio.
#include <gtest/gtest.h>

#include "SimControl.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {
namespace {

TEST(SimControl, LinesChangeTheRadioAndBadOnesSayWhy) {
    SimulatedRadio radio;
    struct Case {
        const char* line;
        bool ok;
    };
    // Each line is judged only by whether its reply starts with "ok" or "error: "; the checks
    // after the loop show that the refused lines changed nothing, e.g. "frequency 1" and "smeter
    // 256" leave 7074000 and 120 in place.
    const Case cases[] = {
        {"fault refuse", true},
        {"fault smoke", false},
        {"fault", false},
        {"fault none now", false},
        {"echo off", true},
        {"echo maybe", false},
        {"transceive on", true},
        {"frequency 7074000", true},
        {"frequency 1", false},  // below every band
        {"frequency 7.074", false},
        {"smeter 256", false},
        {"smeter 120", true},
        {"inject 1A00 FEFE0066000040070700FD", true},
        {"inject 1A00 0040070700", false},  // no whole frame
        {"inject zz FEFE0066000040070700FD", false},
        {"report-after 0", false},
        {"report-after 2", true},
        {"delay any 300", true},
        {"delay 1A000005 300 2", true},
        {"delay 1A00 soon", false},
        {"launch", false},
        {"   ", false},
    };
    for (const Case& c : cases) {
        const ControlResult result = runControlLine(radio, c.line);
        // `rfind` with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(result.reply.rfind(c.ok ? "ok" : "error: ", 0), 0u) << c.line << " -> " << result.reply;
        EXPECT_FALSE(result.quit) << c.line;
    }
    EXPECT_EQ(radio.fault(), Fault::Refuse);
    EXPECT_EQ(radio.frequency(), 7'074'000u);
    EXPECT_EQ(radio.state().smeter, 120u);
    // Four lines add a hook: the good inject, "report-after 2" and the two accepted delays; the
    // rejected ones add none.
    EXPECT_EQ(radio.pendingHooks(), 4u);
    // Only "quit" sets `quit`; the loop above checked that no other line does.
    EXPECT_TRUE(runControlLine(radio, "quit").quit);
}

}  // namespace
}  // namespace veldrin::sim
