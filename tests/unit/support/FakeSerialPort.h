#pragma once

#include <chrono>
#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/CivCommand.h"
#include "link/CivFrame.h"
#include "link/Link.h"
#include "platform/SerialPort.h"

namespace veldrin::test {

// Bytes from spaced hex, "FE FE 00 70 03 FD".
inline Bytes SpacedBytes(const std::string& spacedHex) {
    Bytes bytes;
    std::istringstream in(spacedHex);
    std::string piece;
    while (in >> piece) bytes.push_back(static_cast<std::uint8_t>(std::stoi(piece, nullptr, 16)));
    return bytes;
}

// A query given as hex text ("1403"), as tests write the radio's questions.
inline CivCommand Query(const std::string& hex) { return CivCommand::Read(FromHex(hex).value()); }

// A serial port with a time of its own that records what is written and answers each write from
// a script: the bytes that come back after it, each piece at its moment. Reads that find nothing
// move the port's time on by their wait, so deadlines pass without real waiting.
class FakeSerialPort : public SerialPort {
public:
    using Micros = std::chrono::microseconds;
    struct Piece {
        Micros after{0};  // after the write
        Bytes bytes;
    };
    // What comes back after one write; or a read that throws.
    struct Response {
        std::vector<Piece> pieces;
        enum { Return, Unusable, OtherError } outcome = Return;
    };

    std::vector<Bytes> writes;
    std::vector<std::chrono::steady_clock::time_point> writeTimes;  // the port's time of each write
    std::deque<Response> responses;    // one per write; a write beyond them hears nothing
    std::vector<std::string> lineLog;  // "open <name>", "close", "rts 1", "dtr 0"...
    bool openSucceeds = true;
    bool opened = false;
    bool writeUnusable = false;
    std::string failureReason = "no such device";

    // The response to the next write without a response yet: these bytes at once (spaced hex).
    void answer(const std::string& spacedHex) {
        responses.push_back({{{Micros{0}, SpacedBytes(spacedHex)}}});
    }
    // The same, given as hex text without spaces ("FEFE0070FBFD").
    void answerHex(const std::string& hex) { responses.push_back({{{Micros{0}, FromHex(hex).value()}}}); }
    // The response to the next write, piece by piece.
    void answerInPieces(std::vector<Piece> pieces) { responses.push_back({std::move(pieces)}); }
    // The read after the next write throws: the port gone, or another failure.
    void fail(bool unusable) {
        responses.push_back({{}, unusable ? Response::Unusable : Response::OtherError});
    }
    // Bytes that are on their way now, whatever is written: `after` from the port's present time.
    void arrive(const std::string& spacedHex, Micros after = Micros{0}) {
        scheduled_.push_back({now_ + after, SpacedBytes(spacedHex)});
    }

    // The command body of each frame written as hex ("03", "050050191400"), in order.
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const Bytes& bytes : writes) {
            // FE FE <radio> 00 <command...> FD
            out.push_back(bytes.size() >= 6 ? ToHex(Bytes(bytes.begin() + 4, bytes.end() - 1))
                                            : ToHex(bytes));
        }
        return out;
    }

    bool open(const std::string& portName) override {
        lineLog.push_back("open " + portName);
        opened = openSucceeds;
        return openSucceeds;
    }
    void close() override {
        lineLog.push_back("close");
        opened = false;
    }
    bool isOpen() const override { return opened; }
    std::string openError() const override { return failureReason; }
    void write(const std::vector<std::uint8_t>& bytes) override {
        if (writeUnusable) throw PortUnusableError("gone");
        writes.push_back(bytes);
        writeTimes.push_back(now_);
        if (responses.empty()) return;
        Response next = responses.front();
        responses.pop_front();
        if (next.outcome != Response::Return) {
            failNext_ = next.outcome;
            return;
        }
        for (Piece& piece : next.pieces) scheduled_.push_back({now_ + piece.after, std::move(piece.bytes)});
    }
    std::vector<std::uint8_t> read(std::chrono::microseconds wait) override {
        if (failNext_ != Response::Return) {
            const auto outcome = failNext_;
            failNext_ = Response::Return;
            if (outcome == Response::Unusable) throw PortUnusableError("device vanished");
            throw std::runtime_error("framing error");
        }
        auto due = [&](std::chrono::steady_clock::time_point until) {
            Bytes out;
            for (auto it = scheduled_.begin(); it != scheduled_.end();) {
                if (it->at <= until) {
                    out.insert(out.end(), it->bytes.begin(), it->bytes.end());
                    it = scheduled_.erase(it);
                } else {
                    ++it;
                }
            }
            return out;
        };
        Bytes ready = due(now_);
        if (!ready.empty()) return ready;
        // Nothing yet: wait for the first piece that comes within the wait, or the whole wait.
        auto until = now_ + wait;
        for (const auto& s : scheduled_) until = std::min(until, std::max(s.at, now_));
        now_ = until;
        return due(now_);
    }
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void setRts(bool high) override { lineLog.push_back(std::string("rts ") + (high ? "1" : "0")); }
    void setDtr(bool high) override { lineLog.push_back(std::string("dtr ") + (high ? "1" : "0")); }
    std::vector<std::string> availablePorts() const override { return {}; }

    // Lets the port's time pass, as between transactions.
    void pass(Micros time) { now_ += time; }

private:
    struct Scheduled {
        std::chrono::steady_clock::time_point at;
        Bytes bytes;
    };
    std::vector<Scheduled> scheduled_;
    decltype(Response::outcome) failNext_ = Response::Return;
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

// Feeds the frames of `hex` (frames back to back, as the line carries them) to `listener` and
// returns what is left of an unfinished frame at the end.
inline std::string DispatchHex(FrameListener& listener, const std::string& hex) {
    const Bytes bytes = FromHex(hex).value();
    FrameAssembler assembler;
    std::size_t consumed = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (auto frame = assembler.feed(bytes[i])) {
            listener.frameHeard(*frame);
            consumed = i + 1;
        } else if (!assembler.midFrame()) {
            consumed = i + 1;
        }
    }
    return ToHex(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(consumed), bytes.end()));
}

}  // namespace veldrin::test
