/*
 * Judges whether a model's memory can store a channel, in two forms. RecordProblem checks a raw
 * "address;data" line field by field against the model's span table, and RowValueProblem checks
 * the list row's cells directly. Both take limits from the model's MemoryCapabilities (bands,
 * banks, channel count, name length, and whether WFM, DTCS, duplex and a second side exist). Each
 * returns a sentence naming the first part that fails, or an empty string when all pass.
 * RecordFieldSpans also hands the span tables to RowToRecord, which uses their shown flags to
 * decide which bytes of a base record to keep.
 */
#include "memory/StorableRecord.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "memory/MemoryCapabilities.h"
#include "memory/MemoryFields.h"
#include "memory/PanelLists.h"
#include "memory/StorableValues.h"

namespace veldrin {

namespace {

using F = RecordFieldId;

// Offsets and widths count hex characters of the data, not bytes. Spans follow each other without
// gaps, so the last one's end (70 + 18 = 88) is the data length RecordProblem derives. The fourth
// value says whether the list shows the field.
const std::vector<RecordFieldSpan> kIc7000Fields{
    {F::Flags, 0, 2, true},     {F::FreqA, 2, 10, true},      {F::ModeA, 12, 2, true},
    {F::FilterA, 14, 2, true},  {F::DuplexA, 16, 1, true},    {F::ToneTypeA, 17, 1, true},
    {F::ReptrA, 18, 6, true},   {F::TsqlA, 24, 6, true},      {F::DtcsA, 30, 6, true},
    {F::FreqB, 36, 10, true},   {F::ModeB, 46, 2, true},      {F::FilterB, 48, 2, false},
    {F::DuplexB, 50, 1, false}, {F::ToneTypeB, 51, 1, false}, {F::ReptrB, 52, 6, false},
    {F::TsqlB, 58, 6, false},   {F::DtcsB, 64, 6, false},     {F::Name, 70, 18, true},
};
// Same order as the IC-7000's, with an unused byte after each filter; the last span ends at 74 +
// 18 = 92.
const std::vector<RecordFieldSpan> kIc746ProFields{
    {F::Flags, 0, 2, true},       {F::FreqA, 2, 10, true},    {F::ModeA, 12, 2, true},
    {F::FilterA, 14, 2, true},    {F::UnusedA, 16, 2, false}, {F::DuplexA, 18, 1, true},
    {F::ToneTypeA, 19, 1, true},  {F::ReptrA, 20, 6, true},   {F::TsqlA, 26, 6, true},
    {F::DtcsA, 32, 6, true},      {F::FreqB, 38, 10, true},   {F::ModeB, 48, 2, true},
    {F::FilterB, 50, 2, false},   {F::UnusedB, 52, 2, false}, {F::DuplexB, 54, 1, false},
    {F::ToneTypeB, 55, 1, false}, {F::ReptrB, 56, 6, false},  {F::TsqlB, 62, 6, false},
    {F::DtcsB, 68, 6, false},     {F::Name, 74, 18, true},
};
// The first digit of the tone byte is no duplex the list shows; the radio keeps it 0 to 2 all
// the same.
const std::vector<RecordFieldSpan> kIc756ProIIIFields{
    {F::Flags, 0, 2, true},      {F::FreqA, 2, 10, true},    {F::ModeA, 12, 2, true},
    {F::FilterA, 14, 2, true},   {F::DuplexA, 16, 1, false}, {F::ToneTypeA, 17, 1, true},
    {F::ReptrA, 18, 6, true},    {F::TsqlA, 24, 6, true},    {F::Name, 30, 18, true},
    {F::NameTail, 48, 2, false},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }
bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}
// Only called on text already checked as upper-case hex: '0' to '9' give 0 to 9 and 'A' to 'F'
// give 10 to 15.
int hexValue(char c) { return isDigit(c) ? c - '0' : c - 'A' + 10; }

// A whole number of at most `digits` decimal digits; nothing for any other text.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::size_t digits) {
    // Callers pass at most ten digits, so the sum stays far below the std::uint64_t limit.
    if (!allDigits(text) || text.size() > digits) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Any byte outside 0x20 to 0x7E fails, including Latin-1 letters, whatever the signedness of char.
bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// --- the record's fields ---

std::string fieldName(F id, bool twoSides) {
    // Side names are added only when twoSides is set, so messages for a one-sided model name no
    // side.
    const bool sideB = id == F::FreqB || id == F::ModeB || id == F::FilterB || id == F::UnusedB ||
                       id == F::DuplexB || id == F::ToneTypeB || id == F::ReptrB || id == F::TsqlB ||
                       id == F::DtcsB;
    const std::string side = twoSides ? (sideB ? " of side B" : " of side A") : "";
    switch (id) {
        case F::Flags:
            return "the split and scan flags";
        case F::FreqA:
        case F::FreqB:
            return "the frequency" + side;
        case F::ModeA:
        case F::ModeB:
            return "the mode" + side;
        case F::FilterA:
        case F::FilterB:
            return "the filter" + side;
        case F::UnusedA:
        case F::UnusedB:
            return "the unused byte" + side;
        case F::DuplexA:
        case F::DuplexB:
            return "the duplex" + side;
        case F::ToneTypeA:
        case F::ToneTypeB:
            return "the tone type" + side;
        case F::ReptrA:
        case F::ReptrB:
            return "the repeater tone" + side;
        case F::TsqlA:
        case F::TsqlB:
            return "the tone-squelch tone" + side;
        case F::DtcsA:
        case F::DtcsB:
            return "the DTCS" + side;
        case F::Name:
        case F::NameTail:
            break;
    }
    // Name and NameTail both reach this point and are both reported as "the name".
    return "the name";
}

// Ten BCD digits, least significant pair first, as Hz.
std::optional<std::uint64_t> bcdFrequency(const std::string& field) {
    std::string digits;
    // Reverses the order of the byte pairs. For 14.074 MHz, the field "0040071400" becomes
    // "0014074000", which is 14074000 Hz. A field of odd or other length yields nothing.
    for (std::size_t at = field.size(); at >= 2; at -= 2) digits += field.substr(at - 2, 2);
    return field.size() == 10 ? wholeNumber(digits, 10) : std::nullopt;
}

// Why one field of the data cannot be stored; empty when it can.
std::string fieldProblem(const RecordFieldSpan& span, const std::string& value,
                         const MemoryCapabilities& caps) {
    // Each value is exactly its span's width, so [0] always exists, and [1] is read only for the
    // two-wide Flags and Mode spans.
    switch (span.id) {
        case F::Flags:
            return (value[0] == '0' || value[0] == '1') && (value[1] == '0' || value[1] == '1')
                       ? ""
                       : "is none of 00, 01, 10 and 11";
        case F::FreqA:
        case F::FreqB: {
            const auto hz = bcdFrequency(value);
            if (!hz) return "is no frequency";
            // A valid BCD value can still be refused when it falls outside every band of the
            // model.
            if (!caps.inBands(*hz))
                return "(" + std::to_string(*hz) + " Hz) is outside the " + caps.modelName + "'s bands (" +
                       BandsText(caps) + ")";
            return {};
        }
        case F::ModeA:
        case F::ModeB:
            // Only mode bytes 00 to 08 are accepted, and 06 (WFM) also needs caps.wfm.
            if (value[0] != '0' || value[1] < '0' || value[1] > '8') return "is no mode";
            if (value == "06" && !caps.wfm)
                return "is WFM, which the " + std::string(caps.modelName) + " cannot store";
            return {};
        case F::FilterA:
        case F::FilterB:
            return value == "01" || value == "02" || value == "03" ? "" : "is none of 01, 02 and 03";
        case F::UnusedA:
        case F::UnusedB:
            return {};
        case F::DuplexA:
        case F::DuplexB:
            return value[0] >= '0' && value[0] <= '2' ? "" : "is none of 0 (simplex), 1 (minus) and 2 (plus)";
        case F::ToneTypeA:
        case F::ToneTypeB: {
            // Tone type 3 (DTCS) is accepted only when the model has DTCS; otherwise the range is
            // 0 to 2.
            const char last = caps.dtcs ? '3' : '2';
            return value[0] >= '0' && value[0] <= last
                       ? ""
                       : "is no tone type the " + std::string(caps.modelName) + " has";
        }
        case F::ReptrA:
        case F::ReptrB:
        case F::TsqlA:
        case F::TsqlB:
            // Any all-digit tone passes here; only RowValueProblem checks the cell against the
            // standard tones.
            return allDigits(value) ? "" : "is no tone";
        case F::DtcsA:
        case F::DtcsB: {
            // The first two digits are the polarity, each 0 or 1, and the remaining four must be
            // decimal.
            const std::string polarity = value.substr(0, 2);
            const bool knownPolarity =
                polarity == "00" || polarity == "01" || polarity == "10" || polarity == "11";
            return knownPolarity && allDigits(value.substr(2)) ? "" : "is no DTCS code and polarity";
        }
        case F::Name:
        case F::NameTail:
            // Each byte pair is one character code: "41" (65) passes, "1F" (31) fails.
            for (std::size_t at = 0; at + 1 < value.size(); at += 2) {
                const int code = hexValue(value[at]) * 16 + hexValue(value[at + 1]);
                if (code < 0x20 || code > 0x7E) return "holds a character the radio cannot show";
            }
            return {};
    }
    return {};
}

// Banked models need six digits, with the bank in the first two and the channel in the last four;
// other models need four digits. With five banks, "060012" fails as bank 6.
std::string addressProblem(const std::string& address, const MemoryCapabilities& caps) {
    const std::string channels = "1 to " + std::to_string(caps.lastChannel);
    if (caps.banks > 1) {
        const std::string banks = std::string("A to ") + static_cast<char>('A' + caps.banks - 1);
        if (address.size() != 6 || !allDigits(address))
            return "the address " + quoted(address) + " is no bank and channel";
        // Cannot be empty, because all six characters were just checked as digits.
        const auto bank = wholeNumber(address.substr(0, 2), 2);
        if (*bank < 1 || *bank > static_cast<std::uint64_t>(caps.banks))
            return "the address " + address + " names bank " + std::to_string(*bank) + "; the " +
                   caps.modelName + " has " + banks;
        const auto channel = wholeNumber(address.substr(2), 4);
        if (*channel < 1 || *channel > static_cast<std::uint64_t>(caps.lastChannel))
            return "the address " + address + " names channel " + std::to_string(*channel) + "; the " +
                   caps.modelName + " has " + channels + " in each bank";
        return {};
    }
    const auto channel = address.size() == 4 ? wholeNumber(address, 4) : std::nullopt;
    if (!channel) return "the address " + quoted(address) + " is no channel number";
    if (*channel < 1 || *channel > static_cast<std::uint64_t>(caps.lastChannel))
        return "the address " + address + " names channel " + std::to_string(*channel) + "; the " +
               caps.modelName + " has " + channels;
    return {};
}

// --- the row's cells ---

std::string cellText(int column, const MemRow& row) {
    const std::string name =
        column == ColChannel ? "channel label" : std::string(MemColumnHeaders[column]) + " cell";
    return "the " + name + " " + quoted(row[column]);
}

// Follows the same rules as addressProblem, applied to the label. For "B7", the letter must lie
// from A up to the model's last bank, then "7" is the channel. A lone "B" leaves an empty number
// and fails as no channel.
std::string labelProblem(const std::string& label, const MemoryCapabilities& caps) {
    const std::string channels = "1 to " + std::to_string(caps.lastChannel);
    std::string number = label;
    if (caps.banks > 1) {
        const char last = static_cast<char>('A' + caps.banks - 1);
        if (label.empty() || label[0] < 'A' || label[0] > last)
            return "names no bank of the " + std::string(caps.modelName) + " (A to " + last + ")";
        number = label.substr(1);
    }
    const auto channel = wholeNumber(number, 4);
    if (!channel || *channel < 1 || *channel > static_cast<std::uint64_t>(caps.lastChannel))
        return "names no channel of the " + std::string(caps.modelName) + " (" + channels +
               (caps.banks > 1 ? " in each bank)" : ")");
    return {};
}

// The cell must be whole Hz with no point: "14074000" can pass, while "14.074" fails before any
// band check.
std::string frequencyCellProblem(const std::string& cell, const MemoryCapabilities& caps) {
    const auto hz = wholeNumber(cell, 10);
    if (!hz) return "is no frequency in Hz of at most ten digits";
    if (!caps.inBands(*hz))
        return "is outside the " + std::string(caps.modelName) + "'s bands (" + BandsText(caps) + ")";
    return {};
}

bool isStandardTone(const std::string& cell) {
    // The cell's field is compared with each standard tone's field rather than its text, so a
    // differently written cell giving the same field passes.
    const std::optional<std::string> field = ToneField(cell);
    if (!field) return false;
    return std::any_of(CtcssTones.begin(), CtcssTones.end(),
                       [&](const char* tone) { return ToneField(tone) == field; });
}

bool isDtcsCell(const std::string& cell) {
    if (cell.empty()) return true;  // written as 023NN
    // Needs five characters: a three-digit code found in DtcsCodes, then a two-character polarity
    // found in DtcsPolarities, as in 023NN.
    if (cell.size() != 5) return false;
    const std::string code = cell.substr(0, 3);
    const std::string polarity = cell.substr(3);
    return std::find(DtcsCodes.begin(), DtcsCodes.end(), code) != DtcsCodes.end() &&
           std::find(DtcsPolarities.begin(), DtcsPolarities.end(), polarity) != DtcsPolarities.end();
}

}  // namespace

// Any model value other than the two named ones gets the IC-7000 table.
const std::vector<RecordFieldSpan>& RecordFieldSpans(RadioModelBit model) {
    if (model == IC746PRO) return kIc746ProFields;
    if (model == IC756PROIII) return kIc756ProIIIFields;
    return kIc7000Fields;
}

std::string RecordProblem(const std::string& record, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    const std::size_t semicolon = record.find(';');
    if (semicolon == std::string::npos) return "the line holds no \";\" between address and data";
    if (std::string problem = addressProblem(record.substr(0, semicolon), caps); !problem.empty())
        return problem;
    std::string data = record.substr(semicolon + 1);
    const std::vector<RecordFieldSpan>& spans = RecordFieldSpans(model);
    // The required data length comes from the table itself: 88, 92 or 50.
    const std::size_t length = spans.back().at + spans.back().width;
    // The IC-756PROIII's read keeps the frame's closing FD behind its data.
    if (model == IC756PROIII && data.size() == length + 2 && data.compare(length, 2, "FD") == 0)
        data.resize(length);
    if (data.size() != length)
        return "the data are " + std::to_string(data.size()) + " characters long, not " +
               std::to_string(length);
    if (!std::all_of(data.begin(), data.end(), isHexDigit)) return "the data are not all hex digits";
    // Checked on byte boundaries only, so "0FD0" holds the bytes 0F and D0 and passes.
    for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
        if (data[at] == 'F' && (data[at + 1] == 'D' || data[at + 1] == 'E'))
            return "the data hold the byte " + data.substr(at, 2) +
                   ", which ends or starts a frame on the line";
    }
    // Spans are checked in table order and the first failure is returned, so a bad flag is named
    // before a bad frequency.
    for (const RecordFieldSpan& span : spans) {
        const std::string value = data.substr(span.at, span.width);
        if (std::string problem = fieldProblem(span, value, caps); !problem.empty())
            return fieldName(span.id, caps.secondSide) + " " + quoted(value) + " " + problem;
    }
    return {};
}

std::string RowValueProblem(const MemRow& row, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    auto fails = [&](int column, const std::string& why) { return cellText(column, row) + " " + why; };

    // Cells are checked roughly in column order, and the first failing cell ends the check.
    if (std::string why = labelProblem(row[ColChannel], caps); !why.empty()) return fails(ColChannel, why);
    if (std::string why = frequencyCellProblem(row[ColFreqA], caps); !why.empty())
        return fails(ColFreqA, why);
    // A blank Freq B is not checked, and one-sided models never check it.
    if (caps.secondSide && !row[ColFreqB].empty()) {
        if (std::string why = frequencyCellProblem(row[ColFreqB], caps); !why.empty())
            return fails(ColFreqB, why);
    }
    const std::string storable = " is no mode the " + std::string(caps.modelName) + " stores";
    for (int column : {ColModeA, ColModeB}) {
        if (column == ColModeB && !caps.secondSide) break;
        // A blank mode is judged as LSB, the value RowToRecord writes into that cell.
        const std::string mode = row[column].empty() ? "LSB" : row[column];
        if (!CanStoreMode(model, mode)) return cellText(column, row) + storable;
    }
    const std::string& filter = row[ColFilter];
    // A blank filter passes, because RowToRecord fills it with "3".
    if (!filter.empty() && filter != "1" && filter != "2" && filter != "3")
        return fails(ColFilter, "is no filter (1, 2 or 3)");
    // The Shift cell is judged only on models with duplex; elsewhere any text passes.
    if (caps.duplex) {
        const std::string& shift = row[ColShift];
        if (!shift.empty() && shift != "Sim" && shift != "Dup-" && shift != "Dup+")
            return fails(ColShift, "is no shift (Sim, Dup- or Dup+)");
    }
    const std::vector<std::string> toneTypes = StorableToneTypes(model);
    if (!row[ColTone].empty() &&
        std::find(toneTypes.begin(), toneTypes.end(), row[ColTone]) == toneTypes.end())
        return fails(ColTone, "is no tone type the " + std::string(caps.modelName) + " stores");
    // Blank tone cells pass; any other text must match one of the CTCSS tones.
    for (int column : {ColReptr, ColTsql}) {
        if (!row[column].empty() && !isStandardTone(row[column]))
            return fails(column, "is none of the 50 standard tones (67.0 to 254.1)");
    }
    // DTCS is judged only where the model has it, and a blank cell passes.
    if (caps.dtcs && !isDtcsCell(row[ColDtcs]))
        return fails(ColDtcs, "is no DTCS code and polarity such as 023NN");
    // Only the first nameLength characters are judged; characters past that length never fail.
    if (!printable(row[ColName].substr(0, caps.nameLength)))
        return fails(ColName, "holds a character the radio cannot show");
    return {};
}

}  // namespace veldrin
