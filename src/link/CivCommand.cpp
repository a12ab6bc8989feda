/*
 * Extends a command with data bytes and matches radio frames to it. FA answers anything, a set
 * needs FB, and a read needs a frame body that begins with its whole body.
 */
#include "link/CivCommand.h"

#include <algorithm>

namespace veldrin {

CivCommand CivCommand::with(const Bytes& data, Kind kind) const {
    Bytes body = body_;
    body.insert(body.end(), data.begin(), data.end());
    return CivCommand(std::move(body), kind);
}

bool CivCommand::answeredBy(const CivFrame& frame) const {
    if (frame.isNg()) return true;
    if (kind_ == Kind::Set) return frame.isOk();
    return !body_.empty() && frame.body.size() >= body_.size() &&
           std::equal(body_.begin(), body_.end(), frame.body.begin());
}

}  // namespace veldrin
