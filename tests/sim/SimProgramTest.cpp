// veldrin-radio-sim as a program: path on the first line, options, memory store in and out.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Bytes.h"
#include "ChildProcess.h"
#include "SimTestSupport.h"

namespace veldrin::sim {
namespace {

using test::ChildProcess;
using test::FromRadio;
using test::Join;
using test::PortClient;
using test::ToRadio;

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/veldrin-sim-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SimProgram, PrintsThePathFirstAnswersAndDumpsTheMemoriesAtTheEnd) {
    TempFolder folder;
    // One IC-746PRO channel to start from instead of the samples.
    const std::string channel5 =
        "0005;00000005070000020000000885000885000023000005070000020000000885000885000023414243202020202020";
    std::ofstream(folder.file("in.txt")) << "# loaded by the test\n" << channel5 << "\n";

    ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", "IC-746PRO", "--address", "5A", "--baud", "0",
                                           "--memories", folder.file("in.txt"), "--dump-memories",
                                           folder.file("out.txt"), "--log", folder.file("log.txt")});
    const std::string path = sim.readLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << "first line: '" << path << "'";

    {
        PortClient port(path);
        ASSERT_TRUE(port.isOpen());
        const Bytes readChannel5 = ToRadio(0x5A, fromHex("1A000005").value());
        Bytes expected = fromHex("1A000005" + channel5.substr(5)).value();
        EXPECT_EQ(toSpacedHex(port.transact(readChannel5)),
                  toSpacedHex(Join(readChannel5, FromRadio(0x5A, expected))));
        const Bytes clear5 = ToRadio(0x5A, fromHex("1A000005FF").value());
        EXPECT_EQ(toSpacedHex(port.transact(clear5)), toSpacedHex(Join(clear5, FromRadio(0x5A, {0xFB}))));
        const Bytes write7 = ToRadio(0x5A, fromHex("1A000007" + channel5.substr(5)).value());
        EXPECT_EQ(toSpacedHex(port.transact(write7)), toSpacedHex(Join(write7, FromRadio(0x5A, {0xFB}))));
    }

    sim.signal(SIGTERM);
    EXPECT_EQ(sim.wait(), 0);
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "0007" + channel5.substr(4) + "\n");
    const std::string log = ReadFile(folder.file("log.txt"));
    EXPECT_NE(log.find("RX FE FE 5A 00 1A 00 00 05 FF FD"), std::string::npos) << log;
    EXPECT_NE(log.find("TX FE FE 00 5A FB FD"), std::string::npos) << log;
}

TEST(SimProgram, StopsOnInterruptAndRefusesBadOptions) {
    ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", "IC-756PROIII"});
    ASSERT_FALSE(sim.readLine().empty());
    sim.signal(SIGINT);
    EXPECT_EQ(sim.wait(), 0);

    struct Bad {
        std::vector<std::string> args;
    };
    const Bad bad[] = {{{"--model", "IC-9700"}}, {{"--baud", "fast"}}, {{"--address", "E0"}},
                       {{"--fault", "smoke"}},   {{"--frobnicate"}},   {{"--memories", "/nonexistent/file"}}};
    for (const auto& b : bad) {
        int status = 0;
        test::RunAndCapture(VELDRIN_SIM_PROGRAM, b.args, &status);
        EXPECT_NE(status, 0) << b.args[0];
    }
    int status = -1;
    EXPECT_NE(test::RunAndCapture(VELDRIN_SIM_PROGRAM, {"--help"}, &status).find("--model"),
              std::string::npos);
    EXPECT_EQ(status, 0);
}

TEST(SimProgram, DefaultAddressFollowsTheModel) {
    for (auto [model, address] :
         {std::pair{"IC-7000", 0x70}, std::pair{"IC-746PRO", 0x66}, std::pair{"IC-756PROIII", 0x6E}}) {
        ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", model, "--baud", "0", "--no-echo"});
        PortClient port(sim.readLine());
        ASSERT_TRUE(port.isOpen()) << model;
        const auto a = static_cast<std::uint8_t>(address);
        EXPECT_EQ(toSpacedHex(port.transact(ToRadio(a, {0x19, 0x00}))),
                  toSpacedHex(FromRadio(a, {0x19, 0x00, a})))
            << model;
    }
}

}  // namespace
}  // namespace veldrin::sim
