#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/SoundOutput.h"

namespace veldrin {

// The most sample bytes a wave file can hold: its sizes are 32-bit numbers.
inline constexpr std::uint64_t MaxWaveDataBytes = 0xFFFFFFFFull - 36;

// The 44-byte header of a plain PCM wave file ("RIFF", "WAVE", "fmt ", "data") for `dataBytes`
// bytes of samples in `format`.
std::string WaveHeader(const PcmFormat& format, std::uint32_t dataBytes);

// Reads where the samples of a wave file lie and how they are laid out. Takes integer PCM of 8,
// 16 or 32 bits and 32-bit floating point, plain or in the extensible layout; chunks it does
// not know are stepped over. A data chunk longer than the file (a recording cut short) is
// taken as far as the file goes. Only regular files are opened, so a pipe or device chosen by
// mistake cannot block the program. Nothing, with the reason in `error`, for anything else.
std::optional<PcmSource> ReadWaveFile(const std::filesystem::path& path, std::string& error);

}  // namespace veldrin
