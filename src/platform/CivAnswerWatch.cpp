#include "platform/CivAnswerWatch.h"

namespace veldrin {

namespace {

constexpr std::uint8_t kPreamble = 0xFE;
constexpr std::uint8_t kEnd = 0xFD;
constexpr std::uint8_t kController = 0x00;
constexpr std::uint8_t kOk = 0xFB;
constexpr std::uint8_t kRefused = 0xFA;

std::uint8_t At(const std::string& bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

}  // namespace

CivAnswerWatch::CivAnswerWatch(std::vector<std::uint8_t> written) : written_(std::move(written)) {
    // FE FE to from cmd ... FD: the radio answers from `to` with the same command number.
    knowFrame_ = written_.size() >= 6 && written_[0] == kPreamble && written_[1] == kPreamble;
    if (knowFrame_) {
        radio_ = written_[2];
        command_ = written_[4];
    }
}

std::size_t CivAnswerWatch::echoLength(const std::string& received) const {
    std::size_t n = 0;
    while (n < received.size() && n < written_.size() && At(received, n) == written_[n]) ++n;
    return n;
}

bool CivAnswerWatch::beyondEcho(const std::string& received) const {
    return received.size() > echoLength(received);
}

bool CivAnswerWatch::answerComplete(const std::string& received) const {
    // Skip a whole echo, so even a radio at address 00 cannot take it for its answer.
    std::size_t i = echoLength(received) == written_.size() ? written_.size() : 0;
    while (i < received.size()) {
        if (At(received, i) != kPreamble) {
            ++i;
            continue;
        }
        std::size_t head = i;
        while (head < received.size() && At(received, head) == kPreamble) ++head;
        if (head - i < 2) {  // a lone FE is no preamble
            i = head;
            continue;
        }
        std::size_t end = head;
        while (end < received.size() && At(received, end) != kEnd) ++end;
        if (end == received.size()) return false;  // the last frame is still arriving
        // to, from, command: at least three bytes before FD.
        if (end - head >= 3) {
            const std::uint8_t to = At(received, head);
            const std::uint8_t from = At(received, head + 1);
            const std::uint8_t command = At(received, head + 2);
            if (!knowFrame_) {
                if (to == kController) return true;
            } else if (to == kController && from == radio_ &&
                       (command == command_ || command == kOk || command == kRefused)) {
                return true;
            }
        }
        i = end + 1;
    }
    return false;
}

}  // namespace veldrin
