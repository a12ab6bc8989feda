// An independent CI-V client, Hamlib's rigctl, works each model at 4800 baud with the bus echo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "ChildProcess.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {
namespace {

// Only the two usual install locations are checked, each with `access(X_OK)`, so a rigctl found
// elsewhere on PATH still counts as missing and every case is skipped.
bool RigctlInstalled() {
    return access("/usr/bin/rigctl", X_OK) == 0 || access("/usr/local/bin/rigctl", X_OK) == 0;
}

// Pairs a simulator model with the Hamlib rig number passed to rigctl as `-m`; `PrintTo` makes
// gtest show the model's name for a failing case instead of the struct's raw bytes.
struct HamlibModel {
    Model model;
    const char* hamlibNumber;
    friend void PrintTo(const HamlibModel& m, std::ostream* out) { *out << modelInfo(m.model).name; }
};

class RigctlAgrees : public ::testing::TestWithParam<HamlibModel> {
protected:
    void SetUp() override {
        // The skip comes before the radio is built, so a skipped case never starts a simulator or
        // opens a pseudo-terminal.
        if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (Debian package libhamlib-utils) is not installed";
        SimConfig config;
        config.model = GetParam().model;
        // The 4800 here must match the `-s 4800` that `rigctl()` passes; with echo on, rigctl also
        // has to cope with seeing its own frames come back.
        config.baud = 4800;
        config.echo = true;
        radio = std::make_unique<SimulatedRadio>(config);
        path = radio->start();
    }

    // One rigctl run; its output lines.
    std::vector<std::string> rigctl(const std::vector<std::string>& commands) {
        char address[8];
        // Eight characters hold "0x", two hex digits and the terminator; for example, address 0x70
        // gives "0x70" and the argument "civaddr=0x70".
        std::snprintf(address, sizeof address, "0x%02X", radio->address());
        // Options come first and the commands after them, so a single rigctl run carries out every
        // command in order and prints each answer on its own line.
        std::vector<std::string> args = {"-m", GetParam().hamlibNumber,          "-r", path, "-s", "4800",
                                         "-C", std::string("civaddr=") + address};
        args.insert(args.end(), commands.begin(), commands.end());
        int status = 0;
        std::istringstream out(test::RunAndCapture("rigctl", args, &status));
        // A failing status is only recorded, not fatal: the lines are still returned, so the
        // caller's comparison shows what rigctl did print.
        EXPECT_EQ(status, 0) << "rigctl failed";
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        return lines;
    }

    std::unique_ptr<SimulatedRadio> radio;
    std::string path;
};

TEST_P(RigctlAgrees, ReadsSetsAndKeys) {
    radio->setFrequency(7'074'000);
    radio->setMode(0x00, 0x01);  // LSB, filter 1: 3.0 kHz
    // "f" prints one line and "m" prints two (mode, then passband), hence three expected lines.
    EXPECT_EQ(rigctl({"f", "m"}), (std::vector<std::string>{"7074000", "LSB", "3000"}));

    // The set is checked twice: on the radio's own state and by reading it back through rigctl.
    rigctl({"F", "14195000", "M", "CW", "500"});
    EXPECT_EQ(radio->frequency(), 14'195'000u);
    EXPECT_EQ(radio->tuning().mode, 0x03);
    EXPECT_EQ(rigctl({"f", "m"}), (std::vector<std::string>{"14195000", "CW", "500"}));

    rigctl({"T", "1"});
    EXPECT_TRUE(radio->state().transmitting);
    rigctl({"T", "0"});
    EXPECT_FALSE(radio->state().transmitting);
}

TEST_P(RigctlAgrees, ReadsTheSmeterAndReadsAndSetsThePower) {
    radio->setSmeter(120);  // S9 on the radio's 0..241 scale
    radio->withRadio([](Radio& r) { r.state().levels[0x0A] = 128; });
    // Three reads give exactly three lines, one value each; the size is asserted first so the
    // indexing below stays in range.
    const auto lines = rigctl({"l", "RAWSTR", "l", "STRENGTH", "l", "RFPOWER"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "120");
    EXPECT_NEAR(std::stod(lines[1]), 0.0, 10.0) << "S9 is about 0 dB in Hamlib's terms";
    // RFPOWER comes back as a fraction of 255: 128 / 255 ≈ 0.502.
    EXPECT_NEAR(std::stod(lines[2]), 128.0 / 255.0, 0.002);

    // Going the other way, 0.2 × 255 = 51, which is the byte the radio must end up holding.
    rigctl({"L", "RFPOWER", "0.2"});
    EXPECT_EQ(radio->state().levels.at(0x0A), 51u);
}

// The name generator turns each case into a name such as "Hamlib3060", built only from characters
// that gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(AllModels, RigctlAgrees,
                         ::testing::Values(HamlibModel{Model::IC7000, "3060"},
                                           HamlibModel{Model::IC746PRO, "3046"},
                                           HamlibModel{Model::IC756PROIII, "3057"}),
                         [](const auto& info) { return std::string("Hamlib") + info.param.hamlibNumber; });

}  // namespace
}  // namespace veldrin::sim
