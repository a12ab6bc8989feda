/*
 * Feeds hex reply text straight into a ReplyDispatcher bound to a StatusHub and a LinkState, then
 * checks the status fields and the log of what was published. A frame is FE FE, destination,
 * source, command, data, FD. Frames from 70 to 00 are the radio's; the echo of a query (00 to 70)
 * and frames from another address publish nothing. One read may hold several frames, or end in an
 * unfinished one. The cases cover decoding, clamping, and the inputs that must change nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CommandCatalogue.h"
#include "link/LinkState.h"
#include "session/StatusHub.h"
#include "session/core/ReplyDispatcher.h"
#include "unit/support/FakeSerialPort.h"

namespace veldrin::test {
namespace {

// Keeps the fields each reply published, in order.
class FieldLog : public StatusListener {
public:
    // Fields in publish order. Every change must be marked as from the radio, since only replies
    // publish here.
    std::vector<StatusField> fields;
    void statusChanged(const RadioStatus&, const StatusChange& change) override {
        EXPECT_TRUE(change.fromRadio);
        fields.push_back(change.field);
    }
};

class Dispatch : public ::testing::Test {
protected:
    LinkState link;
    StatusHub hub;
    // Declared after hub and link, which it is built on. status is a reference into the hub, so it
    // shows each later change without reading again.
    ReplyDispatcher dispatcher{hub, link};
    FieldLog log;
    const RadioStatus& status = hub.status();

    void SetUp() override { hub.subscribe(log); }
    // Dispatches the replies given as hex text and returns what is left unconsumed.
    std::string dispatch(std::string replyHex) { return DispatchHex(dispatcher, replyHex); }
};

TEST_F(Dispatch, EchoFrequencyAndUnsolicitedModeReportInOneRead) {
    // Three frames arrive in one read: the echo of a 03 query, its answer, and an unsolicited 01
    // mode report with mode 03 and filter 02. The echo publishes nothing, so the log holds just
    // two fields.
    EXPECT_EQ(dispatch("FEFE700003FD"
                       "FEFE0070030050191400FD"
                       "FEFE0070010302FD"),
              "");
    EXPECT_EQ(status.frequencyHz, 14'195'000u);
    ASSERT_TRUE(status.mode);
    EXPECT_EQ(status.mode->mode, 3);
    EXPECT_EQ(status.mode->filter, 2);
    EXPECT_EQ(ModeCode(status), "03");
    EXPECT_EQ(log.fields, (std::vector<StatusField>{StatusField::Frequency, StatusField::Mode}));
    EXPECT_EQ(status.SlideReplyData, "");  // nothing was left for the popup's row
}

TEST_F(Dispatch, UnsolicitedFrequencyReportAndPolledModeAnswer) {
    // The unsolicited 00 frame carries 00 00 74 14 00, read lowest pair first as 14'740'000. The
    // 04 answer gives mode 00 and filter 01.
    dispatch(
        "FEFE0070000000741400FD"
        "FEFE0070040001FD");
    EXPECT_EQ(status.frequencyHz, 14'740'000u);
    EXPECT_EQ(ModeCode(status), "00");
    EXPECT_EQ(status.mode->filter, 1);
}

TEST_F(Dispatch, FrequencyThatIsZeroOrNotDecimalChangesNothing) {
    dispatch("FEFE0070030050191400FD");
    log.fields.clear();
    // A zero frequency, a pair holding the non-decimal digit A, and an empty frame are each
    // ignored. The earlier 14'195'000 stays, and nothing is published.
    dispatch(
        "FEFE0070030000000000FD"
        "FEFE00700300501914A0FD"
        "FEFE007003FD");
    EXPECT_EQ(status.frequencyHz, 14'195'000u);
    EXPECT_TRUE(log.fields.empty());
}

// Boundary pairs of the mapping from a four-digit raw reading to levels 0..15. 10 is still 0 and
// 11 becomes 1; 127 is 8 and 128 is 9; 142 is 9 and 143 is 10; 241 is 14 and 242 is 15. The text
// 0999 is clamped to raw 255.
TEST_F(Dispatch, SmeterTableEdges) {
    struct Case {
        const char* data;
        int raw, level;
    } cases[] = {
        {"0000", 0, 0},    {"0010", 10, 0},   {"0011", 11, 1},   {"0127", 127, 8},  {"0128", 128, 9},
        {"0142", 142, 9},  {"0143", 143, 10}, {"0169", 169, 11}, {"0189", 189, 12}, {"0206", 206, 13},
        {"0241", 241, 14}, {"0242", 242, 15}, {"0999", 255, 15},
    };
    for (const Case& c : cases) {
        dispatch(std::string("FEFE00701502") + c.data + "FD");
        EXPECT_EQ(status.SmeterRaw, c.raw) << c.data;
        EXPECT_EQ(status.SmeterLevel, c.level) << c.data;
    }
}

// Level replies are four decimal digits. AfGain 0300 comes back as 255, the top of the scale, and
// in-range values are kept as sent.
TEST_F(Dispatch, LevelRepliesStayInsideTheRadiosScale) {
    struct Case {
        const char* code;
        Level level;
        const char* data;
        int value;
    } cases[] = {
        {"1401", Level::AfGain, "0000", 0},     {"1403", Level::Squelch, "0255", 255},
        {"140A", Level::RfPower, "0128", 128},  {"1402", Level::RfGain, "0064", 64},
        {"1419", Level::Brightness, "0001", 1}, {"1401", Level::AfGain, "0300", 255},
    };
    for (const Case& c : cases) {
        dispatch(std::string("FEFE0070") + c.code + c.data + "FD");
        EXPECT_EQ(status.level(c.level), c.value) << c.code << " " << c.data;
    }
    EXPECT_EQ(ToHex(status.RfPowerData), "0128") << "the RF power is kept as sent, for the tune to restore";
}

TEST_F(Dispatch, IndicatorsAndFunctions) {
    // Seven frames arrive in one read: transmit 01, squelch 01, and five function replies whose
    // codes 1622, 1640, 1641, 1648 and 1651 map to the functions checked below. Only data 01 count
    // as on.
    dispatch(
        "FEFE00701C0001FD"
        "FEFE0070150101FD"
        "FEFE0070162201FD"
        "FEFE0070164000FD"
        "FEFE0070164101FD"
        "FEFE0070164801FD"
        "FEFE0070165102FD");
    EXPECT_TRUE(status.Transmitting);
    EXPECT_TRUE(status.squelchOpen);
    EXPECT_EQ(status.function(RadioFunction::NoiseBlanker), true);
    EXPECT_EQ(status.function(RadioFunction::NoiseReduction), false);
    EXPECT_EQ(status.function(RadioFunction::AutoNotch), true);
    EXPECT_EQ(status.function(RadioFunction::ManualNotch1), true);
    EXPECT_EQ(status.function(RadioFunction::ManualNotch2), false) << "02 is not 1";

    // The same indicators reported off clear them again, so each field follows the latest reply
    // rather than latching on.
    dispatch(
        "FEFE00701C0000FD"
        "FEFE0070150100FD"
        "FEFE0070162200FD");
    EXPECT_FALSE(status.Transmitting);
    EXPECT_FALSE(status.squelchOpen);
    EXPECT_EQ(status.function(RadioFunction::NoiseBlanker), false);
}

TEST_F(Dispatch, DialLockAndPreamp) {
    dispatch("FEFE0070165001FD");
    EXPECT_TRUE(status.DialLocked);
    dispatch("FEFE0070165000FD");
    EXPECT_FALSE(status.DialLocked);
    dispatch("FEFE0070165001FD");
    dispatch("FEFE0070165011FD");  // only the text "01" locks
    EXPECT_FALSE(status.DialLocked);

    // Stages 2, 0 and 1 are each taken as the single digit after 0. Ending on 1 sets up the check
    // below that 03 leaves it there.
    for (int stage : {2, 0, 1}) {
        dispatch("FEFE00701602" + std::string("0") + std::to_string(stage) + "FD");
        EXPECT_EQ(status.preamp, stage);
    }
    log.fields.clear();
    dispatch("FEFE0070160203FD");
    EXPECT_EQ(status.preamp, 1) << "an unknown stage changes nothing";
    EXPECT_TRUE(log.fields.empty());
}

TEST_F(Dispatch, EmptyDataChangeNothing) {
    // These frames have no data after the command: S-meter, AF gain, transmit, mode answer and
    // frequency. None of them publishes, and the optional level and mode stay empty.
    dispatch(
        "FEFE00701502FD"
        "FEFE00701401FD"
        "FEFE00701C00FD"
        "FEFE007004FD"
        "FEFE007003FD");
    EXPECT_TRUE(log.fields.empty());
    EXPECT_FALSE(status.level(Level::AfGain));
    EXPECT_FALSE(status.mode);
}

TEST_F(Dispatch, PopupRowTakesItsLevelAndUnclaimedFramesBeforeFirstUse) {
    // Before the popup was first opened any unclaimed reply lands in SlideReplyData: here the
    // radio's acknowledgement of a setting command.
    dispatch("FEFE0070FBFD");
    EXPECT_EQ(status.SlideReplyData, "FB");

    hub.edit().SlideQueryCommand = cmd::NbLevel;
    // Once the popup's query is NbLevel, only 1412 replies fill the row, with their data as hex.
    dispatch("FEFE007014120200FD");
    EXPECT_EQ(status.SlideReplyData, "0200");
    dispatch("FEFE0070FBFD");
    EXPECT_EQ(status.SlideReplyData, "0200") << "an acknowledgement is no NB level";
    dispatch("FEFE00701412FD");
    EXPECT_EQ(status.SlideReplyData, "") << "empty data are taken too";
}

TEST_F(Dispatch, UnfinishedFrameIsLeftAndForeignFramesAreDropped) {
    // A complete frame from address 66 is dropped. The unfinished frame after it is handed back
    // whole, for a later read to complete.
    EXPECT_EQ(dispatch("FEFE0066030050191400FD"
                       "FEFE007003005019"),
              "FEFE007003005019");
    EXPECT_FALSE(status.frequencyHz) << "a reply of another radio address is not ours";
}

}  // namespace
}  // namespace veldrin::test
