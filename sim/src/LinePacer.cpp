/*
 * Paces the radio's outgoing bytes. push appends to the queue and starts an idle line; dueCount
 * tells how many bytes have had their time by now. The caller then reports with sent how many it
 * actually wrote, and that moves nextDue_ forward by that many byte times.
 */
#include "LinePacer.h"

#include <algorithm>

namespace veldrin::sim {

LinePacer::Clock::duration LinePacer::byteTime() const {
    if (baud_ == 0) return Clock::duration::zero();
    // Ten bits per byte: at 9600 baud this is 10'000'000'000 / 9600 = 1'041'666 ns, about 1.04 ms.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000LL / baud_));
}

void LinePacer::push(const Bytes& bytes, Clock::time_point now) {
    if (bytes.empty()) return;
    // max keeps a queue that has just drained from starting before the last byte's time is over.
    if (queue_.empty()) nextDue_ = std::max(nextDue_, now);  // an idle line starts right away
    queue_.insert(queue_.end(), bytes.begin(), bytes.end());
}

std::size_t LinePacer::dueCount(Clock::time_point now) const {
    if (queue_.empty() || now < nextDue_) return 0;
    const auto step = byteTime();
    if (step == Clock::duration::zero()) return queue_.size();
    // The first byte is due at nextDue_, then one more per step. At 2.5 byte times later, 3 bytes
    // are due.
    const auto count = static_cast<std::size_t>((now - nextDue_) / step) + 1;
    return std::min(count, queue_.size());
}

void LinePacer::sent(std::size_t count) {
    count = std::min(count, queue_.size());
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    nextDue_ += byteTime() * static_cast<int>(count);
}

void LinePacer::trim(std::size_t limit) {
    // Keeps the newest `limit` bytes by dropping from the front; nextDue_ is left as it is.
    if (queue_.size() > limit)
        queue_.erase(queue_.begin(), queue_.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace veldrin::sim
