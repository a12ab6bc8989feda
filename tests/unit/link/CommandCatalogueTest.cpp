/*
 * Each command builder is checked by the hex body and kind of the CivCommand it returns.
 * answeredBy is checked on whether a frame coming from the radio counts as the reply to a command.
 * Builders return an optional that must hold a command in every case shown. Memory addresses
 * depend on the model, so the same channel is written differently per model.
 */
#include <gtest/gtest.h>

#include "link/CommandCatalogue.h"

namespace veldrin {
namespace {

// Levels are four decimal digits, so 128 becomes 0128, and 300 comes out as 0255, held at 255. The
// frequency 14,195,000 becomes the ten digits 0014195000 written in pairs from the lowest: 00 50
// 19 14 00.
TEST(CommandCatalogue, BuildersForCommandsWithData) {
    struct Case {
        std::optional<CivCommand> built;
        std::string body;
        CivCommand::Kind kind;
    } cases[] = {
        {cmd::SetLevel(cmd::AfLevel, 128), "14010128", CivCommand::Kind::Set},
        {cmd::SetLevel(cmd::NbWidth, 0), "1A0501130000", CivCommand::Kind::Set},
        {cmd::SetLevel(cmd::RfPower, 300), "140A0255", CivCommand::Kind::Set},
        {cmd::SetFrequency(14'195'000), "050050191400", CivCommand::Kind::Set},
        {cmd::SetMode(3, 1), "060301", CivCommand::Kind::Set},
        {cmd::SelectFilter(3, 2), "010302", CivCommand::Kind::Set},
        {cmd::RestoreMode(1), "0601", CivCommand::Kind::Set},
        {cmd::SetRfPowerData({0x01, 0x28}), "140A0128", CivCommand::Kind::Set},
        {cmd::SelectMemory(7), "0807", CivCommand::Kind::Set},
        {cmd::SelectBank(1), cmd::FirstBank.hex(), CivCommand::Kind::Set},
        {cmd::MemoryReadModeItem(IC7000, false), "1A05009200", CivCommand::Kind::Set},
        {cmd::MemoryReadModeItem(IC746PRO, true), "1A053601", CivCommand::Kind::Set},
        {cmd::MemoryReadModeItem(IC756PROIII, false), "1A054200", CivCommand::Kind::Set},
        {cmd::MemoryRead(cmd::MemoryAddress(IC7000, 1, 1)), "1A00010001", CivCommand::Kind::Read},
        {cmd::MemoryRead(cmd::MemoryAddress(IC746PRO, 1, 7)), "1A000007", CivCommand::Kind::Read},
        {cmd::MemoryClear(cmd::MemoryAddress(IC7000, 2, 7)), "1A00020007FF", CivCommand::Kind::Set},
        {cmd::MemoryWrite(cmd::MemoryAddress(IC7000, 1, 12), {0xAB, 0xCD}), "1A00010012ABCD",
         CivCommand::Kind::Set},
        {cmd::MemoryRead(cmd::MemoryAddress(IC756PROIII, 1, 99)), "1A000099", CivCommand::Kind::Read},
    };
    // IC7000 addresses are a bank byte followed by the channel as four decimal digits (bank 2,
    // channel 7 gives 02 0007). The other two models send only the channel digits (0007, 0099). A
    // clear ends with FF. Only memory reads are of kind Read.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.built) << c.body;
        EXPECT_EQ(c.built->hex(), c.body);
        EXPECT_EQ(c.built->kind(), c.kind) << c.body;
    }
    EXPECT_EQ(ModelFromName("IC-756PROIII"), IC756PROIII);
    EXPECT_EQ(ModelFromName("IC-746PRO"), IC746PRO);
    EXPECT_EQ(ModelFromName("IC-7000"), IC7000);
}

TEST(CivCommand, WhatAnswersAReadAndASet) {
    // Frames go from 0x70 to the controller, as a reply from the radio would.
    auto fromRadio = [](Bytes body) { return CivFrame{civ::ControllerAddress, 0x70, std::move(body)}; };
    const CivCommand memory5 = cmd::MemoryRead(cmd::MemoryAddress(IC746PRO, 1, 5));
    // A read is answered by a frame with the same command and sub-command, or by civ::Ng, but not
    // by civ::Ok.
    EXPECT_TRUE(cmd::ReadSmeter.answeredBy(fromRadio({0x15, 0x02, 0x01, 0x20})));
    EXPECT_FALSE(cmd::ReadSmeter.answeredBy(fromRadio({0x15, 0x01, 0x01})));  // the other sub-command
    EXPECT_FALSE(cmd::ReadSmeter.answeredBy(fromRadio({civ::Ok})));
    EXPECT_TRUE(cmd::ReadSmeter.answeredBy(fromRadio({civ::Ng})));
    // A memory read is answered only by data for the same channel, here 0005 and not 0004.
    EXPECT_TRUE(memory5.answeredBy(fromRadio({0x1A, 0x00, 0x00, 0x05, 0xFF})));
    EXPECT_FALSE(memory5.answeredBy(fromRadio({0x1A, 0x00, 0x00, 0x04, 0xFF})));
    // A set is answered by civ::Ok or civ::Ng, but not by a data frame such as 07 00.
    EXPECT_TRUE(cmd::VfoA.answeredBy(fromRadio({civ::Ok})));
    EXPECT_TRUE(cmd::VfoA.answeredBy(fromRadio({civ::Ng})));
    EXPECT_FALSE(cmd::VfoA.answeredBy(fromRadio({0x07, 0x00})));
}

}  // namespace
}  // namespace veldrin
