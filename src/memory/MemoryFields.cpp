/*
 * Converts between the fixed-width fields of a raw memory record and the cell texts the list
 * shows. Decoders read fields through RecordField, which turns a slice beyond a short record into
 * empty text, and normalise digits through LeadingNumberText. Encoders turn cells back into fields
 * and copy a text outside their table unchanged. The two DTCS conversions share one polarity
 * table, and the mode conversions share kModeNames.
 */
#include "memory/MemoryFields.h"

#include <array>
#include <cstdio>

namespace veldrin {

namespace {

// The index is the mode byte's second digit: "05" selects kModeNames[5], "FM"; ModeField finds the
// index again by searching.
constexpr std::array<const char*, 9> kModeNames{"LSB", "USB", "AM",   "CW",    "RTTY",
                                                "FM",  "WFM", "CW-R", "RTTY-R"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A text already at or beyond `width` comes back unchanged; it is never cut.
std::string leftPadded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The polarity letters of a DTCS polarity text and back.
constexpr std::array<std::pair<const char*, const char*>, 4> kPolarities{{
    {"000", "NN"},
    {"010", "NR"},
    {"100", "RN"},
    {"110", "RR"},
}};

}  // namespace

std::string RecordField(const std::string& record, std::size_t position, std::size_t width) {
    if (position == 0 || position > record.size()) return {};
    // substr stops at the record's end, so "ABC" at position 3 with width 2 gives "C".
    return record.substr(position - 1, width);
}

std::string LeadingNumberText(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::size_t start = 0;
    while (start < end && text[start] == '0') ++start;
    return start == end ? "0" : text.substr(start, end - start);
}

MemMode DecodeMemMode(const std::string& code) {
    const std::string modeByte = RecordField(code, 1, 2);
    const std::string filterByte = RecordField(code, 3, 2);
    MemMode result;
    // The filter slice has at most two characters, so stoi always gets a number from "0" to "99".
    result.filter = std::stoi(LeadingNumberText(filterByte));
    const bool knownMode =
        modeByte.size() == 2 && modeByte[0] == '0' && modeByte[1] >= '0' && modeByte[1] <= '8';
    const bool knownFilter = filterByte == "01" || filterByte == "02" || filterByte == "03";
    if (knownMode && knownFilter) result.mode = kModeNames[static_cast<std::size_t>(modeByte[1] - '0')];
    return result;
}

std::string DecodeMemName(const std::string& hex) {
    std::string name;
    // At most nine byte pairs are read. A lone last hex digit has no low half and shows as "?".
    for (std::size_t i = 0; i < 9 && 2 * i < hex.size(); ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = 2 * i + 1 < hex.size() ? hexValue(hex[2 * i + 1]) : -1;
        name += (high < 0 || low < 0) ? '?' : static_cast<char>(high * 16 + low);
    }
    return name;
}

std::string FrequencyText(const std::string& field) {
    std::string digits;
    // Positions 9, 7, 5, 3 and 1 take the pairs from the end, reversing their order: 0000504501
    // gives 01 45 50 00 00, which is 145500000 once the leading zero is dropped.
    for (int position = 9; position >= 1; position -= 2)
        digits += RecordField(field, static_cast<std::size_t>(position), 2);
    return LeadingNumberText(digits);
}

std::string ToneText(const std::string& digits) {
    const std::string number = LeadingNumberText(digits);
    // Tenths of Hz: the last digit becomes the decimal; a tone has at most a few digits, but a
    // damaged field must not overflow, so this works on the text.
    const std::string whole = number.size() > 1 ? number.substr(0, number.size() - 1) : "0";
    // `number` is never empty, since LeadingNumberText gives at least "0": 0885 gives "885" and
    // then "88.5", and 5 gives "0.5".
    return whole + "." + number.back();
}

std::string DtcsText(const std::string& field) {
    const std::string polarity = field.substr(0, 3);
    std::string letters = polarity;
    for (const auto& [digits, name] : kPolarities)
        if (polarity == digits) letters = name;
    // A polarity missing from the table stays as its digits; the code is always the last three
    // characters, so 100023 gives 023RN.
    const std::string code = field.size() > 3 ? field.substr(field.size() - 3) : field;
    return code + letters;
}

std::string FrequencyField(const std::string& cell) {
    std::string field;
    std::size_t end = cell.size();
    // Pairs are taken from the end of the cell: 7050000 gives 00, 00, 05, then the odd leading 7
    // as 07. Padding makes that 0000050700; a longer cell is not cut.
    for (; end >= 2; end -= 2) field += cell.substr(end - 2, 2);
    if (end == 1) field += "0" + cell.substr(0, 1);
    if (field.size() < 10) field += std::string(10 - field.size(), '0');
    return field;
}

std::optional<std::string> ToneField(const std::string& cell) {
    // A blank cell becomes 88.5. The cell's last character is taken as the tenths digit, so 88.5
    // gives 885 and then 0885, and 100.0 gives 1000.
    const std::string text = cell.empty() ? "88.5" : cell;
    std::size_t point = text.find('.');
    if (point == std::string::npos) point = text.find(',');
    if (point == std::string::npos) return std::nullopt;
    std::string field = text.substr(0, point) + text.back();
    if (field.size() == 3) field = "0" + field;
    return field;
}

std::string DtcsField(const std::string& cell) {
    const std::string text = cell.empty() ? "023NN" : cell;
    // The last two characters are the polarity letters: 754RN gives RN and 754, so 100754. A blank
    // cell becomes 023NN and gives 000023.
    const std::size_t split = text.size() >= 2 ? text.size() - 2 : 0;
    const std::string letters = text.substr(split);
    std::string polarity = letters;
    for (const auto& [digits, name] : kPolarities)
        if (letters == name) polarity = digits;
    return polarity + text.substr(0, split);
}

std::string NameField(const std::string& cell) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Names are cut at nine characters and padded with blanks, and each byte becomes two
    // upper-case hex digits: "AB" gives 4142 followed by seven 20s.
    std::string name = cell.substr(0, 9);
    name.resize(9, ' ');
    std::string field;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        field += kHex[byte >> 4];
        field += kHex[byte & 0x0F];
    }
    return field;
}

std::string ModeField(const std::string& cell) {
    for (std::size_t code = 0; code < kModeNames.size(); ++code)
        if (cell == kModeNames[code]) return "0" + std::to_string(code);
    return cell;
}

std::string FlagsField(const std::string& split, const std::string& scan) {
    // The IC-746PRO's list shows a flags byte other than 00 and 10 as its digits in "Split" (01 for a
    // scan mark); such a cell goes back as it shows, so writing a list read from the radio keeps
    // the radio's scan marks.
    const bool splitOn = split == "Y" || split == "y" || split == "10" || split == "11";
    // A Split cell of 01 or 11 turns the scan flag on even when the Scan cell is blank.
    const bool scanOn = scan == "Y" || scan == "y" || split == "01" || split == "11";
    return std::string(splitOn ? "1" : "0") + (scanOn ? "1" : "0");
}

std::string ShiftDigit(const std::string& cell) {
    if (cell == "Dup-") return "1";
    if (cell == "Dup+") return "2";
    if (cell == "Sim" || cell.empty()) return "0";
    return cell;
}

std::string ToneTypeDigit(const std::string& cell) {
    if (cell == "FM" || cell.empty()) return "0";
    if (cell == "TONE") return "1";
    if (cell == "TSQL") return "2";
    if (cell == "DTCS") return "3";
    return cell;
}

std::string Ic7000Address(const std::string& label) {
    if (label.empty()) return {};
    char bank[8];
    // The bank byte comes from the label's letter: 'A' is 65, minus 64 gives 01, so A1 gives 01
    // and 0001, which is 010001.
    std::snprintf(bank, sizeof bank, "%02d", static_cast<unsigned char>(label[0]) - 64);
    return bank + leftPadded(label.substr(1), 4);
}

std::string BanklessAddress(const std::string& label) { return leftPadded(label, 4); }

}  // namespace veldrin
