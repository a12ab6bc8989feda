// How the radio picks frames out of the bytes on the bus.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "CivFrame.h"

namespace veldrin::sim {
namespace {

// Feeds one byte at a time, as off the bus; each frame is encoded again from its to, from and
// body, so the expected strings show what the parser kept rather than the raw input.
std::vector<std::string> FramesIn(const Bytes& stream) {
    FrameParser parser;
    std::vector<std::string> frames;
    for (std::uint8_t b : stream) {
        if (auto frame = parser.feed(b))
            frames.push_back(toSpacedHex(encodeFrame(frame->to, frame->from, frame->body)));
    }
    return frames;
}

TEST(FrameParser, FindsFramesTheWayARadioListens) {
    struct Case {
        const char* what;
        const char* stream;
        std::vector<std::string> frames;
    };
    // Every stream uses addresses 70 and 00, so the expectations differ only by what the parser
    // accepted; an empty list means no frame at all.
    const Case cases[] = {
        {"one frame", "FEFE700003FD", {"FE FE 70 00 03 FD"}},
        {"noise before it", "0012FDFB FEFE700003FD", {"FE FE 70 00 03 FD"}},
        {"a long preamble", "FEFEFEFEFE700003FD", {"FE FE 70 00 03 FD"}},
        {"two in a row", "FEFE700003FDFEFE700004FD", {"FE FE 70 00 03 FD", "FE FE 70 00 04 FD"}},
        {"a frame without end byte is dropped by the next preamble",
         "FEFE700003FEFE700004FD",
         {"FE FE 70 00 04 FD"}},
        {"a jam code voids the frame", "FEFE7000FC03FD", {}},
        {"a lone FE is no preamble", "FE70FE700003FD", {}},
        {"no room for the addresses", "FEFE70FD", {}},
        {"a frame without command keeps its addresses", "FEFE7000FD", {"FE FE 70 00 FD"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FramesIn(fromHex(c.stream).value()), c.frames) << c.what;
}

// The body runs kMaxFrameBytes + 10 bytes past the start, and its trailing FD must not close a
// frame; only the frame that follows may come out.
TEST(FrameParser, AnOverlongFrameIsThrownAwayAndTheNextOneStillCounts) {
    Bytes stream{0xFE, 0xFE, 0x70, 0x00};
    stream.insert(stream.end(), FrameParser::kMaxFrameBytes + 10, 0x11);
    stream.push_back(0xFD);
    Bytes next = fromHex("FEFE700003FD").value();
    stream.insert(stream.end(), next.begin(), next.end());
    EXPECT_EQ(FramesIn(stream), std::vector<std::string>{"FE FE 70 00 03 FD"});
}

}  // namespace
}  // namespace veldrin::sim
