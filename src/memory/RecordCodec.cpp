#include "memory/RecordCodec.h"

#include <algorithm>
#include <optional>

#include "memory/MemoryFields.h"
#include "memory/StorableRecord.h"

namespace veldrin {

namespace {

enum class Layout { Ic7000, Ic746Pro, Ic756ProIII };

Layout layoutOf(RadioModelBit model) {
    if (model == IC746PRO) return Layout::Ic746Pro;
    if (model == IC756PROIII) return Layout::Ic756ProIII;
    return Layout::Ic7000;
}

bool isFM(const std::string& mode) { return mode == "FM"; }

std::string bankLetter(const std::string& bankByte) {
    static constexpr const char* kBanks[] = {"01", "02", "03", "04", "05"};
    for (int i = 0; i < 5; ++i)
        if (bankByte == kBanks[i]) return std::string(1, static_cast<char>('A' + i));
    return bankByte;
}

// Duplex digit as the "Shift" cell; `simplex` is the text of digit 0.
std::string shiftText(const std::string& digit, const char* simplex) {
    if (digit == "0") return simplex;
    if (digit == "1") return "Dup-";
    if (digit == "2") return "Dup+";
    return digit;
}

std::string toneTypeText(const std::string& digit, bool withDtcs) {
    if (digit == "0") return "FM";
    if (digit == "1") return "TONE";
    if (digit == "2") return "TSQL";
    if (digit == "3" && withDtcs) return "DTCS";
    return digit;
}

// Columns 9, 10, 11 and 12 of a channel in FM: tone type, tones and (where the model has it) DTCS.
void showFmTones(MemRow& row, const std::string& record, std::size_t toneTypeAt, std::size_t reptrAt,
                 std::size_t tsqlAt, std::optional<std::size_t> dtcsAt) {
    row[ColTone] = toneTypeText(RecordField(record, toneTypeAt, 1), dtcsAt.has_value());
    row[ColReptr] = ToneText(RecordField(record, reptrAt, 4));
    row[ColTsql] = ToneText(RecordField(record, tsqlAt, 4));
    if (dtcsAt) row[ColDtcs] = DtcsText(RecordField(record, *dtcsAt, 6));
}

MemRow ic7000Row(const std::string& record) {
    MemRow row;
    row[ColChannel] = bankLetter(RecordField(record, 1, 2)) + LeadingNumberText(RecordField(record, 3, 4));
    const std::string freqA = RecordField(record, 10, 10);
    const std::string freqB = RecordField(record, 44, 10);
    row[ColFreqA] = FrequencyText(freqA);
    if (freqB != freqA) row[ColFreqB] = FrequencyText(freqB);
    const MemMode modeA = DecodeMemMode(RecordField(record, 20, 4));
    row[ColModeA] = modeA.mode;
    row[ColFilter] = std::to_string(modeA.filter);
    row[ColModeB] = DecodeMemMode(RecordField(record, 54, 4)).mode;
    const std::string flags = RecordField(record, 8, 2);
    if (flags == "01" || flags == "11") row[ColScan] = "Y";
    if (flags == "10" || flags == "11") row[ColSplit] = "Y";
    if (flags != "00" && flags != "01" && flags != "10" && flags != "11") row[ColSplit] = flags;
    const auto fmOrWfm = [](const std::string& mode) { return mode == "FM" || mode == "WFM"; };
    if (fmOrWfm(row[ColModeA]) || fmOrWfm(row[ColModeB]))
        row[ColShift] = shiftText(RecordField(record, 24, 1), "Sim");
    if (isFM(row[ColModeA])) showFmTones(row, record, 25, 28, 34, 38);
    row[ColName] = DecodeMemName(RecordField(record, 78, 18));
    return row;
}

MemRow ic746ProRow(const std::string& record) {
    MemRow row;
    row[ColChannel] = LeadingNumberText(RecordField(record, 1, 4));
    const std::string freqA = RecordField(record, 8, 10);
    const std::string freqB = RecordField(record, 44, 10);
    row[ColFreqA] = FrequencyText(freqA);
    if (freqB != freqA) row[ColFreqB] = FrequencyText(freqB);
    const MemMode modeA = DecodeMemMode(RecordField(record, 18, 4));
    row[ColModeA] = modeA.mode;
    row[ColFilter] = std::to_string(modeA.filter);
    row[ColModeB] = DecodeMemMode(RecordField(record, 54, 4)).mode;
    const std::string flags = RecordField(record, 6, 2);
    row[ColSplit] = flags == "00" ? "" : flags == "10" ? "Y" : flags;
    row[ColShift] = shiftText(RecordField(record, 24, 1), "");
    if (isFM(row[ColModeA])) showFmTones(row, record, 25, 28, 34, 38);
    row[ColName] = DecodeMemName(RecordField(record, 80, 18));
    return row;
}

MemRow ic756ProIIIRow(const std::string& record) {
    MemRow row;
    row[ColChannel] = LeadingNumberText(RecordField(record, 1, 4));
    row[ColFreqA] = FrequencyText(RecordField(record, 8, 10));
    if (RecordField(record, 7, 1) == "1") row[ColScan] = "Y";
    const MemMode mode = DecodeMemMode(RecordField(record, 18, 4));
    row[ColModeA] = mode.mode;
    row[ColFilter] = std::to_string(mode.filter);
    if (isFM(row[ColModeA])) showFmTones(row, record, 23, 26, 32, std::nullopt);
    row[ColName] = DecodeMemName(RecordField(record, 36, 20));
    return row;
}

bool allOf(const std::string& text, std::size_t length, bool (*accept)(char)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), accept);
}
bool decimalDigit(char c) { return c >= '0' && c <= '9'; }
bool hexDigit(char c) { return decimalDigit(c) || (c >= 'A' && c <= 'F'); }

// True when hex text holds FD or FE at a byte boundary. The record goes to the radio inside one
// CI-V frame as it stands: FD would end that frame early and FE FE start another, so the rest of a
// cell's text would reach the radio as commands of its own.
bool holdsFrameByte(const std::string& hex) {
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        if (hex[at] == 'F' && (hex[at + 1] == 'D' || hex[at + 1] == 'E')) return true;
    }
    return false;
}

// Collects the first cell whose field breaks the layout.
class Check {
public:
    void require(bool ok, int column, const MemRow& row, const char* what) {
        if (ok || !problem.empty()) return;
        const std::string name =
            column == ColChannel ? "channel label" : std::string(MemColumnHeaders[column]) + " cell";
        problem = "the " + name + " \"" + row[column] + "\" " + what;
    }
    std::string problem;
};

}  // namespace

std::size_t RecordDataLength(RadioModelBit model) {
    switch (layoutOf(model)) {
        case Layout::Ic746Pro:
            return 92;
        case Layout::Ic756ProIII:
            return 50;
        case Layout::Ic7000:
            break;
    }
    return 88;
}

MemRow RecordToRow(const std::string& record, RadioModelBit model) {
    switch (layoutOf(model)) {
        case Layout::Ic746Pro:
            return ic746ProRow(record);
        case Layout::Ic756ProIII:
            return ic756ProIIIRow(record);
        case Layout::Ic7000:
            break;
    }
    return ic7000Row(record);
}

std::string RecordAddress(const std::string& label, RadioModelBit model) {
    return layoutOf(model) == Layout::Ic7000 ? Ic7000Address(label) : BanklessAddress(label);
}

namespace {

// The data of a row's cells, as RowToRecord has always built it: the B side repeats the A side's
// filter (IC-7000 also its duplex and tone type) and carries fixed tones. Completes blank mode and
// filter cells in the row. Returns the fields the form checks look at.
struct CellFields {
    std::string freqA, freqB, modeA, modeB, filter, shift, tone, reptr, tsql, dtcs, name;
    std::string data;
};

CellFields BuildCellFields(MemRow& row, Layout layout) {
    const bool hasBSide = layout != Layout::Ic756ProIII;
    // The list has always completed these two cells when it builds a record.
    if (row[ColModeA].empty()) row[ColModeA] = "LSB";
    if (hasBSide && row[ColModeB].empty()) row[ColModeB] = "LSB";
    if (row[ColFilter].empty()) row[ColFilter] = "3";

    CellFields f;
    const std::string flags = FlagsField(row[ColSplit], row[ColScan]);
    f.freqA = FrequencyField(row[ColFreqA]);
    f.freqB = FrequencyField(row[ColFreqB]);
    if (f.freqB == "0000000000") f.freqB = f.freqA;
    f.modeA = ModeField(row[ColModeA]);
    f.modeB = ModeField(row[ColModeB]);
    f.filter = "0" + row[ColFilter];
    f.shift = ShiftDigit(row[ColShift]);
    f.tone = ToneTypeDigit(row[ColTone]);
    f.reptr = ToneField(row[ColReptr]).value_or(row[ColReptr]);
    f.tsql = ToneField(row[ColTsql]).value_or(row[ColTsql]);
    f.dtcs = DtcsField(row[ColDtcs]);
    f.name = NameField(row[ColName]);

    switch (layout) {
        case Layout::Ic7000:
            f.data = flags + f.freqA + f.modeA + f.filter + f.shift + f.tone + "00" + f.reptr + "00" +
                     f.tsql + f.dtcs + f.freqB + f.modeB + f.filter + f.shift + f.tone +
                     "000885000885000023" + f.name;
            break;
        case Layout::Ic746Pro:
            f.data = flags + f.freqA + f.modeA + f.filter + "00" + f.shift + f.tone + "00" + f.reptr + "00" +
                     f.tsql + f.dtcs + f.freqB + f.modeB + f.filter + "0000000885000885000023" + f.name;
            break;
        case Layout::Ic756ProIII:
            f.data = flags + f.freqA + f.modeA + f.filter + "0" + f.tone + "00" + f.reptr + "00" + f.tsql +
                     f.name + "20";
            break;
    }
    return f;
}

// Whether a row shows a field's cell at all: the duplex and the tones hang on the channel's mode,
// as RecordToRow shows them. `row` has its mode cells completed.
bool FieldShownIn(RecordFieldId id, const MemRow& row, Layout layout) {
    const auto fmOrWfm = [](const std::string& mode) { return mode == "FM" || mode == "WFM"; };
    switch (id) {
        case RecordFieldId::DuplexA:
            return layout != Layout::Ic7000 || fmOrWfm(row[ColModeA]) || fmOrWfm(row[ColModeB]);
        case RecordFieldId::ToneTypeA:
        case RecordFieldId::ReptrA:
        case RecordFieldId::TsqlA:
        case RecordFieldId::DtcsA:
            return isFM(row[ColModeA]);
        default:
            return true;
    }
}

// The data of a row that still carries the record it was loaded from: every byte the list does not
// show, and every field whose cells say what they said of that record, keep the record's bytes;
// only the fields whose cells were changed take the cells' values.
std::string MergedWithBase(const MemRow& row, const std::string& cellData, const std::string& base,
                           RadioModelBit model, Layout layout) {
    const std::size_t semicolon = base.find(';');
    const std::size_t length = RecordDataLength(model);
    if (semicolon == std::string::npos || base.size() < semicolon + 1 + length) return cellData;
    const std::string baseData = base.substr(semicolon + 1, length);
    if (!std::all_of(baseData.begin(), baseData.end(), hexDigit)) return cellData;
    MemRow baseRow = RecordToRow(base, model);
    const std::string baseCellData = BuildCellFields(baseRow, layout).data;  // what its cells gave

    std::string data = cellData;
    for (const RecordFieldSpan& span : RecordFieldSpans(model)) {
        const bool keep =
            !span.shown || (cellData.compare(span.at, span.width, baseCellData, span.at, span.width) == 0 &&
                            FieldShownIn(span.id, row, layout) == FieldShownIn(span.id, baseRow, layout));
        if (keep) data.replace(span.at, span.width, baseData, span.at, span.width);
    }
    return data;
}

}  // namespace

MemRecord RowToRecord(MemRow& row, RadioModelBit model, const std::string& base) {
    const Layout layout = layoutOf(model);
    const bool hasBSide = layout != Layout::Ic756ProIII;
    const CellFields f = BuildCellFields(row, layout);

    MemRecord record;
    record.address = RecordAddress(row[ColChannel], model);
    record.data = f.data;

    Check check;
    const std::size_t addressLength = layout == Layout::Ic7000 ? 6 : 4;
    check.require(allOf(record.address, addressLength, decimalDigit), ColChannel, row, "names no channel");
    check.require(allOf(f.freqA, 10, decimalDigit), ColFreqA, row, "is no frequency in Hz");
    if (hasBSide) check.require(allOf(f.freqB, 10, decimalDigit), ColFreqB, row, "is no frequency in Hz");
    check.require(allOf(f.modeA, 2, hexDigit) && !holdsFrameByte(f.modeA), ColModeA, row, "is no mode");
    if (hasBSide)
        check.require(allOf(f.modeB, 2, hexDigit) && !holdsFrameByte(f.modeB), ColModeB, row, "is no mode");
    if (layout != Layout::Ic756ProIII) {
        // Shift and tone type share one byte of the record.
        check.require(allOf(f.shift, 1, hexDigit) && !holdsFrameByte(f.shift + f.tone), ColShift, row,
                      "is no shift");
    }
    check.require(allOf(f.filter, 2, hexDigit), ColFilter, row, "is no filter number");
    check.require(allOf(f.reptr, 4, decimalDigit), ColReptr, row, "is no tone such as 88.5");
    check.require(allOf(f.tsql, 4, decimalDigit), ColTsql, row, "is no tone such as 88.5");
    if (hasBSide)
        check.require(allOf(f.dtcs, 6, hexDigit) && allOf(f.dtcs.substr(2), 4, decimalDigit), ColDtcs, row,
                      "is no DTCS code such as 023NN");
    check.require(allOf(f.tone, 1, hexDigit), ColTone, row, "is no tone type");
    check.require(!holdsFrameByte(f.name), ColName, row, "holds a character the radio's line cannot carry");
    // The cells above cover every field; this catches anything they missed.
    check.require(allOf(record.data, RecordDataLength(model), hexDigit) && !holdsFrameByte(record.data),
                  ColChannel, row, "gives a record of the wrong form");
    record.problem = check.problem;
    if (record.problem.empty() && !base.empty())
        record.data = MergedWithBase(row, record.data, base, model, layout);
    record.valid = record.problem.empty();
    return record;
}

MemRecord StorableRowToRecord(MemRow& row, RadioModelBit model, const std::string& base) {
    MemRecord record = RowToRecord(row, model, base);
    if (std::string problem = RowValueProblem(row, model); !problem.empty()) {
        record.problem = std::move(problem);
    } else if (record.valid) {
        if (std::string problem = RecordProblem(record.line(), model); !problem.empty())
            record.problem = (base.empty() ? "" : "its record: ") + problem;
    }
    record.valid = record.problem.empty();
    return record;
}

}  // namespace veldrin
