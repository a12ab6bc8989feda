#pragma once

#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/PcmFormat.h"

namespace veldrin::soundtest {

// The sound server the tests play into and record from. ./test.sh starts one of its own (a
// null output "VeldrinTestOutput" and an input "VeldrinTestInput" that hears it) and says it
// must be there; outside test.sh the tests run when a server can be reached and are skipped
// otherwise.
struct SoundServer {
    bool reachable = false;
    bool required = false;  // set by test.sh: a missing server is then a failure
    std::string why;        // why it cannot be reached
};
SoundServer FindSoundServer();

inline constexpr const char* TestOutputName = "VeldrinTestOutput";
inline constexpr const char* TestInputName = "VeldrinTestInput";
inline constexpr const char* TestSinkName = "veldrin_out";

// Runs pactl with these arguments and returns its output; empty with `ok` false on failure.
std::string Pactl(const QStringList& arguments, bool* ok = nullptr);

// 16-bit mono samples of a sine of `hz` at `amplitude` (0..1 of full scale).
std::vector<std::int16_t> Tone(double hz, double amplitude, double seconds, int rate = 44100);
// Writes samples as a 16-bit mono wave file.
void WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int rate = 44100);
// The samples of a 16-bit mono wave file.
std::vector<std::int16_t> ReadWaveSamples(const std::filesystem::path& path, PcmFormat* format = nullptr);

// What a recording says about a tone in it.
struct ToneFound {
    double rms = 0;      // over the blocks where the tone sounds, edges left out
    double hz = 0;       // from the zero crossings there
    double seconds = 0;  // how long the tone sounds
};
ToneFound MeasureTone(const std::vector<std::int16_t>& samples, int rate, double expectedRms);

// Runs the event loop for `ms` milliseconds, or until `done` holds.
bool RunEventsUntil(const std::function<bool()>& done, int ms);

}  // namespace veldrin::soundtest
