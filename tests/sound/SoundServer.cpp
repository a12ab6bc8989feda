/*
 * Support for the sound device tests. FindSoundServer uses environment variables and a "pactl
 * info" call to decide whether the server is there. Pactl runs the command-line tool under a time
 * limit. Tone, WriteWave and ReadWaveSamples make 16-bit mono wave files and read them back.
 * MeasureTone finds a tone's length, level and pitch in samples, and RunEventsUntil processes Qt
 * events while waiting for a condition.
 */
#include "SoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "audio/WaveFile.h"

namespace veldrin::soundtest {

namespace fs = std::filesystem;

SoundServer FindSoundServer() {
    SoundServer server;
    const char* required = std::getenv("VELDRIN_SOUND_SERVER");
    // Only the exact value "required" turns a missing server into a failure instead of a skip.
    server.required = required && std::string(required) == "required";
    const char* named = std::getenv("PULSE_SERVER");
    if (named && *named) {
        const std::string text(named);
        // A "unix:" address is checked for its socket file. Any other form leaves the path empty
        // and is left to the pactl probe.
        const std::string path = text.rfind("unix:", 0) == 0 ? text.substr(5) : std::string();
        if (!path.empty() && !fs::exists(path)) {
            server.why = "PULSE_SERVER names " + text + ", which is not there";
            return server;
        }
    } else {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Without PULSE_SERVER, the per-user socket under XDG_RUNTIME_DIR must exist.
        if (!runtime || !fs::exists(fs::path(runtime) / "pulse" / "native")) {
            server.why = "no sound server: run the tests through ./test.sh, which starts one";
            return server;
        }
    }
    bool ok = false;
    // A socket file alone is not enough; the server must also answer.
    Pactl({"info"}, &ok);
    if (!ok) {
        server.why = "the sound server does not answer pactl";
        return server;
    }
    server.reachable = true;
    return server;
}

std::string Pactl(const QStringList& arguments, bool* ok) {
    QProcess pactl;
    pactl.start("pactl", arguments);
    // Waits up to 10 s and kills a process still running after that. A timeout, crash or nonzero
    // exit all count as failure and return empty output.
    const bool done = pactl.waitForFinished(10000);
    const bool success = done && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    if (ok) *ok = success;
    if (!done) pactl.kill();
    return success ? pactl.readAllStandardOutput().trimmed().toStdString() : std::string();
}

std::vector<std::int16_t> Tone(double hz, double amplitude, double seconds, int rate) {
    // The sample count truncates: 1.5 s at 44100 gives 66150 samples. Each sample is amplitude ×
    // 32767 × sin(2π·hz·i/rate), rounded; at 1000 Hz one cycle spans 44.1 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    return samples;
}

void WriteWave(const fs::path& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    // The header announces two data bytes per sample, since the samples are 16-bit mono.
    out << WaveHeader({rate, 1, 16, false}, static_cast<std::uint32_t>(samples.size() * 2));
    for (std::int16_t s : samples) {
        // Written low byte first. Going through uint16_t makes the shift and mask act on the plain
        // bit pattern of negative samples.
        const auto u = static_cast<std::uint16_t>(s);
        out.put(static_cast<char>(u & 0xFF));
        out.put(static_cast<char>(u >> 8));
    }
}

std::vector<std::int16_t> ReadWaveSamples(const fs::path& path, PcmFormat* format) {
    std::string error;
    // ReadWaveFile locates the data (offset and length in bytes), and then length / 2 samples are
    // read from that offset.
    const auto source = ReadWaveFile(path, error);
    if (!source) throw std::runtime_error("not a wave file: " + error);
    if (format) *format = source->format;
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(source->offset));
    std::vector<std::int16_t> samples(source->length / 2);
    for (std::int16_t& s : samples) {
        // Zeroed first, so a sample past the end of the file reads as 0.
        unsigned char bytes[2] = {0, 0};
        in.read(reinterpret_cast<char*>(bytes), 2);
        s = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    }
    return samples;
}

ToneFound MeasureTone(const std::vector<std::int16_t>& samples, int rate, double expectedRms) {
    // 50 ms blocks; the tone is where a block holds more than a tenth of the expected level.
    const std::size_t block = static_cast<std::size_t>(rate / 20);
    std::vector<std::size_t> sounding;
    for (std::size_t start = 0; start + block <= samples.size(); start += block) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += double(samples[i]) * samples[i];
        if (std::sqrt(sum / block) > expectedRms / 10) sounding.push_back(start);
    }
    ToneFound found;
    // The length is the number of sounding blocks times 50 ms, for example 30 blocks give 1.5 s.
    found.seconds = double(sounding.size() * block) / rate;
    // With fewer than three sounding blocks there is no inner block to measure, so rms and hz stay
    // 0.
    if (sounding.size() < 3) return found;
    // The first and last sounding blocks may hold the tone's start and end only in part.
    double sum = 0;
    std::size_t count = 0, crossings = 0;
    for (std::size_t k = 1; k + 1 < sounding.size(); ++k) {
        for (std::size_t i = sounding[k]; i < sounding[k] + block; ++i) {
            sum += double(samples[i]) * samples[i];
            ++count;
            // Sign changes are counted only inside a block, never across block boundaries. Each
            // cycle crosses twice, so hz = crossings / 2 / seconds measured; a 1000 Hz tone gives
            // about 2000 crossings per second.
            if (i > sounding[k] && (samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
        }
    }
    found.rms = std::sqrt(sum / count);
    found.hz = crossings / 2.0 / (double(count) / rate);
    return found;
}

bool RunEventsUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // An empty done never holds, so the call just processes events for ms milliseconds and returns
    // false.
    while (!(done && done())) {
        // done is asked once more at the deadline, so a condition met during the last pass still
        // returns true.
        if (clock.elapsed() >= ms) return done && done();
        // Events are processed for at most 10 ms, then the loop sleeps 5 ms before asking done
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace veldrin::soundtest
