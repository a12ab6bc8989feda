/*
 * Writes the 44-byte canonical wave header for a PcmFormat, and reads a wave file into a PcmSource
 * that points at its samples instead of loading them. ReadWaveFile checks the RIFF/WAVE header,
 * then walks the chunks with pread. It keeps the last fmt chunk it accepts and stops at the first
 * data chunk. Failures return an empty optional with the reason in `error`.
 */
#include "audio/WaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace veldrin {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian, lowest byte first: 0x12345678 over 4 bytes gives 78 56 34 12.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Builds the value from the highest byte down, so the bytes 78 56 34 12 read back as 0x12345678.
std::uint32_t GetLe(const unsigned char* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// A file descriptor closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Reads exactly `size` bytes at `offset`; false at the end of the file or on an error.
    bool readAt(std::uint64_t offset, unsigned char* into, std::size_t size) const {
        while (size > 0) {
            const ssize_t got = ::pread(fd_, into, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            // A result of 0 means the file ended before `size` bytes were read.
            if (got <= 0) return false;
            into += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

std::optional<PcmSource> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string WaveHeader(const PcmFormat& format, std::uint32_t dataBytes) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(format.bytesPerFrame());
    std::string header = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 more header bytes plus the data.
    PutLe(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLe(header, 16, 4);
    PutLe(header, format.floating ? FormatFloat : FormatPcm, 2);
    PutLe(header, static_cast<std::uint32_t>(format.channels), 2);
    PutLe(header, static_cast<std::uint32_t>(format.sampleRate), 4);
    // This is the byte rate: 44100 Hz mono 16-bit gives 44100 × 2 = 88200.
    PutLe(header, static_cast<std::uint32_t>(format.sampleRate) * blockAlign, 4);
    PutLe(header, blockAlign, 2);
    PutLe(header, static_cast<std::uint32_t>(format.bitsPerSample), 2);
    header += "data";
    PutLe(header, dataBytes, 4);
    return header;
}

std::optional<PcmSource> ReadWaveFile(const std::filesystem::path& path, std::string& error) {
    OpenFile file(path);
    if (file.fd() < 0) return Fail(error, std::string("cannot open the file: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail(error, "not a regular file");
    const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);

    std::array<unsigned char, 12> riff{};
    if (!file.readAt(0, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a wave file");

    std::optional<PcmFormat> format;
    std::uint64_t at = 12;
    // The walk stops when fewer than 8 bytes remain for a chunk header.
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> chunk{};
        if (!file.readAt(at, chunk.data(), chunk.size())) break;
        const std::uint64_t size = GetLe(chunk.data() + 4, 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 40> fmt{};
            // A chunk shorter than the 16 basic bytes is refused. At most 40 bytes are read, which
            // is enough for the extensible layout's format GUID.
            if (size < 16 ||
                !file.readAt(body, fmt.data(), static_cast<std::size_t>(std::min<std::uint64_t>(size, 40))))
                return Fail(error, "the wave format is damaged");
            std::uint16_t tag = static_cast<std::uint16_t>(GetLe(fmt.data(), 2));
            PcmFormat f;
            f.channels = static_cast<int>(GetLe(fmt.data() + 2, 2));
            f.sampleRate = static_cast<int>(GetLe(fmt.data() + 4, 4));
            f.bitsPerSample = static_cast<int>(GetLe(fmt.data() + 14, 2));
            // The extensible layout names the real format in the first two bytes of its GUID.
            if (tag == FormatExtensible && size >= 40)
                tag = static_cast<std::uint16_t>(GetLe(fmt.data() + 24, 2));
            f.floating = tag == FormatFloat;
            const bool integer =
                tag == FormatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 32);
            const bool floating = f.floating && f.bitsPerSample == 32;
            if (!integer && !floating)
                return Fail(error,
                            "this wave format cannot be played (only 8, 16 or 32-bit PCM and 32-bit float)");
            // These bounds also keep bytesPerFrame above zero for the whole-frame trim below.
            if (f.channels < 1 || f.channels > 8 || f.sampleRate < 1000 || f.sampleRate > 384000)
                return Fail(error, "the wave format is damaged");
            format = f;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!format) return Fail(error, "the wave file has no format before its samples");
            PcmSource source;
            source.file = path;
            source.offset = body;
            // The length is clamped to what the file really holds, so a truncated file plays what
            // it has. A body starting past the end gives length 0.
            source.length = std::min(size, fileSize - std::min(body, fileSize));
            // Whole frames only.
            source.length -= source.length % static_cast<std::uint64_t>(format->bytesPerFrame());
            source.format = *format;
            return source;
        }
        // For example, a 17-byte chunk at offset 36 puts the next chunk at 36 + 8 + 17 + 1 = 62.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return Fail(error, "the wave file holds no samples");
}

}  // namespace veldrin
