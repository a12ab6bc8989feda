#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace veldrin {

// The field texts of a raw memory record and the cell texts they become, both ways. Records are
// upper-case hex text; frequencies, tones and channel numbers inside them are decimal digits.

// Characters `position` to `position + width - 1` of a record, counted from 1. What lies beyond the
// end of a short record reads as empty, so decoding never fails.
std::string RecordField(const std::string& record, std::size_t position, std::size_t width);

// The decimal number a text starts with, without leading zeros: "0012" is "12", "0000" and a
// text without a leading digit are "0".
std::string LeadingNumberText(const std::string& text);

// Mode byte then filter byte ("0503" is FM, filter 3). The mode text stays blank unless the mode
// byte is 00..08 and the filter byte 01..03; the filter number is shown either way.
struct MemMode {
    std::string mode;
    int filter = 0;
};
MemMode DecodeMemMode(const std::string& code);

// The first nine characters of a name field, trailing blanks kept. A byte pair that is no hex
// number shows as "?".
std::string DecodeMemName(const std::string& hex);

// Ten BCD digits, least significant pair first, as the frequency in Hz: 0000504501 is 145500000.
std::string FrequencyText(const std::string& field);

// Four digits of tenths of Hz as a cell: 0885 is 88.5, 1000 is 100.0. The program writes "."
// whatever the locale, so lists move between computers unchanged.
std::string ToneText(const std::string& digits);

// Polarity byte and code ("100023") as a cell: the code and the polarity letters, 023RN.
std::string DtcsText(const std::string& field);

// From cells back to fields. Texts outside a field's table are copied unchanged, as the record
// then shows; RowToRecord judges whether the record still follows its layout.
std::string FrequencyField(const std::string& cell);  // 7050000 gives 0000050700
std::optional<std::string> ToneField(
    const std::string& cell);                    // 88.5 or 88,5 gives 0885; nothing without a "." or ","
std::string DtcsField(const std::string& cell);  // 754RN gives 100754; blank gives 000023
std::string NameField(const std::string& cell);  // nine characters, two hex digits each
std::string ModeField(const std::string& cell);  // "FM" gives 05
// "00", "01", "10", "11": Split "Y" and Scan "Y"; a Split cell holding the flag digits themselves gives them.
std::string FlagsField(const std::string& split, const std::string& scan);
std::string ShiftDigit(const std::string& cell);     // "Dup-" 1, "Dup+" 2, "Sim" or blank 0
std::string ToneTypeDigit(const std::string& cell);  // "FM" or blank 0, "TONE" 1, "TSQL" 2, "DTCS" 3

// The record address of a channel label: IC-7000 labels give the bank byte and four channel
// digits (A1 gives 010001), labels of the other models four digits (7 gives 0007).
std::string Ic7000Address(const std::string& label);
std::string BanklessAddress(const std::string& label);

}  // namespace veldrin
