#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veldrin {

// Judges the bytes received after one frame was written, so the serial read can stop the
// moment the radio's answer is complete instead of waiting out a timeout.
// On a CI-V bus the controller first hears the echo of its own frame (FE FE addr 00 ...),
// then the radio's answer addressed to it (FE FE 00 addr cmd ... FD). Interfaces without
// echo deliver the answer alone.
class CivAnswerWatch {
public:
    // `written`: the frame just written (empty when unknown: then any frame to the controller counts).
    explicit CivAnswerWatch(std::vector<std::uint8_t> written = {});

    // How many leading bytes of `received` are the echo of the written frame.
    std::size_t echoLength(const std::string& received) const;

    // True once `received` holds bytes that are not part of the echo (the answer has begun).
    bool beyondEcho(const std::string& received) const;

    // True once `received` holds a complete answer from the radio to the controller: a frame
    // FE FE 00 <radio> with the command number just sent, or FB (OK) / FA (refused).
    // Unsolicited transceive reports (frequency 00, mode 01) do not answer other commands.
    bool answerComplete(const std::string& received) const;

private:
    std::vector<std::uint8_t> written_;
    bool knowFrame_ = false;
    std::uint8_t radio_ = 0;
    std::uint8_t command_ = 0;
};

}  // namespace veldrin
