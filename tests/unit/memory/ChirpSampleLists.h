/*
 * Builds the stored channel lines that the CHIRP CSV tests read in, with one list per radio model.
 * Hz turns a frequency into its ten-digit field. SampleSide fills a RecordSide with frequency and
 * mode/filter, plus optional duplex, tone, tone squelch and DTCS fields. The per-model helpers
 * pass these sides to the record builders, which give one text line per channel. SampleList picks
 * a model's list, and MemchText joins the lines into file text with CR LF after each one; nothing
 * here keeps state between calls.
 */
#pragma once

#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "link/RadioModels.h"

// Working lists ("memch.txt" lines) as the radios give them, for the CHIRP CSV tests: every mode,
// filters, duplex both ways, split, tones, tone squelch, DTCS with each polarity, names with
// blanks, commas and quotes, empty names, gaps between channels, the IC-7000's banks, scan edges
// and call channels, and what the list does not show (the second side's own tones, a tone kept
// in an SSB channel, the IC-756PROIII's tenth name character and the "FD" of its read).
namespace veldrin::test {

// A frequency field: ten BCD digits, least significant pair first.
inline std::string Hz(unsigned long long hz) {
    // The value must fit in ten decimal digits. Shorter values are padded with leading zeros
    // first, so all five pairs taken below exist.
    std::string digits = std::to_string(hz);
    digits.insert(0, 10 - digits.size(), '0');
    std::string field;
    // Pairs are taken from the right end moving left. For 14195000 the padded digits are
    // 0014195000, split into 00 14 19 50 00, so the field becomes 0050191400.
    for (int pair = 4; pair >= 0; --pair) field += digits.substr(static_cast<std::size_t>(pair) * 2, 2);
    return field;
}

// Each field is copied as given, with no checking. Arguments left out take the defaults in the
// signature, so most list entries give only the frequency and the mode/filter field.
inline RecordSide SampleSide(const std::string& freq, const std::string& modeFilter,
                             const std::string& dupTone = "00", const std::string& reptr = "000885",
                             const std::string& tsql = "000885", const std::string& dtcs = "000023") {
    RecordSide side;
    side.freq = freq;
    side.modeFilter = modeFilter;
    side.dupTone = dupTone;
    side.reptr = reptr;
    side.tsql = tsql;
    side.dtcs = dtcs;
    return side;
}

// The radio copies side A into side B unless split puts another frequency there.
inline std::string Ic7000Sample(const std::string& address, const std::string& flags, const RecordSide& a,
                                const std::string& name) {
    // The same RecordSide is passed for both sides, so the builder gets identical A and B data.
    return Ic7000Record(address, flags, a, a, name);
}

inline std::vector<std::string> Ic7000SampleList() {
    // Only the split entry at 010021 uses this side. It matches that entry's side A in every field
    // except the frequency, and that entry also has flags 10.
    RecordSide splitB = SampleSide(Hz(145600000), "0501", "01", "001000");
    // Addresses rise with gaps, such as 010016 to 010020. The bank changes in the first two
    // digits; the MemoryList tests show 020007 listed as B7. Entries from 010100 up are the
    // scan-edge and call entries. Names cover an empty one at 010005, a quote and comma at 010022,
    // and leading and trailing blanks at 010023.
    return {
        Ic7000Sample("010001", "01", SampleSide(Hz(14195000), "0101"), "20M DX"),
        Ic7000Sample("010002", "00", SampleSide(Hz(7074000), "0102"), "FT8 40M"),
        Ic7000Sample("010003", "00", SampleSide(Hz(3650000), "0003"), "80M SSB"),
        Ic7000Sample("010004", "01", SampleSide(Hz(10116000), "0302"), "30M CW"),
        Ic7000Sample("010005", "00", SampleSide(Hz(7025000), "0703"), ""),
        Ic7000Sample("010006", "00", SampleSide(Hz(14080000), "0401"), "RTTY 20"),
        Ic7000Sample("010007", "00", SampleSide(Hz(14080000), "0802"), "RTTY-R"),
        Ic7000Sample("010008", "00", SampleSide(Hz(6050000), "0201"), "AM 49M"),
        // USB, but the radio kept a plus shift and a 100 Hz tone the list does not show.
        Ic7000Sample("010009", "00", SampleSide(Hz(50100000), "0102", "21", "001000"), "6M BEACON"),
        Ic7000Sample("010010", "01", SampleSide(Hz(145500000), "0501"), "S20"),
        Ic7000Sample("010011", "00", SampleSide(Hz(145650000), "0501", "11"), "RPT R2"),
        Ic7000Sample("010012", "01", SampleSide(Hz(145725000), "0501", "11", "001000", "001000"), "RPT R5"),
        Ic7000Sample("010013", "00", SampleSide(Hz(438650000), "0501", "12", "000670", "000670"), "RU 70CM"),
        Ic7000Sample("010014", "00", SampleSide(Hz(439000000), "0501", "23", "000885", "000885", "100023"),
                     "DTCS RN"),
        Ic7000Sample("010015", "00", SampleSide(Hz(439050000), "0502", "13", "000885", "000885", "010754"),
                     "DTCS NR"),
        Ic7000Sample("010016", "00", SampleSide(Hz(431500000), "0503", "03", "000885", "000885", "110712"),
                     "DTCS RR"),
        Ic7000Sample("010020", "00", SampleSide(Hz(99500000), "0601"), "BC FM"),
        Ic7000Record("010021", "10", SampleSide(Hz(145000000), "0501", "01", "001000"), splitB, "SPLIT"),
        Ic7000Sample("010022", "00", SampleSide(Hz(145250000), "0502"), "R\"X, 1"),
        Ic7000Sample("010023", "00", SampleSide(Hz(145500000), "0501"), "  SPACED "),
        Ic7000Sample("020001", "00", SampleSide(Hz(50150000), "0102"), "6M"),
        Ic7000Sample("020002", "01", SampleSide(Hz(1840000), "0002"), "160M"),
        Ic7000Sample("030012", "00", SampleSide(Hz(24900000), "0101"), "12M"),
        Ic7000Sample("050099", "01", SampleSide(Hz(145500000), "0501"), "LAST"),
        Ic7000Sample("010100", "00", SampleSide(Hz(14400000), "0101"), "P1 EDGE"),
        Ic7000Sample("010106", "00", SampleSide(Hz(145500000), "0501"), "CALL"),
        Ic7000Sample("010107", "00", SampleSide(Hz(433550000), "0501", "12", "000885", "000885"), "CALL 2"),
    };
}

inline std::string Ic746ProSample(const std::string& address, const std::string& flags, const RecordSide& a,
                                  const std::string& name) {
    // Side B repeats side A here too. Only entry 0015 builds a distinct B side, by calling
    // Ic746ProRecord directly.
    return Ic746ProRecord(address, flags, a, a, name);
}

inline std::vector<std::string> Ic746ProSampleList() {
    // Addresses are four digits with no bank part. Entry 0006 has the empty name. Entry 0015 has
    // flags 11, a B side at another frequency and a comma in its name. Entries 0100 and 0102 come
    // after the gap that follows 0099.
    return {
        Ic746ProSample("0001", "01", SampleSide(Hz(14195000), "0101"), "20M DX"),
        Ic746ProSample("0002", "00", SampleSide(Hz(7074000), "0102"), "FT8 40M"),
        Ic746ProSample("0003", "00", SampleSide(Hz(3650000), "0003"), "80M SSB"),
        Ic746ProSample("0004", "01", SampleSide(Hz(10116000), "0302"), "30M CW"),
        Ic746ProSample("0005", "00", SampleSide(Hz(7025000), "0703"), "CW-R"),
        Ic746ProSample("0006", "00", SampleSide(Hz(14080000), "0401"), ""),
        Ic746ProSample("0007", "00", SampleSide(Hz(14080000), "0802"), "RTTY-R"),
        Ic746ProSample("0008", "00", SampleSide(Hz(6050000), "0201"), "AM 49M"),
        Ic746ProSample("0009", "00", SampleSide(Hz(50100000), "0102", "10"), "6M DUP-"),
        Ic746ProSample("0010", "01", SampleSide(Hz(145500000), "0501"), "S20"),
        Ic746ProSample("0011", "00", SampleSide(Hz(145650000), "0501", "11"), "RPT R2"),
        Ic746ProSample("0012", "00", SampleSide(Hz(145725000), "0501", "11", "001000", "001000"), "RPT R5"),
        Ic746ProSample("0013", "00", SampleSide(Hz(145600000), "0501", "22", "000670", "000670"), "TSQL"),
        Ic746ProSample("0014", "00", SampleSide(Hz(145250000), "0502", "03", "000885", "000885", "100023"),
                       "DTCS"),
        Ic746ProRecord("0015", "11", SampleSide(Hz(145000000), "0501"), SampleSide(Hz(145600000), "0501"),
                       "SPLIT,SEL"),
        Ic746ProSample("0040", "00", SampleSide(Hz(24900000), "0101"), "12M"),
        Ic746ProSample("0099", "00", SampleSide(Hz(145500000), "0501"), "LAST"),
        Ic746ProSample("0100", "00", SampleSide(Hz(14000000), "0101"), "P1"),
        Ic746ProSample("0102", "00", SampleSide(Hz(145500000), "0501"), "CALL"),
    };
}

// As read from the radio: ten name characters and the frame's closing "FD".
inline std::string Ic756Sample(const std::string& address, const std::string& flags, const RecordSide& a,
                               const std::string& name) {
    // Only side A reaches the builder, and the final argument true asks for the read form
    // described above.
    return Ic756ProIIIRecord(address, flags, a, name, true);
}

inline std::vector<std::string> Ic756ProIIISampleList() {
    // Entry 0013 has a name of exactly ten characters, so the tenth character is in the line. It
    // also carries duplex and tone fields alongside mode field 0102.
    return {
        Ic756Sample("0001", "01", SampleSide(Hz(14195000), "0101"), "20M DX"),
        Ic756Sample("0002", "00", SampleSide(Hz(7074000), "0102"), "FT8 40M"),
        Ic756Sample("0003", "00", SampleSide(Hz(3650000), "0003"), "80M SSB"),
        Ic756Sample("0004", "01", SampleSide(Hz(10116000), "0302"), "30M CW"),
        Ic756Sample("0005", "00", SampleSide(Hz(7025000), "0703"), ""),
        Ic756Sample("0006", "00", SampleSide(Hz(14080000), "0401"), "RTTY 20"),
        Ic756Sample("0007", "00", SampleSide(Hz(14080000), "0802"), "RTTY-R"),
        Ic756Sample("0008", "00", SampleSide(Hz(6050000), "0201"), "AM 49M"),
        Ic756Sample("0010", "01", SampleSide(Hz(29600000), "0501"), "10M FM"),
        Ic756Sample("0011", "00", SampleSide(Hz(29600000), "0501", "01", "001000"), "10M RPT"),
        Ic756Sample("0012", "00", SampleSide(Hz(29600000), "0502", "02", "000670", "000670"), "TSQL 67"),
        Ic756Sample("0013", "00", SampleSide(Hz(50100000), "0102", "01", "001000"), "ABCDEFGHIJ"),
        Ic756Sample("0099", "01", SampleSide(Hz(24900000), "0101"), "LAST"),
        Ic756Sample("0101", "00", SampleSide(Hz(14000000), "0101"), "P2"),
    };
}

// IC746PRO and IC756PROIII get their own lists. Every other model, IC7000 included, falls through
// to the IC-7000 list.
inline std::vector<std::string> SampleList(RadioModelBit model) {
    if (model == IC746PRO) return Ic746ProSampleList();
    if (model == IC756PROIII) return Ic756ProIIISampleList();
    return Ic7000SampleList();
}

// Each record, the last one included, is followed by CR LF, the same layout
// EditFixture::writeMemch puts on disk. An empty list gives an empty string.
inline std::string MemchText(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) text += record + "\r\n";
    return text;
}

}  // namespace veldrin::test
