#pragma once

#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace veldrin::test {

// Received characters from spaced hex, "FE FE 00 70 03 FD", one char per byte.
inline std::string Chars(const std::string& spacedHex) {
    std::string chars;
    std::istringstream in(spacedHex);
    std::string piece;
    while (in >> piece) chars += static_cast<char>(std::stoi(piece, nullptr, 16));
    return chars;
}

// A serial port that records what is written and answers reads from a script.
class FakeSerialPort : public SerialPort {
public:
    // What one read does: return `chars`, or throw.
    struct Read {
        std::string chars;
        enum { Return, Unusable, OtherError } outcome = Return;
    };

    std::vector<std::vector<std::uint8_t>> writes;
    std::deque<Read> reads;            // an empty script reads nothing
    std::vector<std::string> lineLog;  // "open <name>", "close", "rts 1", "dtr 0"...
    std::vector<std::size_t> readLimits;
    bool openSucceeds = true;
    bool opened = false;
    bool writeUnusable = false;
    std::string failureReason = "no such device";

    // Queues a read that returns these bytes, given as spaced hex.
    void answer(const std::string& spacedHex) { reads.push_back({Chars(spacedHex)}); }
    // Queues a read that returns these bytes, given as hex text without spaces ("FEFE0070FBFD").
    void answerHex(const std::string& hex) {
        std::string chars;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            chars += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        reads.push_back({chars});
    }
    // The command text of each frame written ("03", "050050191400"), in order.
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& bytes : writes) {
            std::string hex;
            static const char* digits = "0123456789ABCDEF";
            for (std::uint8_t b : bytes) {
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            // FE FE <radio> 00 <command...> FD
            out.push_back(hex.size() >= 10 ? hex.substr(8, hex.size() - 10) : hex);
        }
        return out;
    }
    void fail(bool unusable) { reads.push_back({{}, unusable ? Read::Unusable : Read::OtherError}); }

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
    }
    std::string read(std::size_t maxChars) override {
        readLimits.push_back(maxChars);
        if (reads.empty()) return {};
        Read next = reads.front();
        reads.pop_front();
        if (next.outcome == Read::Unusable) throw PortUnusableError("device vanished");
        if (next.outcome == Read::OtherError) throw std::runtime_error("framing error");
        return next.chars;
    }
    void setRts(bool high) override { lineLog.push_back(std::string("rts ") + (high ? "1" : "0")); }
    void setDtr(bool high) override { lineLog.push_back(std::string("dtr ") + (high ? "1" : "0")); }
    std::vector<std::string> availablePorts() const override { return {}; }
};

}  // namespace veldrin::test
