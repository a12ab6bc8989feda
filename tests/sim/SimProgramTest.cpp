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

// Creates a fresh directory from the mkdtemp pattern (its XXXXXX is replaced) and removes it with
// everything inside when the object goes out of scope.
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

// Reads a whole file into a string; a file that cannot be opened reads as empty, which then fails
// the comparison in the caller.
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
    // The "#" line must be skipped by the loader; loading this file replaces the sample channels,
    // so only this channel is in the store.
    std::ofstream(folder.file("in.txt")) << "# loaded by the test\n" << channel5 << "\n";

    // `--address 5A` overrides the model's default address, so every frame below uses 0x5A.
    ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", "IC-746PRO", "--address", "5A", "--baud", "0",
                                           "--memories", folder.file("in.txt"), "--dump-memories",
                                           folder.file("out.txt"), "--log", folder.file("log.txt")});
    // The program's first stdout line is the pseudo-terminal path that the controller opens.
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
        // Clearing 5 and then writing the same record to 7 means the dump must hold channel 7
        // alone, with channel 5's data.
        const Bytes write7 = ToRadio(0x5A, fromHex("1A000007" + channel5.substr(5)).value());
        EXPECT_EQ(toSpacedHex(port.transact(write7)), toSpacedHex(Join(write7, FromRadio(0x5A, {0xFB}))));
    }

    // SIGTERM has to end the program with status 0 and write the dump file on the way out.
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.wait(), 0);
    EXPECT_EQ(ReadFile(folder.file("out.txt")), "0007" + channel5.substr(4) + "\n");
    const std::string log = ReadFile(folder.file("log.txt"));
    // The log records each frame as "RX" or "TX" followed by spaced hex, in the same form
    // `toSpacedHex` produces.
    EXPECT_NE(log.find("RX FE FE 5A 00 1A 00 00 05 FF FD"), std::string::npos) << log;
    EXPECT_NE(log.find("TX FE FE 00 5A FB FD"), std::string::npos) << log;
}

TEST(SimProgram, TakesControlLinesWhileRunningAndDumpsAsTheMemoryManagerReads) {
    TempFolder folder;
    ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", "IC-756PROIII", "--baud", "0", "--dump-memories",
                                           folder.file("out.txt"), "--dump-as-read", "99"});
    PortClient port(sim.readLine());
    ASSERT_TRUE(port.isOpen());
    const Bytes readFrequency = ToRadio(0x6E, {0x03});
    const Bytes frequency = FromRadio(0x6E, {0x03, 0x00, 0x00, 0x25, 0x21, 0x00});

    // With "fault silent" only the echo arrives within 300 ms; after "fault none" the same read
    // gets its full answer again.
    ASSERT_TRUE(sim.writeLine("fault silent"));
    EXPECT_EQ(sim.readLine(), "ok");
    port.write(readFrequency);
    EXPECT_EQ(toSpacedHex(port.readAnswer(std::chrono::milliseconds(300))), toSpacedHex(readFrequency));
    sim.writeLine("fault none");
    EXPECT_EQ(sim.readLine(), "ok");
    EXPECT_EQ(toSpacedHex(port.transact(readFrequency)), toSpacedHex(Join(readFrequency, frequency)));

    sim.writeLine("smeter 120");
    EXPECT_EQ(sim.readLine(), "ok");
    const Bytes readMeter = ToRadio(0x6E, {0x15, 0x02});
    // An S-meter value of 120 is answered as the two bytes 01 20, its decimal digits packed two to
    // a byte.
    EXPECT_EQ(toSpacedHex(port.transact(readMeter)),
              toSpacedHex(Join(readMeter, FromRadio(0x6E, {0x15, 0x02, 0x01, 0x20}))));
    // A bad control line gets an error reply, but the program keeps running: the following "quit"
    // still gets "ok".
    sim.writeLine("fault smoke");
    EXPECT_EQ(sim.readLine().rfind("error: ", 0), 0u);

    sim.writeLine("quit");
    EXPECT_EQ(sim.readLine(), "ok");
    EXPECT_EQ(sim.wait(), 0);
    // `--dump-as-read 99` writes the store as the memory manager's read would, so each line is 57
    // characters and ends with the frame's "FD".
    std::istringstream dump(ReadFile(folder.file("out.txt")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << "the sample channels 1 to 6";
    EXPECT_EQ(lines[0].rfind("0001;", 0), 0u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.size(), 57u) << line;
        EXPECT_EQ(line.substr(55), "FD") << line;
    }
}

TEST(SimProgram, StopsOnInterruptAndRefusesBadOptions) {
    ChildProcess sim(VELDRIN_SIM_PROGRAM, {"--model", "IC-756PROIII"});
    ASSERT_FALSE(sim.readLine().empty());
    // SIGINT ends the program with status 0, just as SIGTERM does.
    sim.signal(SIGINT);
    EXPECT_EQ(sim.wait(), 0);

    struct Bad {
        std::vector<std::string> args;
    };
    // Each argument list must make the program exit with a nonzero status; `--dump-as-read 100`
    // fails where 99 was accepted above, and E0 is one of the two addresses that
    // `EndsWithControllerFrame` treats as the controller's.
    const Bad bad[] = {{{"--model", "IC-9700"}},
                       {{"--baud", "fast"}},
                       {{"--address", "E0"}},
                       {{"--fault", "smoke"}},
                       {{"--frobnicate"}},
                       {{"--dump-as-read", "100"}},
                       {{"--memories", "/nonexistent/file"}}};
    for (const auto& b : bad) {
        int status = 0;
        test::RunAndCapture(VELDRIN_SIM_PROGRAM, b.args, &status);
        EXPECT_NE(status, 0) << b.args[0];
    }
    int status = -1;
    // `--help` exits with status 0 and prints usage that mentions `--model`.
    EXPECT_NE(test::RunAndCapture(VELDRIN_SIM_PROGRAM, {"--help"}, &status).find("--model"),
              std::string::npos);
    EXPECT_EQ(status, 0);
}

TEST(SimProgram, DefaultAddressFollowsTheModel) {
    for (auto [model, address] :
         {std::pair{"IC-7000", 0x70}, std::pair{"IC-746PRO", 0x66}, std::pair{"IC-756PROIII", 0x6E}}) {
        // `--no-echo` makes the reply the answer frame alone; the radio puts its own address as
        // the last byte of the 19 00 answer, so one request checks each default address.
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
