/*
 * Writes timestamped hex lines for frames and lines starting with "# " for notes to an optional
 * file. One mutex guards every write so lines from several threads stay whole. Without a file,
 * every call returns at once.
 */
#include "FrameLog.h"

#include <cstdio>
#include <stdexcept>

namespace veldrin::sim {

FrameLog::FrameLog(const std::string& path) {
    // An empty path leaves out_ closed, and note and write both check for that.
    if (path.empty()) return;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot create the log file " + path);
}

void FrameLog::note(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    out_ << "# " << text << std::endl;
}

void FrameLog::write(const char* direction, const Bytes& frame) {
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    // Uses the steady clock, so a change of the wall clock does not disturb the stamps. "%8.3f"
    // pads them to eight characters.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.3f", seconds);
    out_ << stamp << ' ' << direction << ' ' << toSpacedHex(frame)
         << std::endl;  // flushed: tests read it live
}

}  // namespace veldrin::sim
