#include <gtest/gtest.h>

#include <set>

#include "link/CommandCatalogue.h"

namespace veldrin {
namespace {

bool IsCommandText(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TEST(CommandCatalogue, EveryEntryIsUpperCaseHexWithAUniqueName) {
    std::set<std::string> names;
    for (const CommandEntry& entry : CommandCatalogue) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "name used twice";
        // "08A00" is a bank selection whose last digit follows.
        if (std::string(entry.name) != "SelectBank") {
            EXPECT_TRUE(IsCommandText(entry.text)) << entry.text;
        }
        EXPECT_NE(entry.models & AllModels, 0u);
        EXPECT_EQ(FindCommand(entry.name), &entry);
    }
    EXPECT_EQ(FindCommand("NoSuchCommand"), nullptr);
}

TEST(CommandCatalogue, BuildersForCommandsWithData) {
    struct Case {
        std::string built, expected;
    } cases[] = {
        {cmd::SetLevel(cmd::AfLevel, 128), "14010128"},
        {cmd::SetLevel(cmd::NbWidth, 0), "1A0501130000"},
        {cmd::SetFrequency("0014195000"), "050050191400"},
        {cmd::SelectFilter("03", 2),
         "01030"
         "2"},
        {cmd::RestoreMode("01"), "0601"},
        {cmd::SelectMemory(7), "0807"},
        {cmd::SelectBank(1), cmd::FirstBank},
        {cmd::MemoryReadModeItem(IC7000, false), "1A05009200"},
        {cmd::MemoryReadModeItem(IC746PRO, true), "1A053601"},
        {cmd::MemoryReadModeItem(IC756PROIII, false), "1A054200"},
        {cmd::MemoryRead(cmd::MemoryAddress(IC7000, 1, 1)), "1A00010001"},
        {cmd::MemoryRead(cmd::MemoryAddress(IC746PRO, 1, 7)), "1A000007"},
        {cmd::MemoryClear(cmd::MemoryAddress(IC7000, 2, 7)), "1A00020007FF"},
        {cmd::MemoryWrite("010012", "ABCD"), "1A00010012ABCD"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
    EXPECT_EQ(ModelFromName("IC-756PROIII"), IC756PROIII);
    EXPECT_EQ(ModelFromName("IC-746PRO"), IC746PRO);
    EXPECT_EQ(ModelFromName("IC-7000"), IC7000);
}

}  // namespace
}  // namespace veldrin
