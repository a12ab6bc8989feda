/*
 * FrameAssembler takes a serial line one byte at a time. It hands back a frame when civ::End
 * closes a run that began with FE FE, counts the bytes it throws away as noise, and reports
 * whether it is inside an unfinished frame. CutInto feeds each case through a fresh assembler,
 * records frames as to>from:body hex, and reads both counters after the last byte.
 * CivFrame::encode, the hex helpers and NumericValue are checked alongside.
 */
#include <gtest/gtest.h>

#include "link/CivFrame.h"
#include "link/NumericText.h"
#include "unit/support/FakeSerialPort.h"

namespace veldrin {
namespace {

// The frames a stream of bytes comes apart into (bodies as hex, "to>from:" before them), and the
// bytes dropped as noise.
struct Cut {
    std::vector<std::string> frames;
    std::size_t noise = 0;
    bool midFrame = false;
};

Cut CutInto(const std::string& spacedHex) {
    FrameAssembler assembler;
    Cut cut;
    for (std::uint8_t byte : test::SpacedBytes(spacedHex)) {
        // feed returns a frame only on the byte that ends one, and nothing on any other byte.
        if (auto frame = assembler.feed(byte))
            cut.frames.push_back(ToHex({frame->to}) + ">" + ToHex({frame->from}) + ":" + ToHex(frame->body));
    }
    // Read after the last byte, so these describe the whole line.
    cut.noise = assembler.noise();
    cut.midFrame = assembler.midFrame();
    return cut;
}

// Noise counts every byte of a dropped run. In the third case 12 34 and 55 make 3. The seven bytes
// FE FE 00 70 03 00 50, cut off by a new preamble, make 7. In the short case FE FE 00 70 FD and FE
// FE FD have no body and make 5 + 3 = 8. An unfinished frame is not noise and shows only through
// midFrame.
TEST(FrameAssembler, CutsTheLineIntoFrames) {
    struct Case {
        const char* what;
        const char* line;
        std::vector<std::string> frames;
        std::size_t noise;
        bool midFrame;
    } cases[] = {
        {"echo and answer",
         "FE FE 70 00 03 FD FE FE 00 70 03 00 50 19 14 00 FD",
         {"70>00:03", "00>70:030050191400"},
         0,
         false},
        {"more preambles than two", "FE FE FE FE 00 70 FB FD", {"00>70:FB"}, 0, false},
        {"noise before and between",
         "12 34 FE FE 00 70 FB FD 55 FE FE 00 70 FA FD",
         {"00>70:FB", "00>70:FA"},
         3,
         false},
        {"a frame cut off by a new one", "FE FE 00 70 03 00 50 FE FE 00 70 FB FD", {"00>70:FB"}, 7, false},
        {"a jam code breaks a frame", "FE FE 00 70 03 FC FE FE 00 70 FB FD", {"00>70:FB"}, 6, false},
        {"too short to be a frame", "FE FE 00 70 FD FE FE FD", {}, 8, false},
        {"one FE alone is noise", "FE 03 FE FE 00 70 FB FD", {"00>70:FB"}, 2, false},
        {"an unfinished frame waits for its end", "FE FE 00 70 00 00 40", {}, 0, true},
        {"a lone preamble byte too", "FE", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Cut cut = CutInto(c.line);
        EXPECT_EQ(cut.frames, c.frames);
        EXPECT_EQ(cut.noise, c.noise);
        EXPECT_EQ(cut.midFrame, c.midFrame);
    }
}

TEST(FrameAssembler, AFrameLongerThanAnyCivFrameIsDropped) {
    FrameAssembler assembler;
    for (std::uint8_t b : {0xFE, 0xFE, 0x00, 0x70}) assembler.feed(b);
    // civ::MaxFrameLength data bytes after the address bytes are too many, so the frame is dropped
    // and the assembler is no longer inside one.
    for (std::size_t i = 0; i < civ::MaxFrameLength; ++i) EXPECT_FALSE(assembler.feed(0x11));
    EXPECT_FALSE(assembler.midFrame());
    // The End that would have closed the long frame closes nothing.
    EXPECT_FALSE(assembler.feed(civ::End));
    // The line is read afresh after it.
    for (std::uint8_t b : {0xFE, 0xFE, 0x00, 0x70, 0xFB}) assembler.feed(b);
    EXPECT_TRUE(assembler.feed(civ::End));
}

TEST(FrameAssembler, ResetDropsAnUnfinishedFrame) {
    FrameAssembler assembler;
    for (std::uint8_t b : {0xFE, 0xFE, 0x00, 0x70, 0x03}) assembler.feed(b);
    // The five bytes already taken for the unfinished frame are counted as noise.
    assembler.reset();
    EXPECT_FALSE(assembler.midFrame());
    EXPECT_EQ(assembler.noise(), 5u);
    EXPECT_FALSE(assembler.feed(civ::End)) << "the old frame's end closes nothing";
}

TEST(CivFrame, EncodesAndHexRoundTrips) {
    // The sender civ::ControllerAddress encodes as 00, after the 70 the frame is sent to.
    const CivFrame frame{0x70, civ::ControllerAddress, {0x1A, 0x00, 0x00, 0x07}};
    EXPECT_EQ(ToHex(frame.encode()), "FEFE70001A000007FD");
    EXPECT_EQ(FromHex("fefe7000"), (Bytes{0xFE, 0xFE, 0x70, 0x00}));
    // An odd digit count and a non-hex character both give nothing, while lower case is accepted.
    EXPECT_FALSE(FromHex("FEF"));
    EXPECT_FALSE(FromHex("FG"));
    EXPECT_EQ(FromHex(""), Bytes{});
}

TEST(NumericText, NumericValueReadsLeadingDecimalDigits) {
    struct Case {
        const char* text;
        long long value;
    } cases[] = {{"0128", 128}, {"01", 1}, {"00", 0},    {"02", 2},
                 {"FB", 0},     {"", 0},   {"12AB", 12}, {"0255", 255}};
    // Digits are read from the start up to the first non-digit, and leading zeros add nothing.
    // Text that is empty or starts with a letter reads as 0.
    for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace veldrin
