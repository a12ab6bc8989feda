#pragma once

#include <cstdio>
#include <string>

// Raw memory records assembled field by field, so a test shows which field it sets.
namespace veldrin::test {

// One side (A or B) of an IC-7000 or IC-746PRO record. Tones and DTCS are the full 6-character
// fields ("000885", polarity byte + "0" + code).
struct RecordSide {
    std::string freq = "0000504501";  // 145.5 MHz
    std::string modeFilter = "0503";  // FM, filter 3
    std::string dupTone = "00";       // duplex digit, tone type digit
    std::string reptr = "000885";
    std::string tsql = "000885";
    std::string dtcs = "000023";
};

// The side as RowToRecord writes B: A's frequency, mode and filter kept, the rest fixed.
inline RecordSide FixedBSide(const RecordSide& a, bool keepDupTone) {
    RecordSide b;
    b.freq = a.freq;
    b.modeFilter = a.modeFilter;
    b.dupTone = keepDupTone ? a.dupTone : "00";
    return b;
}

// Nine (or ten) characters as name bytes in hex, filled with blanks.
inline std::string NameHex(std::string name, std::size_t length = 9) {
    name.resize(length, ' ');
    std::string hex;
    char byte[3];
    for (const char c : name) {
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
        hex += byte;
    }
    return hex;
}

inline std::string Ic7000Record(const std::string& address, const std::string& flags, const RecordSide& a,
                                const RecordSide& b, const std::string& name) {
    const auto side = [](const RecordSide& s) {
        return s.freq + s.modeFilter + s.dupTone + s.reptr + s.tsql + s.dtcs;
    };
    return address + ";" + flags + side(a) + side(b) + NameHex(name);
}

// `unusedA`, `unusedB`: the byte the list does not use after each filter.
inline std::string Ic746ProRecord(const std::string& address, const std::string& flags, const RecordSide& a,
                                  const RecordSide& b, const std::string& name,
                                  const std::string& unusedA = "00", const std::string& unusedB = "00") {
    return address + ";" + flags + a.freq + a.modeFilter + unusedA + a.dupTone + a.reptr + a.tsql + a.dtcs +
           b.freq + b.modeFilter + unusedB + b.dupTone + b.reptr + b.tsql + b.dtcs + NameHex(name);
}

// `name` holds up to ten characters; `frameEnd` adds the "FD" of a record read from the radio.
inline std::string Ic756ProIIIRecord(const std::string& address, const std::string& flags,
                                     const RecordSide& a, const std::string& name, bool frameEnd = false) {
    return address + ";" + flags + a.freq + a.modeFilter + a.dupTone + a.reptr + a.tsql + NameHex(name, 10) +
           (frameEnd ? "FD" : "");
}

}  // namespace veldrin::test
