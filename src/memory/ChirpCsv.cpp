/*
 * Converts between the memory list's rows and CHIRP CSV text for one radio model. Export runs each
 * row through FieldsOfRow into a ChirpFields and writes it with CsvFields, adding a last column
 * with the data part of the channel's record. Import reads each CSV line with ParseRow and builds
 * a list row with RowOf, on top of the row decoded from that record column when FitsLayout accepts
 * it. When the built row equals what RowAsExported says an untouched export would give, the
 * carried record is kept as it stands; otherwise RowToRecord builds a new one. Both directions
 * report skipped channels as text instead of stopping.
 */
#include "memory/ChirpCsv.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "memory/ChirpLocation.h"
#include "memory/CsvText.h"
#include "memory/MemoryCapabilities.h"
#include "memory/MemoryFields.h"
#include "memory/MemoryList.h"
#include "memory/RecordCodec.h"
#include "memory/StorableRecord.h"

namespace veldrin {

namespace {

// The columns CHIRP writes, in its order (chirp_common.Memory.CSV_FORMAT).
const std::vector<std::string> kChirpColumns = {
    "Location",     "Name", "Frequency", "Duplex", "Offset",  "Tone",   "rToneFreq", "cToneFreq", "DtcsCode",
    "DtcsPolarity", "Mode", "TStep",     "Skip",   "Comment", "URCALL", "RPT1CALL",  "RPT2CALL",  "DVCODE"};

// The 50 CTCSS tones the radios have, in tenths of Hz.
constexpr int kTones[] = {670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
                          1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
                          1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
                          1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// The 104 DTCS codes.
constexpr int kDtcsCodes[] = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115, 116, 122, 125,
    131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243, 244, 245, 246,
    251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365,
    371, 411, 412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526,
    532, 546, 565, 606, 612, 624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

// IsPolarity accepts only these four upper-case pairs.
constexpr const char* kPolarities[] = {"NN", "NR", "RN", "RR"};

// CHIRP's modes that a list mode can be; the narrow ones are filter 2 of their mode, as CHIRP
// reads Icom radios whose filter only tells normal from narrow.
struct ModeName {
    const char* chirp;
    const char* list;
    bool narrow;
};
// Each list/narrow pair occurs once, so the CHIRP name for it is unique. Export searches by list
// text among the wide entries, import by CHIRP name: "NCWR" gives list mode "CW-R" with filter 2.
constexpr ModeName kModes[] = {
    {"LSB", "LSB", false},   {"USB", "USB", false},      {"AM", "AM", false},    {"NAM", "AM", true},
    {"CW", "CW", false},     {"NCW", "CW", true},        {"CWR", "CW-R", false}, {"NCWR", "CW-R", true},
    {"RTTY", "RTTY", false}, {"RTTYR", "RTTY-R", false}, {"FM", "FM", false},    {"NFM", "FM", true},
    {"WFM", "WFM", false},
};

constexpr std::uint64_t kMaxHz = 9'999'999'999ull;  // ten digits of a record's frequency field

// A channel as CHIRP sees it.
struct ChirpFields {
    // May be negative: ParseRow accepts a leading '-'.
    long long location = 0;
    std::string label;
    std::string name;  // 8-bit characters as the list holds them
    std::uint64_t freq = 0;
    std::string duplex;  // "", "+", "-", "split"
    // Only used when duplex is "split"; the offset of a "+" or "-" channel is not kept.
    std::uint64_t txFreq = 0;
    std::string tmode;  // "", "Tone", "TSQL", "DTCS"
    // 885 is 88.5 Hz, the value kept when a file's tone is unusable and unused.
    int rtone = 885;    // tenths of Hz
    int ctone = 885;
    int dtcs = 23;
    std::string polarity = "NN";
    std::string mode;  // the list's text ("CW-R")
    bool narrow = false;
    // True when the channel is scanned; it is written as an empty Skip column, false as "S".
    bool select = false;
};

bool IsTone(int tenths) {
    return std::find(std::begin(kTones), std::end(kTones), tenths) != std::end(kTones);
}
bool IsDtcsCode(int code) {
    return std::find(std::begin(kDtcsCodes), std::end(kDtcsCodes), code) != std::end(kDtcsCodes);
}
bool IsPolarity(const std::string& text) {
    return std::find(std::begin(kPolarities), std::end(kPolarities), text) != std::end(kPolarities);
}
// An empty text counts as no digits, so Number refuses it.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The length runs from the first to the last non-blank character; only spaces and tabs are
    // blanks.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::uint64_t> Number(const std::string& digits) {
    // Twelve digits at most keeps stoull in range and keeps ParseFreq's MHz times 1'000'000 below
    // 10^18, inside 64 bits.
    if (!AllDigits(digits) || digits.size() > 12) return std::nullopt;
    return std::stoull(digits);
}

// As chirp_common.format_freq: MHz with six decimals.
std::string FormatFreq(std::uint64_t hz) {
    char text[40];
    // 145500000 Hz gives "145.500000".
    std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(hz / 1'000'000),
                  static_cast<unsigned long long>(hz % 1'000'000));
    return text;
}

// As chirp_common.parse_freq: "145.5", "145", "145.500 MHz", "7050 kHz"; an empty text is 0.
std::optional<std::uint64_t> ParseFreq(const std::string& raw) {
    std::string text = Trim(raw);
    // A missing frequency is 0 Hz; the band check decides whether that is usable.
    if (text.empty()) return 0;
    // The unit needs a space before it: "145.5 MHz" is read, "145.5MHz" is not.
    if (text.size() > 4 && text.compare(text.size() - 4, 4, " MHz") == 0)
        return ParseFreq(text.substr(0, text.size() - 4));
    if (text.size() > 4 && text.compare(text.size() - 4, 4, " kHz") == 0) {
        // kHz must be whole: "7050 kHz" is 7050000 Hz, "7050.5 kHz" is refused.
        const auto khz = Number(Trim(text.substr(0, text.size() - 4)));
        if (!khz) return std::nullopt;
        return *khz * 1000;
    }
    const std::size_t point = text.find('.');
    std::string mhzText = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // More than six decimals would be finer than 1 Hz, so such text is refused.
    if (fraction.size() > 6 || (!fraction.empty() && !AllDigits(fraction))) return std::nullopt;
    // ".5" is read as "0.5"; a text without a point keeps an empty MHz part and is refused by
    // Number.
    if (mhzText.empty() && point != std::string::npos) mhzText = "0";
    const auto mhz = Number(mhzText);
    if (!mhz) return std::nullopt;
    // Pads the decimals to Hz: "145.5" gives 145 * 1'000'000 + 500000 = 145500000.
    fraction.resize(6, '0');
    return *mhz * 1'000'000 + std::stoull(fraction);
}

// "88.5", "88.50", "88" as tenths of Hz; nothing for a text that is no such number.
std::optional<int> ParseTenths(const std::string& raw) {
    const std::string text = Trim(raw);
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // A point without whole digits (".5") is refused; five whole digits bound stoi.
    if (!AllDigits(whole) || whole.size() > 5) return std::nullopt;
    if (!fraction.empty() && !AllDigits(fraction)) return std::nullopt;
    // Every decimal after the first must be zero: "88.50" gives 885, "88.55" is refused.
    if (fraction.find_first_not_of('0', 1) != std::string::npos) return std::nullopt;  // finer than tenths
    // "88" gives 880; "88.5" gives 885.
    return std::stoi(whole) * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
}

// Always one decimal: 670 gives "67.0", 885 gives "88.5".
std::string TenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// 23 gives "023", as CHIRP writes codes.
std::string ThreeDigits(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", code);
    return text;
}

// Widens each byte as a Latin-1 character to UTF-8: 0xE9 becomes C3 A9. Import does not reverse
// this: ParseRow refuses any name byte outside 0x20..0x7E.
std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // The top two bits of the byte go into the lead byte, which is C2 or C3 for
            // 0x80..0xFF.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The data part of a record when it has the model's layout: upper-case hex of the model's length,
// for the IC-756PROIII also as read from the radio with the frame's closing "FD". A CI-V frame
// byte (FE, FD) inside the data is refused: the record is sent to the radio as it stands, and
// such a byte would end its frame there and let the rest of a file's text act as commands.
bool FitsLayout(const std::string& data, RadioModelBit model) {
    // Lower-case hex is refused as well.
    const bool hex = std::all_of(data.begin(), data.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
    if (!hex) return false;
    const std::size_t length = RecordDataLength(model);
    const bool fits = data.size() == length || (model == IC756PROIII && data.size() == length + 2 &&
                                                data.compare(length, 2, "FD") == 0);
    if (!fits) return false;
    // Stepping by two reads whole byte pairs, so "0FE0" holds no FE; the IC756PROIII's appended
    // "FD" lies past the length and is not checked.
    for (std::size_t at = 0; at < length; at += 2) {
        const std::string byte = data.substr(at, 2);
        if (byte == "FD" || byte == "FE") return false;
    }
    return true;
}

// --- export ---

struct Exported {
    // Set only on success; problem holds the reason otherwise.
    std::optional<ChirpFields> fields;
    std::string problem;
};

Exported FieldsOfRow(const MemRow& row, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    Exported out;
    // Returns a copy of out whose fields are still empty, so every failure leaves the row out.
    auto fail = [&out](std::string why) {
        out.problem = std::move(why);
        return out;
    };
    ChirpFields f;
    f.label = row[ColChannel];
    const auto location = ChirpLocationOf(f.label, model);
    // Labels the model has no CHIRP location for cannot be exported.
    if (!location) return fail("names no channel of the " + std::string(caps.modelName));
    f.location = *location;

    // Freq A must be at most ten digits of Hz, no decimals or text.
    const auto freq =
        AllDigits(row[ColFreqA]) && row[ColFreqA].size() <= 10 ? Number(row[ColFreqA]) : std::nullopt;
    if (!freq) return fail("the Freq A cell \"" + row[ColFreqA] + "\" is no frequency");
    f.freq = *freq;

    // Only wide entries are searched and f.narrow stays false, so export writes the plain mode
    // name whatever the row's filter is.
    const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                   [&](const ModeName& m) { return !m.narrow && row[ColModeA] == m.list; });
    if (mode == std::end(kModes)) return fail("the Mode A cell \"" + row[ColModeA] + "\" is no mode");
    f.mode = mode->list;

    const std::string flags = FlagsField(row[ColSplit], row[ColScan]);
    // Index 0 is read as split and index 1 as scan select.
    f.select = flags[1] == '1';
    // Split wins over the Shift cell, which is not read for a split channel.
    if (caps.secondSide && flags[0] == '1') {
        f.duplex = "split";
        const std::string& freqB = row[ColFreqB];
        // An empty Freq B means the radio transmits on Freq A.
        const auto tx =
            freqB.empty() ? freq : (AllDigits(freqB) && freqB.size() <= 10 ? Number(freqB) : std::nullopt);
        if (!tx) return fail("the Freq B cell \"" + freqB + "\" is no frequency");
        f.txFreq = *tx;
    } else if (caps.duplex) {
        const std::string& shift = row[ColShift];
        if (shift == "Dup+") {
            f.duplex = "+";
        } else if (shift == "Dup-") {
            f.duplex = "-";
        } else if (!shift.empty() && shift != "Sim") {
            return fail("the Shift cell \"" + shift + "\" is no duplex");
        }
    }

    const std::string& tone = row[ColTone];
    if (tone == "TONE") {
        f.tmode = "Tone";
    } else if (tone == "TSQL") {
        f.tmode = "TSQL";
    } else if (tone == "DTCS" && caps.dtcs) {
        f.tmode = "DTCS";
    } else if (!tone.empty() && tone != "FM") {
        return fail("the Tone cell \"" + tone + "\" is no tone type");
    }
    // A tone that the channel does not use travels as CHIRP's default when it is none CHIRP knows.
    const auto pickTone = [&](int column, const char* usedBy, int& into) {
        const auto tenths = ParseTenths(row[column]);
        if (tenths && IsTone(*tenths)) {
            into = *tenths;
            return true;
        }
        return f.tmode != usedBy;
    };
    if (!pickTone(ColReptr, "Tone", f.rtone))
        return fail("the Reptr cell \"" + row[ColReptr] + "\" is no CTCSS tone");
    if (!pickTone(ColTsql, "TSQL", f.ctone))
        return fail("the TSQL cell \"" + row[ColTsql] + "\" is no CTCSS tone");
    if (caps.dtcs) {
        const std::string& dtcs = row[ColDtcs];
        // The cell reads as three digits and a polarity, "023NN"; any other shape keeps the
        // defaults unless DTCS is in use.
        const std::string code = dtcs.substr(0, 3);
        const std::string polarity = dtcs.size() == 5 ? dtcs.substr(3) : std::string();
        if (dtcs.size() == 5 && AllDigits(code) && IsDtcsCode(std::stoi(code)) && IsPolarity(polarity)) {
            f.dtcs = std::stoi(code);
            f.polarity = polarity;
        } else if (f.tmode == "DTCS") {
            return fail("the DTCS cell \"" + dtcs + "\" is no DTCS code and polarity");
        }
    }
    f.name = WithoutTrailingBlanks(row[ColName]);
    out.fields = f;
    return out;
}

// The order matches kChirpColumns followed by the record column, 19 values. Offset carries the
// transmit frequency only for split, else 0.000000; the step is always "5.00"; Comment carries the
// list label.
std::vector<std::string> CsvFields(const ChirpFields& f, const std::string& recordData) {
    std::string chirpMode;
    for (const ModeName& m : kModes)
        if (f.mode == m.list && f.narrow == m.narrow) chirpMode = m.chirp;
    return {std::to_string(f.location),
            Latin1ToUtf8(f.name),
            FormatFreq(f.freq),
            f.duplex,
            FormatFreq(f.duplex == "split" ? f.txFreq : 0),
            f.tmode,
            TenthsText(f.rtone),
            TenthsText(f.ctone),
            ThreeDigits(f.dtcs),
            f.polarity,
            chirpMode,
            "5.00",
            f.select ? "" : "S",
            f.label,
            "",
            "",
            "",
            "",
            recordData};
}

// The data after the first ';' of "address;data"; with no ';' the column is empty.
std::string RecordData(const std::string& record) {
    const std::size_t semicolon = record.find(';');
    return semicolon == std::string::npos ? std::string() : record.substr(semicolon + 1);
}

// --- import ---

using ColumnValue = std::function<std::optional<std::string>(const std::string& column)>;

// fields is empty exactly when refusal is set; notes are changes that do not stop the row.
struct Parsed {
    std::optional<ChirpFields> fields;
    std::string refusal;
    std::vector<std::string> notes;
    std::string recordData;  // the record column, when the row has one
};

// column gives nothing for a column the header lacks; value then supplies CHIRP's default, but a
// present empty field is used as it is.
Parsed ParseRow(const ColumnValue& column, RadioModelBit model) {
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    const std::string modelName = caps.modelName;
    Parsed out;
    auto refuse = [&out](std::string why) {
        out.refusal = std::move(why);
        return out;
    };
    auto value = [&](const char* name, const char* fallback) { return column(name).value_or(fallback); };
    ChirpFields f;

    // Number refuses empty text, so a row without a Location is refused.
    const std::string locationText = Trim(value("Location", ""));
    const bool negative = !locationText.empty() && locationText[0] == '-';
    const auto location = Number(negative ? locationText.substr(1) : locationText);
    if (!location) return refuse("the Location \"" + locationText + "\" is no number");
    f.location = negative ? -static_cast<long long>(*location) : static_cast<long long>(*location);
    // An empty label means the location is no channel of the model.
    f.label = LabelOfChirpLocation(f.location, model);
    if (f.label.empty())
        return refuse("no channel of the " + modelName + " (its locations are " + ChirpLocationRange(model) +
                      ")");

    const std::string freqText = value("Frequency", "");
    // An empty Frequency parses to 0 Hz and is then judged by inBands.
    const auto freq = ParseFreq(freqText);
    if (!freq) return refuse("the Frequency \"" + freqText + "\" cannot be read");
    if (!caps.inBands(*freq))
        return refuse("the frequency " + FormatFreq(*freq) + " MHz is outside the " + modelName +
                      "'s bands (" + BandsText(caps) + ")");
    f.freq = *freq;

    const std::string modeText = value("Mode", "FM");
    const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                   [&](const ModeName& m) { return modeText == m.chirp; });
    // WFM passes only on models that store it.
    if (mode == std::end(kModes) || (std::string(mode->list) == "WFM" && !caps.wfm))
        return refuse("the mode \"" + modeText + "\" cannot be stored on the " + modelName);
    f.mode = mode->list;
    f.narrow = mode->narrow;

    f.duplex = value("Duplex", "");
    // Read even when unused, so an unreadable Offset refuses any row.
    const std::string offsetText = value("Offset", "0.600000");
    const auto offset = ParseFreq(offsetText);
    if (!offset) return refuse("the Offset \"" + offsetText + "\" cannot be read");
    // Checked before the model's abilities, so "off" is refused on every model.
    if (f.duplex == "off")
        return refuse("the duplex \"off\" (no transmitting) cannot be stored on the " + modelName);
    if ((f.duplex == "+" || f.duplex == "-") && !caps.duplex)
        return refuse("the " + modelName + " stores no duplex (Duplex \"" + f.duplex + "\")");
    if (f.duplex == "split") {
        if (!caps.secondSide) return refuse("the " + modelName + " stores no split (Duplex \"split\")");
        // For split the Offset column is the transmit frequency itself, checked against the same
        // bands.
        if (!caps.inBands(*offset))
            return refuse("the transmit frequency " + FormatFreq(*offset) + " MHz is outside the " +
                          modelName + "'s bands (" + BandsText(caps) + ")");
        f.txFreq = *offset;
    } else if (!f.duplex.empty() && f.duplex != "+" && f.duplex != "-") {
        return refuse("the Duplex \"" + f.duplex + "\" is none of CHIRP's");
    }

    f.tmode = value("Tone", "");
    if (f.tmode == "DTCS" && !caps.dtcs)
        return refuse("the tone mode DTCS cannot be stored on the " + modelName);
    if (f.tmode != "" && f.tmode != "Tone" && f.tmode != "TSQL" && f.tmode != "DTCS")
        return refuse("the tone mode \"" + f.tmode + "\" cannot be stored on the " + modelName);

    // As CHIRP does: a file with only one of the two tone columns uses it for both.
    std::optional<std::string> rtone = column("rToneFreq");
    std::optional<std::string> ctone = column("cToneFreq");
    if (rtone && !ctone) ctone = rtone;
    if (ctone && !rtone) rtone = ctone;
    const auto pickTone = [&](const std::optional<std::string>& text, const char* header, const char* usedBy,
                              int& into) {
        // Both columns missing gives 885. The refusal is stored instead of returned because this
        // is a lambda; it is checked after both calls.
        const auto tenths = text ? ParseTenths(*text) : std::optional<int>(885);
        if (tenths && IsTone(*tenths)) {
            into = *tenths;
        } else if (f.tmode == usedBy) {
            out.refusal =
                std::string("the ") + header + " \"" + text.value_or("") + "\" is none of the 50 CTCSS tones";
        }
    };
    pickTone(rtone, "rToneFreq", "Tone", f.rtone);
    pickTone(ctone, "cToneFreq", "TSQL", f.ctone);
    if (!out.refusal.empty()) return out;

    // "23", "023" and "0023" are all accepted; four digits at most keep stoi safe.
    const std::string codeText = Trim(value("DtcsCode", "023"));
    const std::string polarity = value("DtcsPolarity", "NN");
    const bool codeOk = AllDigits(codeText) && codeText.size() <= 4 && IsDtcsCode(std::stoi(codeText));
    // A bad code or polarity keeps the default and is refused only when DTCS is the tone mode.
    if (codeOk) f.dtcs = std::stoi(codeText);
    if (IsPolarity(polarity)) f.polarity = polarity;
    if (f.tmode == "DTCS" && !codeOk)
        return refuse("the DtcsCode \"" + codeText + "\" is none of the 104 DTCS codes");
    if (f.tmode == "DTCS" && !IsPolarity(polarity))
        return refuse("the DtcsPolarity \"" + polarity + "\" is none of NN, NR, RN and RR");

    const std::string skip = value("Skip", "");
    if (skip != "" && skip != "S" && skip != "P")
        return refuse("the Skip \"" + skip + "\" is none of CHIRP's");
    // "P" is accepted and, like "S", leaves the channel out of the scan.
    f.select = skip.empty();

    f.name = value("Name", "");
    for (const char c : f.name) {
        // With a signed char, bytes from 0x80 up are negative and fail the first test; unsigned,
        // they fail the second.
        if (c < 0x20 || c > 0x7E)
            return refuse("the name \"" + f.name + "\" holds characters the " + modelName + " cannot store");
    }
    // A longer name is kept, cut to the model's length, with a note.
    if (f.name.size() > caps.nameLength) {
        out.notes.push_back("the name \"" + f.name + "\" is cut to " + std::to_string(caps.nameLength) +
                            " characters");
        f.name.resize(caps.nameLength);
    }
    out.recordData = column(ChirpRecordColumn).value_or("");
    out.fields = f;
    return out;
}

// The list row of a CHIRP channel. `base` is the row of the channel's own record, when the CSV
// carries one: it gives what CHIRP cannot say.
MemRow RowOf(const ChirpFields& f, const MemRow* base, RadioModelBit model) {
    // Starting from base keeps every column CHIRP does not carry as the record had it.
    const MemoryCapabilities& caps = MemoryCapabilitiesOf(model);
    MemRow row = base ? *base : MemRow{};
    row[ColChannel] = f.label;
    row[ColFreqA] = std::to_string(f.freq);
    // Decided from base before ModeA is overwritten: B follows A when there is no base, B is
    // empty, or B equals A.
    const bool bFollowsA = !base || (*base)[ColModeB].empty() || (*base)[ColModeB] == (*base)[ColModeA];
    row[ColModeA] = f.mode;
    // A narrow CHIRP mode sets filter 2; a wide one keeps the record's filter, or "1" when there
    // is none.
    if (f.narrow) {
        row[ColFilter] = "2";
    } else if (!base || row[ColFilter].empty()) {
        row[ColFilter] = "1";
    }
    // Cleared first so that only a split channel ends up with "Y".
    row[ColSplit] = "";
    if (caps.secondSide) {
        if (bFollowsA) row[ColModeB] = f.mode;
        if (f.duplex == "split") {
            row[ColSplit] = "Y";
            // A transmit frequency equal to the receive one becomes an empty Freq B, the form
            // FieldsOfRow reads back as the same frequency.
            row[ColFreqB] = f.txFreq == f.freq ? std::string() : std::to_string(f.txFreq);
        } else if (!base) {
            row[ColFreqB] = "";
        }
    }
    if (caps.duplex) {
        if (f.duplex == "+") {
            row[ColShift] = "Dup+";
        } else if (f.duplex == "-") {
            row[ColShift] = "Dup-";
        } else if (f.duplex.empty() || !base) {
            row[ColShift] = "";
        }  // split: the record's own duplex stays
    }
    row[ColScan] = f.select ? "Y" : "";
    row[ColName] = f.name;
    row[ColTone] = f.tmode == "Tone" ? "TONE" : f.tmode;
    // Both tones are written even when the tone mode uses neither.
    row[ColReptr] = TenthsText(f.rtone);
    row[ColTsql] = TenthsText(f.ctone);
    // Code and polarity join into the five-character cell, "023NN".
    if (caps.dtcs) row[ColDtcs] = ThreeDigits(f.dtcs) + f.polarity;
    return row;
}

// The row the CSV would give if nothing in it had changed since the record was exported.
std::optional<MemRow> RowAsExported(const MemRow& base, RadioModelBit model) {
    // Sends the record's row through export and back through import with no record column, giving
    // what an unchanged CSV line would rebuild.
    const Exported exported = FieldsOfRow(base, model);
    if (!exported.fields) return std::nullopt;
    const std::vector<std::string> values = CsvFields(*exported.fields, "");
    const Parsed parsed = ParseRow(
        [&](const std::string& column) -> std::optional<std::string> {
            const auto at = std::find(kChirpColumns.begin(), kChirpColumns.end(), column);
            // The record column is not in kChirpColumns, so this lookup leaves recordData empty.
            if (at == kChirpColumns.end()) return std::nullopt;
            return values[static_cast<std::size_t>(at - kChirpColumns.begin())];
        },
        model);
    // A row that cannot make this round trip yields nothing, which never equals a built row, so
    // its record is rebuilt.
    if (!parsed.fields) return std::nullopt;
    return RowOf(*parsed.fields, &base, model);
}

}  // namespace

ChirpCsvExport ExportChirpCsv(const std::vector<ChirpCsvChannel>& channels, RadioModelBit model) {
    ChirpCsvExport result;
    std::vector<std::string> header = kChirpColumns;
    // The record column comes last, after CHIRP's own columns.
    header.emplace_back(ChirpRecordColumn);
    result.text = CsvLine(header);
    for (const ChirpCsvChannel& channel : channels) {
        // Empty channel slots are skipped without being counted or listed in leftOut.
        if (channel.row[ColChannel].empty()) continue;
        const Exported exported = FieldsOfRow(channel.row, model);
        if (!exported.fields) {
            result.leftOut.push_back(channel.row[ColChannel] + ": " + exported.problem);
            continue;
        }
        // channel.record supplies the record column; channels counts only the lines written.
        result.text += CsvLine(CsvFields(*exported.fields, RecordData(channel.record)));
        ++result.channels;
    }
    return result;
}

ChirpCsvImport ImportChirpCsv(std::string_view text, RadioModelBit model) {
    ChirpCsvImport result;
    const std::vector<CsvRecord> lines = ParseCsv(text);
    // A header without Location makes the whole text unusable, not just one line.
    if (lines.empty() ||
        std::find(lines[0].fields.begin(), lines[0].fields.end(), "Location") == lines[0].fields.end()) {
        result.unusable = "it is no CHIRP CSV file: its first line names no Location column";
        return result;
    }
    const std::vector<std::string>& header = lines[0].fields;
    if (lines.size() == 1) {
        result.unusable = "it holds no channels";
        return result;
    }
    // Maps each accepted record address to the file's line that gave it, to refuse a later line
    // for the same channel.
    std::map<std::string, int> lineOfAddress;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const CsvRecord& line = lines[i];
        const std::string where = "line " + std::to_string(line.line);
        // Extra fields beyond the header are ignored; fewer refuse the line.
        if (line.fields.size() < header.size()) {
            result.refused.push_back(where + ": it has " + std::to_string(line.fields.size()) +
                                     " fields, the header " + std::to_string(header.size()));
            continue;
        }
        // Looks up by header name; a name repeated in the header gives its first column.
        const ColumnValue column = [&](const std::string& name) -> std::optional<std::string> {
            const auto at = std::find(header.begin(), header.end(), name);
            if (at == header.end()) return std::nullopt;
            return line.fields[static_cast<std::size_t>(at - header.begin())];
        };
        const Parsed parsed = ParseRow(column, model);
        if (!parsed.fields) {
            // The refusal names the location only when the line has one.
            const std::string location = Trim(column("Location").value_or(""));
            result.refused.push_back(where + (location.empty() ? "" : " (location " + location + ")") + ": " +
                                     parsed.refusal);
            continue;
        }
        const ChirpFields& f = *parsed.fields;
        const std::string at = where + " (location " + std::to_string(f.location) + ", " + f.label + ")";
        const std::string address = RecordAddress(f.label, model);
        if (const auto seen = lineOfAddress.find(address); seen != lineOfAddress.end()) {
            result.refused.push_back(at + ": the channel is already in line " + std::to_string(seen->second));
            continue;
        }
        // The limit counts accepted records, so refused lines do not use it up.
        if (static_cast<int>(result.records.size()) >= MemoryList::MaxRecords) {
            result.refused.push_back(at + ": the list holds no more than " +
                                     std::to_string(MemoryList::MaxRecords) + " channels");
            continue;
        }

        std::optional<MemRow> base;
        // The address comes from the CSV's location, not from the record, so a record moved to
        // another location in CHIRP keeps its data at the new address.
        if (FitsLayout(parsed.recordData, model))
            base = RecordToRow(address + ";" + parsed.recordData, model);
        MemRow row = RowOf(f, base ? &*base : nullptr, model);
        std::string recordLine;
        // Nothing CHIRP shows has changed, so the carried record is kept whole, with what the row
        // cannot express.
        if (base && RowAsExported(*base, model) == row) {
            recordLine = address + ";" + parsed.recordData;
        } else {
            // Otherwise the row is encoded anew; an unencodable row is refused.
            const MemRecord record = RowToRecord(row, model);
            if (!record.valid) {
                result.refused.push_back(at + ": " + record.problem);
                continue;
            }
            recordLine = record.line();
        }
        // A record taken as the file gives it may hold what the model cannot store.
        if (const std::string problem = RecordProblem(recordLine, model); !problem.empty()) {
            result.refused.push_back(at + ": " + problem);
            continue;
        }
        // Registered only after every check passes, so a refused line does not block a later line
        // for the same address.
        lineOfAddress[address] = line.line;
        result.records.push_back(recordLine);
        // Notes are reported only for accepted records, each prefixed with its line and location.
        for (const std::string& note : parsed.notes) result.notes.push_back(at + ": " + note);
    }
    return result;
}

}  // namespace veldrin
