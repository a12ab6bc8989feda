// Request lines of the rigctld protocol: how bytes become lines and lines become commands.
#include <gtest/gtest.h>

#include "rigctl/RequestLines.h"
#include "rigctl/RigctlCommands.h"
#include "rigctl/SmeterStrength.h"

namespace veldrin {
namespace {

// Drains every complete line waiting in the buffer, writing each overlong line as a marker.
std::vector<std::string> Lines(RequestLines& lines) {
    std::vector<std::string> out;
    while (auto line = lines.next()) out.push_back(line->overlong ? "<overlong>" : line->text);
    return out;
}

// CR LF, a lone LF and a lone CR each end a line. Empty and blank lines are skipped, and the
// unfinished m is held until its line end arrives in the next append.
TEST(RigctlRequestLines, AnyLineEndInAnyPieces) {
    RequestLines lines;
    ASSERT_TRUE(lines.append("f\r\nm"));
    EXPECT_EQ(Lines(lines), std::vector<std::string>{"f"});
    ASSERT_TRUE(lines.append("\n\n  \nF 7074000\rt\n"));
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"m", "F 7074000", "t"}));
}

// The first append holds one character past the limit and has no line end yet. That text and its
// continuation in the next append come out as a single overlong entry, and the line after it is
// read normally.
TEST(RigctlRequestLines, OverlongLinesAreGivenOnceAsOverlong) {
    RequestLines lines;
    const std::string longLine(RequestLines::MaxLineLength + 1, 'x');
    ASSERT_TRUE(lines.append(longLine));
    ASSERT_TRUE(lines.append(longLine + "\nf\n"));
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"<overlong>", "f"}));
    // Exactly the limit is still a line.
    ASSERT_TRUE(lines.append(std::string(RequestLines::MaxLineLength, 'y') + "\n"));
    EXPECT_EQ(Lines(lines).front().size(), RequestLines::MaxLineLength);
}

// Input beyond MaxWaiting plus one line is refused: append returns false and whatever was waiting
// is discarded, so nothing is left to read.
TEST(RigctlRequestLines, TooMuchWaitingIsRefused) {
    RequestLines lines;
    std::string many;
    while (many.size() <= RequestLines::MaxWaiting + RequestLines::MaxLineLength) many += "f\n";
    EXPECT_FALSE(lines.append(many));
    EXPECT_TRUE(lines.empty());
}

TEST(RigctlCommands, LinesBecomeCommandsWithTheirArguments) {
    struct Case {
        std::string line;
        std::string parsed;  // name(args) per command, '?' unknown, '!' missing argument
    };
    auto show = [](const std::vector<RigctlRequest>& requests) {
        std::string text;
        for (const RigctlRequest& r : requests) {
            if (!text.empty()) text += " ";
            if (r.kind == RigctlRequest::Kind::Unknown) {
                text += "?";
                continue;
            }
            // A separator is shown as itself, except a newline separator, which is shown as +.
            if (r.separator) text += r.separator == '\n' ? '+' : r.separator;
            text += r.entry->longName;
            if (r.kind == RigctlRequest::Kind::MissingArgument) text += "!";
            for (const std::string& a : r.arguments) text += "," + a;
        }
        return text;
    };
    // One line may hold several commands separated by spaces, each taking its own arguments.
    // set_mode given only one of its two arguments is marked as missing one. Once a word is
    // unknown, the rest of the line yields a single unknown entry, as X f and f zzz m show.
    const Case cases[] = {
        {"f", "get_freq"},
        {"\\get_freq", "get_freq"},
        {"get_freq", "get_freq"},
        {"f m", "get_freq get_mode"},
        {"F 14074000.000000", "set_freq,14074000.000000"},
        {"\\set_mode USB 2400", "set_mode,USB,2400"},
        {"M USB", "set_mode!,USB"},
        {"l STRENGTH t", "get_level,STRENGTH get_ptt"},
        {"+f", "+get_freq"},
        {";\\get_mode", ";get_mode"},
        {"S 1 VFOB", "set_split_vfo,1,VFOB"},
        {"\\chk_vfo", "chk_vfo"},
        {"\\dump_state", "dump_state"},
        {"\\get_powerstat", "get_powerstat"},
        {"q", "quit"},
        {"X f", "?"},
        {"f zzz m", "get_freq ?"},
        {"\\set_level RFPOWER 0.5", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(ParseRequestLine(c.line)), c.parsed) << c.line;
}

// Raw readings map onto a scale where 0 gives -54 and 120 gives 0, with 60 halfway between at -27.
// Every reading from 241 up is held at 60.
TEST(RigctlSmeter, RawReadingsOnHamlibsIcomScale) {
    EXPECT_EQ(StrengthFromRaw(0), -54);
    EXPECT_EQ(StrengthFromRaw(60), -27);
    EXPECT_EQ(StrengthFromRaw(120), 0);
    EXPECT_EQ(StrengthFromRaw(241), 60);
    EXPECT_EQ(StrengthFromRaw(255), 60);
}

}  // namespace
}  // namespace veldrin
