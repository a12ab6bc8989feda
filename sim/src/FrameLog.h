#pragma once

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>

#include "Bytes.h"

namespace veldrin::sim {

// A hex log of the bus as the radio sees it: "  12.345 RX FE FE 70 00 03 FD" for a frame
// received, TX for a frame sent, with seconds since the log was opened.
class FrameLog {
public:
    // An empty path logs nothing. Throws std::runtime_error when the file cannot be created.
    explicit FrameLog(const std::string& path = {});

    void received(const Bytes& frame) { write("RX", frame); }
    void sent(const Bytes& frame) { write("TX", frame); }
    void note(const std::string& text);

private:
    void write(const char* direction, const Bytes& frame);

    std::mutex mutex_;
    std::ofstream out_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace veldrin::sim
