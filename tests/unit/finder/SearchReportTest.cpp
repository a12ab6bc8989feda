// What the operator reads about a search.
#include <gtest/gtest.h>

#include "finder/SearchReport.h"

namespace veldrin {
namespace {

using Verdict = PortOutcome::Verdict;

// Fills only the port, verdict and reason of an outcome, the fields the report wording reads here.
PortOutcome Port(const std::string& name, Verdict verdict, const std::string& reason = {}) {
    PortOutcome outcome;
    outcome.port = name;
    outcome.verdict = verdict;
    outcome.reason = reason;
    return outcome;
}

TEST(SearchReport, ARadioAtAnotherSpeedIsNamedWithWhatToChangeInIt) {
    // With one candidate model the radio is called by that name. With several it is called "the
    // radio", with the models in brackets joined by "or".
    EXPECT_EQ(OtherSpeedText({"/dev/ttyUSB0", 19200, 0x70, {"IC-7000"}}),
              "The IC-7000 on /dev/ttyUSB0 answers at 19200 baud; set its CI-V baud rate to 4800 in the "
              "radio's set mode");
    EXPECT_EQ(
        OtherSpeedText({"/dev/ttyUSB0", 9600, 0x5A, {"IC-7000", "IC-746PRO"}}),
        "The radio (IC-7000 or IC-746PRO) on /dev/ttyUSB0 answers at 9600 baud; set its CI-V baud rate to "
        "4800 in the radio's set mode");
}

TEST(SearchReport, TheSettingsItWouldStoreOneKeyALine) {
    // The address is written as two upper-case hex digits with no prefix, so 0x5A gives 5A and
    // 0x0B keeps its leading zero as 0B.
    EXPECT_EQ(SettingsLines({"/dev/pts/3", 4800, 0x5A, {"IC-746PRO"}}),
              (std::vector<std::string>{"port=/dev/pts/3", "model=IC-746PRO", "address=5A", "baud=4800"}));
    // When the answer fits several models, model is left blank and a fifth line, models, lists
    // them all comma-separated in the given order.
    EXPECT_EQ(SettingsLines({"/dev/pts/3", 4800, 0x0B, {"IC-7000", "IC-746PRO", "IC-756PROIII"}}),
              (std::vector<std::string>{"port=/dev/pts/3", "model=", "address=0B", "baud=4800",
                                        "models=IC-7000,IC-746PRO,IC-756PROIII"}));
    EXPECT_EQ(FoundText({"/dev/pts/3", 4800, 0x70, {"IC-7000"}}),
              "Found the IC-7000 at CI-V address 70 on /dev/pts/3.");
}

TEST(SearchReport, EachPortThatGaveNoRadioSaysWhatItDid) {
    // Each verdict has its own wording. NotOpened puts the stored reason after "not searched:".
    EXPECT_EQ(PortOutcomeText(Port("/dev/ttyS0", Verdict::Silent)),
              "/dev/ttyS0: no echo and no answer (no interface, or a dead cable)");
    EXPECT_EQ(PortOutcomeText(Port("/dev/ttyUSB0", Verdict::EchoOnly)),
              "/dev/ttyUSB0: echo but no answer (the interface works; is the radio switched on?)");
    EXPECT_EQ(PortOutcomeText(Port("/dev/ttyUSB1", Verdict::NotOpened, "it is in use by another program")),
              "/dev/ttyUSB1: not searched: it is in use by another program");
    // An answered port has nothing to explain, so its text is empty.
    EXPECT_EQ(PortOutcomeText(Port("/dev/ttyUSB1", Verdict::Answered)), "");
}

TEST(SearchReport, NothingFoundSaysWhatIsMostLikelyAndOffersEveryAddressWhereItMayHelp) {
    SearchResult echoed;
    echoed.ports = {Port("/dev/ttyS0", Verdict::Silent), Port("/dev/ttyUSB0", Verdict::EchoOnly),
                    Port("/dev/ttyUSB1", Verdict::NotOpened, "busy")};
    // One echoing port is enough for the text to name it and point at the radio rather than the
    // cable.
    EXPECT_EQ(NothingFoundText(echoed, SearchRequest::Addresses::Usual),
              "No radio answered at the usual addresses 70, 66 and 6E. The interface on /dev/ttyUSB0 echoes, "
              "so the "
              "cable works: is the radio switched on?");
    // While some port echoes, only echoing ports are offered. The silent /dev/ttyS0 and the
    // unopened /dev/ttyUSB1 are left out.
    EXPECT_EQ(PortsForEveryAddress(echoed), (std::vector<std::string>{"/dev/ttyUSB0"}));
    // This time matches 220 addresses at about 326 ms each for the three speeds: 71.6 s, rounded
    // up to 1 min 12 s.
    EXPECT_EQ(EveryAddressOffer({"/dev/ttyUSB0"}),
              "No radio answered at the usual addresses 70, 66 and 6E. Search every address 01-DF on "
              "/dev/ttyUSB0 at "
              "4800, 9600 and 19200 baud? That takes about 1 min 12 s.");

    SearchResult silent;
    silent.ports = {Port("/dev/ttyS0", Verdict::Silent), Port("/dev/ttyUSB1", Verdict::NotOpened, "busy")};
    EXPECT_EQ(NothingFoundText(silent, SearchRequest::Addresses::Every),
              "No radio answered at any address, and no interface echoed: check the cable and its port.");
    // With no echo anywhere the silent port is offered instead. A port that could not be opened is
    // still left out.
    EXPECT_EQ(PortsForEveryAddress(silent), (std::vector<std::string>{"/dev/ttyS0"}));

    SearchResult none;
    none.ports = {Port("/dev/ttyUSB1", Verdict::NotOpened, "permission denied")};
    // When no port could be opened, each port's own outcome wording is repeated in brackets.
    EXPECT_EQ(NothingFoundText(none, SearchRequest::Addresses::Usual),
              "No radio found: no port could be searched (/dev/ttyUSB1: not searched: permission denied).");
    EXPECT_TRUE(PortsForEveryAddress(none).empty());
    // A result with no ports at all gets a different message from one whose ports all failed to
    // open.
    EXPECT_EQ(NothingFoundText(SearchResult{}, SearchRequest::Addresses::Usual),
              "No serial port to search: plug in the radio's cable, or type its port.");
}

}  // namespace
}  // namespace veldrin
