// The search on serial lines with a radio, an interface alone or nothing on them: what it finds,
// what it says of each port, and that it only ever reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "finder/RadioProbe.h"
#include "finder/RadioSearch.h"
#include "unit/support/FinderFakes.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;
using test::Bench;
using test::BenchLine;
using test::BenchRadio;
using Verdict = PortOutcome::Verdict;

// A line with a radio answering at one address and baud, and whose ID equals its address.
BenchLine Radio(std::uint8_t address, int baud) {
    BenchLine line;
    BenchRadio radio;
    radio.address = address;
    radio.baud = baud;
    radio.id = address;  // as the simulator answers
    line.radio = radio;
    return line;
}
// A default BenchLine echoes what is written to it but has no radio on it.
BenchLine EchoOnly() { return BenchLine{}; }
BenchLine Silent() {
    BenchLine line;
    line.echo = false;
    return line;
}

// Every frame written anywhere: a read question, and to the controller's address from 00.
void ExpectOnlyReadQuestions(const Bench& bench) {
    // The three accepted read bodies are frequency 03, ID 19 00 and band edges 02, the same
    // commands the ModelEvidence answers start with.
    const std::set<Bytes> reads{{0x03}, {0x19, 0x00}, {0x02}};
    for (const auto& write : bench.writes) {
        ASSERT_GE(write.bytes.size(), 6u);
        EXPECT_EQ(write.bytes[3], 0x00) << write.port;
        // The body is everything after the address bytes at 2 and 3, minus the final end byte. The
        // size check of 6 keeps it at least one byte long.
        const Bytes body(write.bytes.begin() + 4, write.bytes.end() - 1);
        EXPECT_TRUE(reads.count(body)) << write.port << ": " << ToHex(write.bytes);
    }
}

struct Outcome {
    std::vector<Verdict> verdicts;
    std::optional<FoundRadio> radio;
};

Outcome Search(Bench& bench, const std::vector<std::string>& ports,
               SearchRequest::Addresses addresses = SearchRequest::Addresses::Usual) {
    RadioSearch search(bench.maker());
    SearchRequest request;
    request.ports = ports;
    request.addresses = addresses;
    const SearchResult result = search.run(request);
    Outcome out;
    for (const auto& port : result.ports) out.verdicts.push_back(port.verdict);
    // A radio found at the link speed is preferred, and one found only at another speed is
    // reported when there is none.
    out.radio = result.atLinkSpeed() ? result.atLinkSpeed() : result.atOtherSpeed();
    return out;
}

struct SearchCase {
    const char* what;
    std::vector<std::pair<std::string, BenchLine>> lines;
    std::vector<Verdict> verdicts;
    std::optional<FoundRadio> radio;
};

TEST(RadioSearch, FindsTheRadioOrTellsWhatEachPortDid) {
    BenchLine noise = Silent();
    noise.noise = true;
    // The cases below use a noisy line that does not echo, a switched-off IC-7000, and a port that
    // fails to open.
    BenchLine switchedOff = Radio(0x70, 4800);
    switchedOff.radio->switchedOn = false;
    BenchLine closed;
    closed.opens = false;
    // A radio answering at 4800 ends the search, so later ports get no verdict. One answering at
    // 9600 does not, so B is still probed and is the one chosen.
    const SearchCase cases[] = {
        {"an IC-7000 at 4800 baud",
         {{"A", Radio(0x70, 4800)}},
         {Verdict::Answered},
         FoundRadio{"A", 4800, 0x70, {"IC-7000"}}},
        {"an IC-746PRO at 19200 baud",
         {{"A", Radio(0x66, 19200)}},
         {Verdict::Answered},
         FoundRadio{"A", 19200, 0x66, {"IC-746PRO"}}},
        {"an IC-756PROIII at 300 baud",
         {{"A", Radio(0x6E, 300)}},
         {Verdict::Answered},
         FoundRadio{"A", 300, 0x6E, {"IC-756PROIII"}}},
        {"a radio switched off", {{"A", switchedOff}}, {Verdict::EchoOnly}, std::nullopt},
        {"a radio at an address of its own", {{"A", Radio(0x5A, 4800)}}, {Verdict::EchoOnly}, std::nullopt},
        {"no interface", {{"A", Silent()}}, {Verdict::Silent}, std::nullopt},
        {"a device that is no CI-V bus", {{"A", noise}}, {Verdict::Noise}, std::nullopt},
        {"a port that does not open, then the radio",
         {{"A", closed}, {"B", Radio(0x70, 4800)}},
         {Verdict::NotOpened, Verdict::Answered},
         FoundRadio{"B", 4800, 0x70, {"IC-7000"}}},
        {"a silent port, then the radio",
         {{"A", Silent()}, {"B", Radio(0x70, 4800)}},
         {Verdict::Silent, Verdict::Answered},
         FoundRadio{"B", 4800, 0x70, {"IC-7000"}}},
        {"the radio ends the search",
         {{"A", Radio(0x70, 4800)}, {"B", EchoOnly()}},
         {Verdict::Answered},
         FoundRadio{"A", 4800, 0x70, {"IC-7000"}}},
        {"one at another speed does not",
         {{"A", Radio(0x66, 9600)}, {"B", Radio(0x70, 4800)}},
         {Verdict::Answered, Verdict::Answered},
         FoundRadio{"B", 4800, 0x70, {"IC-7000"}}},
    };
    for (const SearchCase& c : cases) {
        Bench bench;
        std::vector<std::string> ports;
        // Each case runs on a fresh bench, and its ports are probed in table order.
        for (const auto& [name, line] : c.lines) {
            bench.lines[name] = line;
            ports.push_back(name);
        }
        const Outcome out = Search(bench, ports);
        EXPECT_EQ(out.verdicts, c.verdicts) << c.what;
        ASSERT_EQ(out.radio.has_value(), c.radio.has_value()) << c.what;
        if (c.radio) {
            EXPECT_EQ(out.radio->port, c.radio->port) << c.what;
            EXPECT_EQ(out.radio->baud, c.radio->baud) << c.what;
            EXPECT_EQ(out.radio->address, c.radio->address) << c.what;
            EXPECT_EQ(out.radio->models, c.radio->models) << c.what;
        }
        ExpectOnlyReadQuestions(bench);
    }
}

TEST(RadioSearch, EveryAddressFindsARadioTheUsualOnesMissAndItsModelFromItsBandEdges) {
    Bench bench;
    bench.lines["A"] = Radio(0x5A, 9600);
    // Band edges of 30 kHz and 470 MHz, which only the IC-7000 reaches.
    bench.lines["A"].radio->bandEdges = test::BandEdgeData("0000030000", "0000007004");
    const Outcome out = Search(bench, {"A"}, SearchRequest::Addresses::Every);
    ASSERT_TRUE(out.radio);
    EXPECT_EQ(out.radio->baud, 9600);
    EXPECT_EQ(out.radio->address, 0x5A);
    EXPECT_EQ(out.radio->models, (std::vector<std::string>{"IC-7000"}));
    // All of 4800 first, then 9600 up to the radio; never a usual address again.
    std::size_t at4800 = 0;
    for (const auto& write : bench.writes) {
        if (write.baud == 4800) ++at4800;
        EXPECT_NE(write.bytes[2], 0x70);
    }
    // With Every, the first speed alone takes 220 questions before 9600 is tried, and byte 2, the
    // target address, is never 0x70.
    EXPECT_EQ(at4800, 220u);
    ExpectOnlyReadQuestions(bench);
}

TEST(RadioSearch, AModelTheAnswersDoNotTellIsLeftToTheOperator) {
    Bench bench;
    bench.lines["A"] = Radio(0x5A, 4800);
    bench.lines["A"].radio->bandEdges = test::BandEdgeData("0000030000", "0000007401");  // 174 MHz
    const Outcome out = Search(bench, {"A"}, SearchRequest::Addresses::Every);
    ASSERT_TRUE(out.radio);
    EXPECT_EQ(out.radio->models, (std::vector<std::string>{"IC-7000", "IC-746PRO"}));
}

TEST(RadioSearch, ARadioHeardReportingByItselfIsAskedToo) {
    Bench bench;
    // A radio at an address of its own in transceive mode: its frequency reports are on the bus.
    BenchLine line = Radio(0x44, 4800);
    line.reports = CivFrame{0x00, 0x44, {0x00, 0x00, 0x50, 0x19, 0x14, 0x00}}.encode();
    bench.lines["A"] = line;
    const Outcome out = Search(bench, {"A"});
    ASSERT_TRUE(out.radio);
    EXPECT_EQ(out.radio->address, 0x44);
    EXPECT_EQ(out.radio->baud, 4800);
    ASSERT_GE(bench.writes.size(), 4u);
    // The three usual addresses take writes 0 to 2 at 4800, so write 3 is the first question to
    // the heard address 0x44.
    EXPECT_EQ(bench.writes[3].bytes[2], 0x44) << "asked right after the usual addresses";
}

TEST(RadioSearch, TheLinesAreSetAsTheOperatorHasThemAndEveryPortIsClosedAgain) {
    Bench bench;
    bench.lines["A"] = Silent();
    bench.lines["B"] = EchoOnly();
    RadioSearch search(bench.maker());
    SearchRequest request;
    request.ports = {"A", "B"};
    request.rtsHigh = true;
    const SearchResult result = search.run(request);
    // For each port: open, both lines low, then RTS set as requested and DTR low, then five baud
    // rates in the order 4800, 9600, 19200, 1200, 300, then close, even when the port is silent.
    const std::vector<std::string> expected{
        "open A",       "rts A 0",      "dtr A 0",     "rts A 1",    "dtr A 0",     "baud A 4800",
        "baud A 9600",  "baud A 19200", "baud A 1200", "baud A 300", "close A",     "open B",
        "rts B 0",      "dtr B 0",      "rts B 1",     "dtr B 0",    "baud B 4800", "baud B 9600",
        "baud B 19200", "baud B 1200",  "baud B 300",  "close B"};
    EXPECT_EQ(bench.events, expected);
    EXPECT_TRUE(result.anyEcho());
}

TEST(RadioSearch, TheUsualAddressesOfASilentPortTakeUnderFiveSecondsOfLineTime) {
    Bench bench;
    bench.lines["A"] = Silent();
    const auto start = bench.now;
    Search(bench, {"A"});
    // The bench's time moves only as the search waits on the line: its waits, added up.
    EXPECT_LE(bench.now - start, 5s);
    // 15 writes are three usual addresses at each of the five speeds.
    EXPECT_EQ(bench.writes.size(), 15u);
}

// A listener that calls stop() on its at-th progress step. It holds a reference to the pointer
// because the search is constructed after it.
class StopAt : public SearchListener {
public:
    StopAt(std::size_t at, RadioSearch*& search) : at_(at), search_(search) {}
    void searching(const SearchStep& step) override {
        steps.push_back(step);
        if (steps.size() == at_) search_->stop();
    }
    std::vector<SearchStep> steps;

private:
    std::size_t at_;
    RadioSearch*& search_;
};

TEST(RadioSearch, StopEndsItAfterTheQuestionUnderWayAndSaysSo) {
    Bench bench;
    bench.lines["A"] = EchoOnly();
    bench.lines["B"] = Radio(0x70, 4800);
    RadioSearch* self = nullptr;
    // Stopping on step 4 lets that question finish, so exactly four writes are made, and both
    // ports, including the never-probed B, report Stopped.
    StopAt listener(4, self);
    RadioSearch search(bench.maker(), &listener);
    self = &search;
    SearchRequest request;
    request.ports = {"A", "B"};
    const SearchResult result = search.run(request);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(bench.writes.size(), 4u);
    ASSERT_EQ(result.ports.size(), 2u);
    EXPECT_EQ(result.ports[0].verdict, Verdict::Stopped);
    EXPECT_EQ(result.ports[1].verdict, Verdict::Stopped);
    EXPECT_FALSE(result.atLinkSpeed());
    // Progress counts the questions of the whole search.
    EXPECT_EQ(listener.steps[3].index, 3u);
    EXPECT_EQ(listener.steps[3].total, 30u);
    EXPECT_EQ(listener.steps[3].baud, 9600);
    EXPECT_EQ(listener.steps[3].address, 0x70);
}

TEST(RadioProbe, TellsEchoAnswerRefusalAndOtherRadiosApart) {
    Bench bench;
    bench.lines["A"] = Radio(0x70, 4800);
    auto port = bench.maker()();
    ASSERT_TRUE(port->open("A"));
    // The probe asks at one fixed baud on an already opened port and reports echo, answer and
    // noise separately.
    RadioProbe probe(*port, 4800);

    const ProbeReply answered = probe.ask(0x70, ReadQuestion::Frequency);
    EXPECT_TRUE(answered.echo);
    ASSERT_TRUE(answered.answer);
    EXPECT_EQ(ToHex(answered.answer->body), "030050191400");

    // No radio sits at 0x66, so the echo comes back but nothing answers.
    const ProbeReply nobody = probe.ask(0x66, ReadQuestion::Frequency);
    EXPECT_TRUE(nobody.echo);
    EXPECT_FALSE(nobody.answer);
    EXPECT_FALSE(nobody.noise);

    bench.lines["A"].radio->refusesEverything = true;
    // A refusing radio still answers, and the answer is an NG frame.
    const ProbeReply refused = probe.ask(0x70, ReadQuestion::BandEdges);
    ASSERT_TRUE(refused.answer);
    EXPECT_TRUE(refused.answer->isNg());

    // At another speed the radio keeps quiet; the echo still comes.
    ASSERT_TRUE(port->setBaudRate(9600));
    RadioProbe other(*port, 9600);
    bench.lines["A"].radio->refusesEverything = false;
    const ProbeReply garbled = other.ask(0x70, ReadQuestion::Frequency);
    EXPECT_TRUE(garbled.echo);
    EXPECT_FALSE(garbled.answer);
}

TEST(RadioProbe, AReportOfAnotherRadioIsNamedAndAnswersNothing) {
    Bench bench;
    BenchLine line = Radio(0x70, 4800);
    line.radio->reportsBeforeEachAnswer = CivFrame{0x00, 0x44, {0x00, 0x00, 0x50, 0x19, 0x14, 0x00}}.encode();
    bench.lines["A"] = line;
    auto port = bench.maker()();
    ASSERT_TRUE(port->open("A"));
    RadioProbe probe(*port, 4800);
    // The report from 0x44 that arrives before the answer is listed in othersHeard and is not
    // taken as the answer.
    const ProbeReply reply = probe.ask(0x70, ReadQuestion::Frequency);
    ASSERT_TRUE(reply.answer);
    EXPECT_EQ(reply.answer->from, 0x70);
    EXPECT_EQ(reply.othersHeard, (std::vector<std::uint8_t>{0x44}));
}

}  // namespace
}  // namespace veldrin
