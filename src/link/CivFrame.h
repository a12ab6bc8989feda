#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldrin {

using Bytes = std::vector<std::uint8_t>;

// The bytes of the CI-V protocol that are not data.
namespace civ {
inline constexpr std::uint8_t Preamble = 0xFE;  // two of them open every frame
inline constexpr std::uint8_t End = 0xFD;       // closes a frame
inline constexpr std::uint8_t Jam = 0xFC;       // sent by a station that heard a collision
inline constexpr std::uint8_t Ok = 0xFB;        // the radio took a command
inline constexpr std::uint8_t Ng = 0xFA;        // the radio refused a command
inline constexpr std::uint8_t ControllerAddress = 0x00;
// No CI-V frame this program meets is longer: the longest is a memory record of some 40 bytes.
inline constexpr std::size_t MaxFrameLength = 96;
}  // namespace civ

// One frame on the line: FE FE <to> <from> <body> FD, the body being command, sub-command and data.
struct CivFrame {
    std::uint8_t to = 0;
    std::uint8_t from = 0;
    Bytes body;

    Bytes encode() const;
    bool operator==(const CivFrame&) const = default;
    // The radio's short answers: FB (taken) and FA (refused).
    bool isOk() const { return body.size() == 1 && body[0] == civ::Ok; }
    bool isNg() const { return body.size() == 1 && body[0] == civ::Ng; }
};

// Cuts the bytes of the line into frames. A frame is FE FE (more FE may follow) to FD. Bytes
// outside a frame are noise; so is a frame broken off by the jam code FC, by a new preamble, or by
// growing longer than any CI-V frame. Noise is counted and dropped: what comes after it is read
// afresh.
class FrameAssembler {
public:
    // Takes one byte of the line; gives the frame it completed, if it did.
    std::optional<CivFrame> feed(std::uint8_t byte);
    // A preamble has been seen and its FD not yet: a station is in the middle of a frame.
    bool midFrame() const { return state_ != State::Idle; }
    // Bytes dropped as noise since the assembler was made.
    std::size_t noise() const { return noise_; }
    // Drops an unfinished frame (counted as noise) and starts afresh.
    void reset();

private:
    enum class State { Idle, OnePreamble, Preambles, Body };
    void drop(std::size_t count);

    State state_ = State::Idle;
    Bytes pending_;  // to, from and body of the frame being read
    std::size_t noise_ = 0;
};

// Upper-case hex, two characters a byte: {0x14, 0x01} gives "1401".
std::string ToHex(const Bytes& bytes);
// The bytes of a hex text; nothing when it has an odd length or a character that is not hex.
std::optional<Bytes> FromHex(const std::string& hex);

}  // namespace veldrin
