// "Find radio" in the setup panel: what it fills in, what it stores only at "Save/Reset", what it
// says when the radio is elsewhere, and how it shares the session's port.
#include <gtest/gtest.h>

#include "control/FindRadio.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

// Adds to the program fixture a way to offer serial ports, each with a simulated line, and to run
// a search to its end.
class FindRadioTest : public ProgramFixture {
protected:
    // The system offers these ports; a line of the bench for each.
    void offer(const std::vector<std::pair<std::string, BenchLine>>& lines) {
        // Each name gets its bench line and is kept in the given order, which the candidate list
        // then returns; the lambda holds its own copy of the names.
        std::vector<std::string> names;
        for (const auto& [name, line] : lines) {
            finderBench.lines[name] = line;
            names.push_back(name);
        }
        findServices.candidatePorts = [names] { return names; };
    }
    // A line with a radio at the given address and baud rate, whose id equals its address.
    static BenchLine RadioAt(std::uint8_t address, int baud) {
        BenchLine line;
        BenchRadio radio;
        radio.address = address;
        radio.baud = baud;
        radio.id = address;
        line.radio = radio;
        return line;
    }
    // Runs the search (its thread runs at once here) and brings its news in.
    void find() {
        // The click starts the search on the fixture's thread, which by default runs it at once;
        // its results are only posted, so runAll must follow before the view sees them.
        logic->findRadio().onFindClick();
        finderPoster.runAll();
    }
    // A first start: no port stored, nothing open.
    void firstStart() { make().startUp().run(); }
};

TEST_F(FindRadioTest, TheFoundRadioFillsThePanelAndIsStoredOnlyBySaveReset) {
    // The empty line on /dev/ttyS0 echoes but has no radio, so it shows up only in the details,
    // while the radio on /dev/ttyUSB3 is the outcome.
    offer({{"/dev/ttyS0", BenchLine{}}, {"/dev/ttyUSB3", RadioAt(0x66, 4800)}});
    firstStart();
    find();
    // The view is told the search started and then ended, in that order.
    EXPECT_EQ(findView.searching, (std::vector<bool>{true, false}));
    EXPECT_FALSE(findView.progress.empty());
    EXPECT_EQ(findView.outcome,
              "Found the IC-746PRO at CI-V address 66 on /dev/ttyUSB3. Press \"Save/Reset\" to use it.");
    EXPECT_TRUE(findView.outcomeFound);
    EXPECT_EQ(findView.details,
              (std::vector<std::string>{
                  "/dev/ttyS0: echo but no answer (the interface works; is the radio switched on?)"}));
    EXPECT_TRUE(setup().shown());
    EXPECT_EQ(view.portShown, "/dev/ttyUSB3");
    EXPECT_EQ(view.model, "IC-746PRO");
    EXPECT_EQ(view.address, "66");
    // Shown, not stored.
    EXPECT_NE(settings.stored("CommPort"), "/dev/ttyUSB3");
    EXPECT_NE(settings.stored("Radio"), "IC-746PRO");
    EXPECT_NE(settings.stored("TxAdr"), "66");
    // Hidden and shown again, the panel still shows what was found.
    setup().hide();
    setup().showPanel();
    EXPECT_EQ(view.portShown, "/dev/ttyUSB3");

    // Save/Reset stores the three found values, reopens the port under the found name and hands
    // the address and model to the link and the options.
    setup().onSaveResetClick();
    EXPECT_EQ(settings.stored("CommPort"), "/dev/ttyUSB3");
    EXPECT_EQ(settings.stored("Radio"), "IC-746PRO");
    EXPECT_EQ(settings.stored("TxAdr"), "66");
    EXPECT_EQ(port.opened.back(), "/dev/ttyUSB3");
    EXPECT_EQ(linkState().RadioAddress, "66");
    EXPECT_EQ(logic->options().RadioModel, "IC-746PRO");
}

TEST_F(FindRadioTest, WhatTheOperatorChoosesAfterwardsWins) {
    offer({{"/dev/ttyUSB3", RadioAt(0x66, 4800)}});
    firstStart();
    find();
    // A model chosen after the search replaces the found one, and the stored address follows that
    // model rather than the found 66.
    setup().onModelChosen("IC-756PROIII");
    setup().onSaveResetClick();
    EXPECT_EQ(settings.stored("CommPort"), "/dev/ttyUSB3") << "the port still the found one";
    EXPECT_EQ(settings.stored("Radio"), "IC-756PROIII");
    EXPECT_EQ(settings.stored("TxAdr"), "6E");
}

TEST_F(FindRadioTest, ARadioAtAnotherSpeedIsNamedAndNotChosen) {
    offer({{"/dev/ttyUSB0", RadioAt(0x70, 19200)}});
    firstStart();
    const std::string shownBefore = view.portShown;
    find();
    EXPECT_EQ(
        findView.outcome,
        "The IC-7000 on /dev/ttyUSB0 answers at 19200 baud; set its CI-V baud rate to 4800 in the radio's "
        "set mode");
    // A radio at another baud rate is reported but not put in the panel, so Save/Reset leaves the
    // stored port as it was.
    EXPECT_FALSE(findView.outcomeFound);
    EXPECT_EQ(view.portShown, shownBefore);
    setup().onSaveResetClick();
    EXPECT_NE(settings.stored("CommPort"), "/dev/ttyUSB0");
}

TEST_F(FindRadioTest, TheOperatorChoosesAModelTheAnswersDoNotTell) {
    BenchLine line = RadioAt(0x70, 4800);
    // An address outside the usual three, with band edges shared by two models, leaves the answers
    // unable to tell the model, so the operator is asked.
    line.radio->address = 0x5A;
    line.radio->id = 0x5A;
    line.radio->bandEdges = BandEdgeData("0000030000", "0000007401");  // 174 MHz: IC-7000 or IC-746PRO
    line.radio->refusesEverything = false;
    offer({{"/dev/ttyUSB0", line}});
    firstStart();
    findView.confirmAnswer = true;  // every address
    findView.modelAnswer = "IC-746PRO";
    find();
    // The first question offers the search of every address, with a time estimate; the second asks
    // for the model, answered here from modelAnswer.
    ASSERT_EQ(findView.questions.size(), 2u);
    EXPECT_NE(findView.questions[0].find("about 1 min 12 s"), std::string::npos) << findView.questions[0];
    EXPECT_EQ(findView.questions[1],
              "Found a radio (IC-7000 or IC-746PRO) at CI-V address 5A on /dev/ttyUSB0. Which radio is it?");
    EXPECT_EQ(view.model, "IC-746PRO");
    EXPECT_EQ(view.address, "5A");
    EXPECT_EQ(findView.outcome,
              "Found the IC-746PRO at CI-V address 5A on /dev/ttyUSB0. Press \"Save/Reset\" to use it.");
}

TEST_F(FindRadioTest, NothingAtTheUsualAddressesOffersEveryAddressAndNoMeansNo) {
    offer({{"/dev/ttyUSB0", BenchLine{}}});
    firstStart();
    // Declining the search of every address leaves only the first pass: three addresses at five
    // speeds, fifteen writes.
    findView.confirmAnswer = false;
    find();
    ASSERT_EQ(findView.questions.size(), 1u);
    EXPECT_EQ(findView.outcome,
              "No radio answered at the usual addresses 70, 66 and 6E. The interface on /dev/ttyUSB0 echoes, "
              "so the "
              "cable works: is the radio switched on?");
    EXPECT_EQ(finderBench.writes.size(), 15u) << "the usual addresses at five speeds only";
}

TEST_F(FindRadioTest, ThePortOfARadioTheSessionWorksIsNotSearched) {
    offer({{"/dev/ttyUSB0", RadioAt(0x70, 4800)}, {"/dev/ttyUSB1", BenchLine{}}});
    // With polling running on /dev/ttyUSB0, the search must skip that port and leave it open,
    // writing only to /dev/ttyUSB1.
    startNormally();  // the session polls the radio on /dev/ttyUSB0
    timer1.start();
    ASSERT_TRUE(session().pollingActive());
    findView.confirmAnswer = false;
    find();
    for (const auto& write : finderBench.writes) EXPECT_EQ(write.port, "/dev/ttyUSB1");
    ASSERT_FALSE(findView.details.empty());
    EXPECT_EQ(findView.details.front(), "/dev/ttyUSB0: not searched: this program works the radio there");
    EXPECT_TRUE(port.lines.empty() || port.lines.back() != "close") << "the session keeps its port";
}

TEST_F(FindRadioTest, ThePortOfASilentRadioIsLentToTheSearchAndOpenedAgainAfter) {
    offer({{"/dev/ttyUSB0", BenchLine{}}});
    startNormally();
    // Four silent ticks stop polling with the port still open; the search then closes it once and
    // reopens it once when done.
    port.silent = true;
    tickCommands(4);  // " No Transceiver ": polling stops, the port stays open
    ASSERT_FALSE(session().pollingActive());
    ASSERT_TRUE(linkState().PortOpen);
    const std::size_t opens = port.opened.size();
    const std::size_t closes = port.closedAfter.size();
    findView.confirmAnswer = false;
    find();
    EXPECT_FALSE(finderBench.writes.empty()) << "searched";
    EXPECT_EQ(port.closedAfter.size(), closes + 1) << "closed for the search";
    EXPECT_EQ(port.opened.size(), opens + 1) << "and opened again after it";
    EXPECT_FALSE(logic->findRadio().busy());
}

TEST_F(FindRadioTest, SaveResetDuringASearchEndsItFirst) {
    offer({{"/dev/ttyUSB0", RadioAt(0x70, 4800)}});
    ManualThread* thread = nullptr;
    // This thread does not run at once, so the search is still busy and has written nothing when
    // Save/Reset ends it; the later post reports the stop.
    findServices.makeThread = [&thread] {
        auto made = std::make_unique<ManualThread>(false);
        thread = made.get();
        return std::unique_ptr<WorkerThread>(std::move(made));
    };
    firstStart();
    logic->findRadio().onFindClick();
    ASSERT_TRUE(logic->findRadio().busy());
    setup().onSaveResetClick();
    EXPECT_FALSE(logic->findRadio().busy());
    EXPECT_TRUE(finderBench.writes.empty()) << "stopped before its first question";
    finderPoster.runAll();
    EXPECT_EQ(findView.outcome, "Search stopped.");
    ASSERT_NE(thread, nullptr);
}

TEST_F(FindRadioTest, TheDisplayOffersItWhileNoRadioAnswers) {
    firstStart();
    // The find offer follows radio presence: shown on a first start, gone once the radio answers,
    // back after four silent ticks.
    EXPECT_TRUE(view.findRadioOffered) << "a first start";
    storeRadio("IC-7000");
    startNormally();
    tickCommands(1);
    EXPECT_FALSE(view.findRadioOffered) << "the radio answers";
    port.silent = true;
    tickCommands(4);
    EXPECT_TRUE(view.findRadioOffered) << "No Transceiver";
}

}  // namespace
}  // namespace veldrin::test
