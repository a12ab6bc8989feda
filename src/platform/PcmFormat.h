#pragma once

namespace veldrin {

// The layout of uncompressed audio samples: what a wave file holds and a sound device takes.
struct PcmFormat {
    int sampleRate = 44100;  // frames per second
    int channels = 1;
    int bitsPerSample = 16;  // 8 (unsigned), 16 or 32 (signed integers), or 32 with `floating`
    bool floating = false;   // 32-bit IEEE floating-point samples

    int bytesPerFrame() const { return channels * (bitsPerSample / 8); }
    bool operator==(const PcmFormat&) const = default;
};

}  // namespace veldrin
