// The search for the radio over real pseudo-terminals, the simulated radio on them set to a CI-V
// speed and address of its own: what is found, what is said of each port, and that nothing but
// read questions reaches any line (the radios' own logs say what they heard, garbage included).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SimulatedRadio.h"
#include "finder/RadioSearch.h"
#include "finder/SearchReport.h"
#include "platform/qt/QtSerialPort.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

using Verdict = PortOutcome::Verdict;
using Clock = std::chrono::steady_clock;

// One simulated radio on its pseudo-terminal, with a log of everything it heard.
struct LineSetup {
    // Without changes a line is an IC-7000 at 4800 baud that echoes and answers.
    sim::Model model = sim::Model::IC7000;
    // Left empty, the simulator keeps its model's own address: the IC-7000 case without one is
    // found at 70.
    std::optional<std::uint8_t> address;
    unsigned baud = 4800;
    bool echo = true;
    sim::Fault fault = sim::Fault::None;
};

struct FinderCase {
    const char* what;
    std::vector<LineSetup> lines;
    bool everyAddress;              // the operator takes the offer of every address
    // One verdict per port, in the order of the ports.
    std::vector<Verdict> verdicts;  // after the usual addresses
    // Index into the ports of the line where the radio is found. Empty when nothing should be
    // found, in which case baud, model and address are unused.
    std::optional<std::size_t> foundOn;
    int baud;
    const char* model;
    std::uint8_t address;
    // Used by gtest to print the case's description instead of its bytes.
    friend void PrintTo(const FinderCase& c, std::ostream* out) { *out << c.what; }
};

// Neither echo nor answer, as a port with no interface behind it.
LineSetup Silent() {
    LineSetup line;
    line.echo = false;
    line.fault = sim::Fault::Silent;
    return line;
}
// The echo stays but no answer comes, as with a radio that is switched off.
LineSetup EchoNoAnswer() {
    LineSetup line;
    line.fault = sim::Fault::Silent;
    return line;
}
LineSetup RadioAt(sim::Model model, unsigned baud, std::optional<std::uint8_t> address = {}) {
    LineSetup line;
    line.model = model;
    line.baud = baud;
    line.address = address;
    return line;
}

// In the second case the address 5A is outside the usual addresses, so the first pass only gets an
// echo, and the pass over every address must find it.
const FinderCase kCases[] = {
    {"IC-7000 at 4800 baud, address 70",
     {RadioAt(sim::Model::IC7000, 4800)},
     false,
     {Verdict::Answered},
     0,
     4800,
     "IC-7000",
     0x70},
    {"IC-7000 at 4800 baud, address 5A",
     {RadioAt(sim::Model::IC7000, 4800, 0x5A)},
     true,
     {Verdict::EchoOnly},
     0,
     4800,
     "IC-7000",
     0x5A},
    {"IC-746PRO at 19200 baud",
     {RadioAt(sim::Model::IC746PRO, 19200)},
     false,
     {Verdict::Answered},
     0,
     19200,
     "IC-746PRO",
     0x66},
    {"no interface", {Silent()}, false, {Verdict::Silent}, std::nullopt, 0, "", 0},
    {"a radio switched off", {EchoNoAnswer()}, false, {Verdict::EchoOnly}, std::nullopt, 0, "", 0},
    {"two ports, the second the radio",
     {Silent(), RadioAt(sim::Model::IC756PROIII, 4800)},
     false,
     {Verdict::Silent, Verdict::Answered},
     1,
     4800,
     "IC-756PROIII",
     0x6E},
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frames in spaced hex after `from` on a line: FE FE ... FD, each.
std::vector<std::vector<std::string>> Frames(const std::string& spacedHex) {
    std::istringstream in(spacedHex);
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> current;
    std::string byte;
    while (in >> byte) {
        if (byte == "FE" && (current.empty() || current.back() != "FE")) current.clear();
        current.push_back(byte);
        if (byte == "FD") {
            frames.push_back(current);
            current.clear();
        }
    }
    return frames;
}

// Every frame the controller put on the line, as the radio heard it or as garbage it could not
// read: from 00, and a frequency, transceiver-ID or band-edge read.
void ExpectOnlyReadQuestions(const std::string& log, const std::string& what) {
    std::istringstream lines(log);
    std::string line;
    std::size_t seen = 0;
    while (std::getline(lines, line)) {
        std::string bytes;
        // The offset 4 skips " RX ", and 18 is the length of "heard as garbage: ".
        if (const auto rx = line.find(" RX "); rx != std::string::npos) {
            bytes = line.substr(rx + 4);
        } else if (const auto garbage = line.find("heard as garbage: "); garbage != std::string::npos) {
            bytes = line.substr(garbage + 18);
        } else {
            continue;
        }
        for (const auto& frame : Frames(bytes)) {
            ++seen;
            // Six bytes is the shortest frame: preamble, two addresses, one command byte and FD.
            ASSERT_GE(frame.size(), 6u) << what << ": " << line;
            // The source byte must be 00, the controller.
            EXPECT_EQ(frame[3], "00") << what << ": " << line;
            std::string body;
            // The body is the bytes between the addresses and the closing FD.
            for (std::size_t i = 4; i + 1 < frame.size(); ++i) body += frame[i];
            EXPECT_TRUE(body == "03" || body == "1900" || body == "02") << what << ": " << line;
        }
    }
    // A log with no frame at all would pass the checks above trivially, so it fails here.
    EXPECT_GT(seen, 0u) << what << ": the radio heard nothing at all";
}

class RadioFinderOnPtys : public ::testing::TestWithParam<FinderCase> {};

TEST_P(RadioFinderOnPtys, FindsTheRadioOrSaysWhyNot) {
    testing::EnsureQtCoreApplication();
    const FinderCase& c = GetParam();
    std::vector<std::unique_ptr<sim::SimulatedRadio>> radios;
    std::vector<std::string> ports, logs;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        sim::SimConfig config;
        config.model = c.lines[i].model;
        config.address = c.lines[i].address;
        config.baud = c.lines[i].baud;
        config.echo = c.lines[i].echo;
        config.fault = c.lines[i].fault;
        // Named by process and line, so parallel runs and several lines never share a log.
        config.logPath =
            ::testing::TempDir() + "finder_" + std::to_string(::getpid()) + "_" + std::to_string(i) + ".log";
        logs.push_back(config.logPath);
        radios.push_back(std::make_unique<sim::SimulatedRadio>(config));
        ports.push_back(radios.back()->start());
    }

    // The factory gives the search a fresh port for each line it opens.
    RadioSearch search([] { return std::unique_ptr<SerialPort>(std::make_unique<QtSerialPort>()); });
    SearchRequest request;
    request.ports = ports;
    const auto started = Clock::now();
    // The first pass tries only the usual addresses, and is the one that is timed.
    SearchResult result = search.run(request);
    const auto usualTook = Clock::now() - started;
    std::vector<Verdict> verdicts;
    for (const auto& port : result.ports) verdicts.push_back(port.verdict);
    EXPECT_EQ(verdicts, c.verdicts);
    // A figure, not a promise: the line's waits are the search's own, the machine adds to them.
    std::cout << "[ figures  ] " << c.what << ": usual addresses on " << ports.size() << " port(s) in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(usualTook).count() << " ms\n";

    if (c.everyAddress) {
        // Only the first port is offered for every address, because there the radio echoed without
        // answering.
        ASSERT_EQ(PortsForEveryAddress(result), std::vector<std::string>{ports.front()});
        request.ports = PortsForEveryAddress(result);
        request.addresses = SearchRequest::Addresses::Every;
        result = search.run(request);
    }

    // A radio found at the line's own speed wins over one found at another speed.
    const auto radio = result.atLinkSpeed() ? result.atLinkSpeed() : result.atOtherSpeed();
    ASSERT_EQ(radio.has_value(), c.foundOn.has_value());
    if (radio) {
        EXPECT_EQ(radio->port, ports[*c.foundOn]);
        EXPECT_EQ(radio->baud, c.baud);
        EXPECT_EQ(radio->models, std::vector<std::string>{c.model});
        EXPECT_EQ(radio->address, c.address);
    } else {
        // When nothing is found, the explanation must still say something.
        EXPECT_FALSE(NothingFoundText(result, request.addresses).empty());
    }
    // The radios are stopped before their logs are read and checked.
    for (auto& r : radios) r->stop();
    for (std::size_t i = 0; i < logs.size(); ++i) ExpectOnlyReadQuestions(ReadFile(logs[i]), c.what);
}

INSTANTIATE_TEST_SUITE_P(Lines, RadioFinderOnPtys, ::testing::ValuesIn(kCases));

// Another port holds the line first, so the search cannot open it. It must report that, give a
// reason, name the path, and send the radio nothing.
TEST(RadioFinderOnPty, APortAnotherProgramHoldsIsSkippedAndNamed) {
    testing::EnsureQtCoreApplication();
    sim::SimulatedRadio radio;
    const std::string path = radio.start();
    QtSerialPort holder;
    ASSERT_TRUE(holder.open(path)) << holder.openError();
    RadioSearch search([] { return std::unique_ptr<SerialPort>(std::make_unique<QtSerialPort>()); });
    SearchRequest request;
    request.ports = {path};
    const SearchResult result = search.run(request);
    ASSERT_EQ(result.ports.size(), 1u);
    EXPECT_EQ(result.ports[0].verdict, Verdict::NotOpened);
    EXPECT_FALSE(result.ports[0].reason.empty());
    EXPECT_NE(PortOutcomeText(result.ports[0]).find(path + ": not searched: "), std::string::npos);
    EXPECT_TRUE(radio.receivedCommands().empty());
}

}  // namespace
}  // namespace veldrin
