// Wave files on real files in a temporary folder: the header written, the headers read, and the
// recording take that keeps samples in a file without a name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "audio/RecordingTake.h"
#include "audio/WaveFile.h"
#include "unit/control/ProgramFixture.h"

namespace veldrin::test {
namespace {

namespace fs = std::filesystem;

// Little-endian bytes of v, lowest first. For example, le(1036, 4) gives 0x0C, 0x04, 0, 0.
std::string le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// An id, a 4-byte body length and the body. No pad byte is added, so callers add one after an odd
// body, as the "list first" case does.
std::string chunk(const std::string& id, const std::string& body) { return id + le(body.size(), 4) + body; }

// Tag, channels, rate, byte rate (rate × align), block align and bits. For example, 2 channels of
// 8 bits at 22050 Hz give align 2 and byte rate 44100.
std::string fmtBody(std::uint16_t tag, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2);
}

// The RIFF size counts the "WAVE" tag plus all chunks.
std::string riff(const std::string& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WaveFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(WaveFileTest, HeaderOfA16BitMonoRecording) {
    // 1036 = 4 ("WAVE") + 24 (fmt chunk) + 8 (data chunk header) + 1000 data bytes, and the header
    // itself is 44 bytes.
    const std::string header = WaveHeader(PcmFormat{44100, 1, 16, false}, 1000);
    const std::string expected =
        "RIFF" + le(1036, 4) + "WAVE" + "fmt " + le(16, 4) + fmtBody(1, 1, 44100, 16) + "data" + le(1000, 4);
    EXPECT_EQ(header, expected);
}

TEST_F(WaveFileTest, ReadsWhereTheSamplesLieInFilesOfEveryLayoutItTakes) {
    struct Case {
        const char* name;
        std::string bytes;
        PcmFormat format;
        std::uint64_t offset, length;
    };
    // Offsets: "list first" is 12 (RIFF) + 24 (fmt) + 8 (LIST header) + 7 (body) + 1 (pad) + 8
    // (data header) = 60. "extensible float" is 12 + 8 + a 40-byte fmt body + 8 = 68. In "cut
    // short", the 401 bytes after the header are reported as 400, whole 2-byte frames only.
    const std::string samples(400, '\x11');
    std::string extensible = fmtBody(0xFFFE, 2, 48000, 32) + le(22, 2) + le(32, 2) + le(3, 4) + le(3, 2) +
                             std::string(14, '\0');  // sub-format: float
    const std::vector<Case> cases{
        {"plain", WaveHeader({44100, 1, 16, false}, 400) + samples, {44100, 1, 16, false}, 44, 400},
        {"list first",
         riff(chunk("fmt ", fmtBody(1, 2, 22050, 8)) + chunk("LIST", "INFOabc") + std::string(1, '\0') +
              chunk("data", samples)),
         {22050, 2, 8, false},
         12 + 24 + 8 + 7 + 1 + 8,
         400},
        {"extensible float",
         riff(chunk("fmt ", extensible) + chunk("data", samples)),
         {48000, 2, 32, true},
         12 + 8 + 40 + 8,
         400},
        // A recording cut short: the data chunk claims more than the file holds.
        {"cut short",
         WaveHeader({44100, 1, 16, false}, 100000) + samples + "x",
         {44100, 1, 16, false},
         44,
         400},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto source = ReadWaveFile(write(c.name, c.bytes), error);
        ASSERT_TRUE(source) << c.name << ": " << error;
        EXPECT_EQ(source->format, c.format) << c.name;
        EXPECT_EQ(source->offset, c.offset) << c.name;
        EXPECT_EQ(source->length, c.length) << c.name;
    }
}

// Each refused file must come with a non-empty reason. A missing path and the bare "*.wav" label
// are refused too.
TEST_F(WaveFileTest, RefusesWhatItCannotPlayWithAReason) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"text", "just some text that is long enough"},
        {"24-bit", riff(chunk("fmt ", fmtBody(1, 1, 44100, 24)) + chunk("data", "abcdef"))},
        {"compressed", riff(chunk("fmt ", fmtBody(2, 1, 44100, 4)) + chunk("data", "abcdef"))},
        {"no samples", riff(chunk("fmt ", fmtBody(1, 1, 44100, 16)))},
        {"data first", riff(chunk("data", "abcd") + chunk("fmt ", fmtBody(1, 1, 44100, 16)))},
        {"no channels", riff(chunk("fmt ", fmtBody(1, 0, 44100, 16)) + chunk("data", "abcd"))},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(ReadWaveFile(write(name, bytes), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(ReadWaveFile(folder.path() / "missing.wav", error));
    EXPECT_FALSE(ReadWaveFile("*.wav", error));
}

// Opening a named pipe for reading would block until some writer opens it, so the reader must
// refuse it by its file type before that.
TEST_F(WaveFileTest, APipeIsRefusedWithoutWaitingForAWriter) {
    const fs::path pipe = folder.path() / "pipe.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(ReadWaveFile(pipe, error));
    EXPECT_EQ(error, "not a regular file");
}

// The open take shows nothing in the folder. 1024 bytes are saved once, then "cc" is appended and
// a second save holds all 1026 bytes.
TEST_F(WaveFileTest, TakeKeepsNoNamedFileAndSavesAWaveFileRepeatedly) {
    RecordingTake take;
    ASSERT_TRUE(take.open(folder.path(), {44100, 1, 16, false}));
    EXPECT_TRUE(fs::is_empty(folder.path()));  // nothing to see or to leave behind

    ASSERT_TRUE(take.append(std::string(1000, 'a')));
    ASSERT_TRUE(take.append(std::string(24, 'b')));
    const fs::path target = folder.path() / "take one.wav";
    ASSERT_TRUE(take.saveAs(target));
    EXPECT_EQ(readAll(target),
              WaveHeader({44100, 1, 16, false}, 1024) + std::string(1000, 'a') + std::string(24, 'b'));

    // Recording goes on after a save, and a second save holds everything.
    ASSERT_TRUE(take.append("cc"));
    ASSERT_TRUE(take.saveAs(target));
    std::string error;
    const auto source = ReadWaveFile(target, error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->length, 1026u);
}

// Saving into a missing folder returns a false FileResult with a reason and leaves no file behind.
TEST_F(WaveFileTest, FailedSaveSaysWhyAndWritesNothing) {
    RecordingTake take;
    ASSERT_TRUE(take.open(folder.path(), {44100, 1, 16, false}));
    ASSERT_TRUE(take.append("abcd"));
    const FileResult missing = take.saveAs(folder.path() / "no such folder" / "x.wav");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace veldrin::test
