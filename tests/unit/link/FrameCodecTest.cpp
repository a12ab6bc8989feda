#include <gtest/gtest.h>

#include "link/FrameCodec.h"
#include "unit/support/FakeSerialPort.h"

namespace veldrin {
namespace {

using test::Chars;

std::vector<std::uint8_t> Bytes(const std::string& spacedHex) {
    const std::string chars = Chars(spacedHex);
    return {chars.begin(), chars.end()};
}

TEST(FrameCodec, CommandsBecomeFrameTextAndBytes) {
    struct Case {
        std::string address, command, frame, bytes;
    } cases[] = {
        {"70", "03", "FEFE700003FD", "FE FE 70 00 03 FD"},
        {"70", "1502", "FEFE70001502FD", "FE FE 70 00 15 02 FD"},
        {"70", "050050191400", "FEFE7000050050191400FD", "FE FE 70 00 05 00 50 19 14 00 FD"},
        {"70", "165001", "FEFE7000165001FD", "FE FE 70 00 16 50 01 FD"},
        {"6E", "1A000007", "FEFE6E001A000007FD", "FE FE 6E 00 1A 00 00 07 FD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string frame = BuildFrame(c.address, c.command);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(FrameBytes(frame), Bytes(c.bytes));
    }
}

TEST(FrameCodec, FrameBytesReadsEachPieceUpToItsFirstNonHexCharacter) {
    EXPECT_EQ(FrameBytes("FEG1Z"), (std::vector<std::uint8_t>{0xFE, 0x00, 0x00}));
    EXPECT_EQ(FrameBytes("1fF"), (std::vector<std::uint8_t>{0x1F, 0x0F}));
    EXPECT_TRUE(FrameBytes("").empty());
}

TEST(FrameCodec, DecodeGivesUpperCaseHexOfEveryByteInOrder) {
    EXPECT_EQ(DecodeReply(Chars("FE FE 70 00 03 FD FE FE 00 70 03 00 50 19 14 00 FD")),
              "FEFE700003FDFEFE0070030050191400FD");
    EXPECT_EQ(DecodeReply(Chars("00 0A FF 7F 80")), "000AFF7F80");
    EXPECT_EQ(DecodeReply(""), "");
}

// The worked poll: echo first, then the answer with its data cut out.
TEST(FrameCodec, FrequencyReadSplitsIntoEchoAndAnswer) {
    std::string reply = "FEFE700003FDFEFE0070030050191400FD";
    auto echo = NextFrame(reply);
    ASSERT_TRUE(echo);
    EXPECT_EQ(*echo, "FEFE700003FD");
    EXPECT_FALSE(MatchReply(*echo, "70", "03"));

    auto answer = NextFrame(reply);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "FEFE0070030050191400FD");
    EXPECT_EQ(MatchReply(*answer, "70", "03"), "0050191400");
    EXPECT_EQ(*answer, "0050191400FD");
    EXPECT_FALSE(MatchReply(*answer, "70", "03"));
    EXPECT_FALSE(NextFrame(reply));
    EXPECT_EQ(reply, "");
}

TEST(FrameCodec, FrameEdges) {
    // An empty read has no frame.
    std::string empty;
    EXPECT_FALSE(NextFrame(empty));

    // Two replies in one read are taken one after the other.
    std::string two = "FEFE007015020128FDFEFE0070010302FD";
    EXPECT_EQ(NextFrame(two), "FEFE007015020128FD");
    EXPECT_EQ(NextFrame(two), "FEFE0070010302FD");

    // A reply cut short stays behind; its rest in the next read has no prefix.
    std::string cut = "FEFE700003FDFEFE0070030050";
    EXPECT_EQ(NextFrame(cut), "FEFE700003FD");
    EXPECT_FALSE(NextFrame(cut));
    EXPECT_EQ(cut, "FEFE0070030050");
    std::string rest = "191400FD";
    auto restFrame = NextFrame(rest);
    ASSERT_TRUE(restFrame);
    EXPECT_FALSE(MatchReply(*restFrame, "70", "03"));

    // A reply without data matches with empty data.
    std::string bare = "FEFE007003FD";
    EXPECT_EQ(MatchReply(bare, "70", "03"), "");
}

// Data bytes 3F D0 hold the characters "FD" across a byte boundary; they must not end the frame.
TEST(FrameCodec, EndOfFrameCountsOnlyAtByteBoundaries) {
    std::string reply = "FEFE00701A0000013FD0FD";
    auto frame = NextFrame(reply);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, "FEFE00701A0000013FD0FD");
    EXPECT_EQ(MatchReply(*frame, "70", "1A00"), "00013FD0");

    // A prefix straddling a byte boundary is no reply either.
    std::string shifted = "0FEFE0070030050191400FD";
    EXPECT_FALSE(MatchReply(shifted, "70", "03"));
}

TEST(FrameCodec, RepeatedMatchWalksEveryReplyInTheFrame) {
    std::string frame = "FEFE0070030050191400FEFE0070030010141400FD";
    std::vector<std::string> data;
    while (auto d = MatchReply(frame, "70", "03")) data.push_back(*d);
    EXPECT_EQ(data, (std::vector<std::string>{"0050191400FEFE0070030010141400", "0010141400"}));
}

TEST(FrameCodec, NumericValueReadsLeadingDecimalDigits) {
    struct Case {
        const char* text;
        long long value;
    } cases[] = {{"0128", 128}, {"01", 1}, {"00", 0},    {"02", 2},
                 {"FB", 0},     {"", 0},   {"12AB", 12}, {"0255", 255}};
    for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace veldrin
