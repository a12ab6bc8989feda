#pragma once

#include <string>

#include "link/CivFrame.h"

namespace veldrin {

// One command to the radio: its body (command, sub-command, data) and how the radio answers it.
// Framing it for the line is CivFrame's job, in one place.
class CivCommand {
public:
    enum class Kind {
        Read,  // answered by a frame that repeats the whole body (the question) before its data
        Set,   // answered by FB
    };

    CivCommand() = default;
    static CivCommand Read(Bytes body) { return CivCommand(std::move(body), Kind::Read); }
    static CivCommand Set(Bytes body) { return CivCommand(std::move(body), Kind::Set); }

    const Bytes& body() const { return body_; }
    Kind kind() const { return kind_; }
    bool empty() const { return body_.empty(); }
    // The body as hex text ("1401"), for the operator's display and the logs.
    std::string hex() const { return ToHex(body_); }

    // The same command with more data bytes: a level's query and the digits that set it.
    CivCommand with(const Bytes& data, Kind kind) const;

    // Whether `frame` (a frame from the radio to the controller) answers this command: a read by
    // a frame that starts with the whole question (the same command and sub-command, for a memory
    // read the same bank and channel); a set by FB. FA, the refusal, answers either.
    bool answeredBy(const CivFrame& frame) const;

    bool operator==(const CivCommand&) const = default;

private:
    CivCommand(Bytes body, Kind kind) : body_(std::move(body)), kind_(kind) {}

    Bytes body_;
    Kind kind_ = Kind::Read;
};

}  // namespace veldrin
