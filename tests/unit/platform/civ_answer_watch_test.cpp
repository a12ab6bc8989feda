// When the serial read may stop: the answer to the frame just written is complete.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CivAnswerWatch.h"

namespace veldrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes are handed to the watch as a string, one char per byte.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Most cases use this poll frame. Its answers carry the same two address bytes in swapped order,
// as the cases with other addresses show.
const Bytes kPoll{0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD};

// Each case gives the frame written, the bytes read so far, and two expected results.
// answerComplete says whether the read may stop, and beyondEcho says whether bytes beyond the echo
// of the written frame have arrived.
TEST(CivAnswerWatch, CompleteOnlyWithTheRadiosAnswerToThisCommand) {
    const struct {
        const char* what;
        Bytes written;
        Bytes received;
        // complete holds only for a whole frame with the swapped addresses, and that includes the
        // OK and refused frames and a frame with an extra preamble byte. A transceive report,
        // another radio's frame, a frame to another controller, a lone preamble byte and noise all
        // stay incomplete.
        bool complete;
        // beyondEcho stays false while everything read matches the written frame or a prefix of
        // it. That includes a radio at 00, whose echo looks like its answer. With nothing written,
        // any frame to the controller completes.
        bool beyondEcho;
    } cases[] = {
        {"nothing yet", kPoll, {}, false, false},
        {"echo only", kPoll, kPoll, false, false},
        {"part of the echo", kPoll, {0xFE, 0xFE, 0x70}, false, false},
        {"echo and answer",
         kPoll,
         {0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD, 0xFE, 0xFE, 0x00, 0x70, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00,
          0xFD},
         true,
         true},
        {"answer still arriving",
         kPoll,
         {0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD, 0xFE, 0xFE, 0x00, 0x70, 0x03, 0x00},
         false,
         true},
        {"answer without echo",
         kPoll,
         {0xFE, 0xFE, 0x00, 0x70, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD},
         true,
         true},
        {"three preamble bytes", kPoll, {0xFE, 0xFE, 0xFE, 0x00, 0x70, 0x03, 0xFD}, true, true},
        {"OK",
         {0xFE, 0xFE, 0x70, 0x00, 0x05, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD},
         {0xFE, 0xFE, 0x00, 0x70, 0xFB, 0xFD},
         true,
         true},
        {"refused", kPoll, {0xFE, 0xFE, 0x00, 0x70, 0xFA, 0xFD}, true, true},
        {"transceive report is no answer",
         kPoll,
         {0xFE, 0xFE, 0x70, 0x00, 0x03, 0xFD, 0xFE, 0xFE, 0x00, 0x70, 0x00, 0x00, 0x60, 0x19, 0x14, 0x00,
          0xFD},
         false,
         true},
        {"another radio's frame",
         kPoll,
         {0xFE, 0xFE, 0x00, 0x66, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD},
         false,
         true},
        {"frame to another controller", kPoll, {0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x00, 0xFD}, false, true},
        {"lone FE before FD", kPoll, {0xFE, 0x00, 0x70, 0x03, 0xFD}, false, true},
        {"noise", kPoll, {0x55, 0x55, 0xFD}, false, true},
        {"echo of a radio at 00 is not its answer",
         {0xFE, 0xFE, 0x00, 0x00, 0x03, 0xFD},
         {0xFE, 0xFE, 0x00, 0x00, 0x03, 0xFD},
         false,
         false},
        {"nothing known was written: any frame to the controller",
         {},
         {0xFE, 0xFE, 0x00, 0x70, 0x1C, 0x00, 0x00, 0xFD},
         true,
         true},
    };
    for (const auto& c : cases) {
        // Each case builds a fresh watch from its written frame alone, so no state carries over
        // between cases.
        const CivAnswerWatch watch(c.written);
        EXPECT_EQ(watch.answerComplete(Text(c.received)), c.complete) << c.what;
        EXPECT_EQ(watch.beyondEcho(Text(c.received)), c.beyondEcho) << c.what;
    }
}

}  // namespace
}  // namespace veldrin
