/*
 * Builds the text answered to Hamlib's dump_state for the configured radio. A table pairs each
 * supported model with its Hamlib number, whether its filter list has WFM, and two blocks of text
 * copied verbatim. DumpStateText picks the row and joins, in order, the header lines, the ranges
 * block, the filter lines from HamlibModes, the remaining block, the capability masks and the
 * key=value lines ending in "done". A model without a row gets the first row's dump, just as
 * HamlibModelNumber gives it the first row's number.
 */
#include "rigctl/DumpState.h"

#include <cstdio>

#include "link/RadioModels.h"
#include "rigctl/HamlibModes.h"

namespace veldrin {

namespace {

// What Hamlib knows of each radio's frequency ranges, transmit power and tuning steps (as its
// rigctld reports them for the model), and the lines after the filter list: largest RIT and XIT,
// IF shift, announcements, preamplifier and attenuator steps.
// IC-7000: receive ranges, transmit ranges and tuning steps, each list ended by its zero line.
constexpr const char* Ic7000Ranges =
    "30000.000000 199999999.000000 0x1ff -1 -1 0x10000003 0x0\n"
    "400000000.000000 470000000.000000 0x1ff -1 -1 0x10000003 0x0\n"
    "0 0 0 0 0 0 0\n"
    "1810000.000000 2000000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "3500000.000000 3800000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "7000000.000000 7200000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "10100000.000000 10150000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "14000000.000000 14350000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "18068000.000000 18168000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "21000000.000000 21450000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "24890000.000000 24990000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "28000000.000000 29700000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "50000000.000000 54000000.000000 0x1be 2000 100000 0x10000003 0x1\n"
    "144000000.000000 146000000.000000 0x1be 2000 50000 0x10000003 0x2\n"
    "430000000.000000 440000000.000000 0x1be 2000 35000 0x10000003 0x2\n"
    "1810000.000000 2000000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "3500000.000000 3800000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "7000000.000000 7200000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "10100000.000000 10150000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "14000000.000000 14350000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "18068000.000000 18168000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "21000000.000000 21450000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "24890000.000000 24990000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "28000000.000000 29700000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "50000000.000000 54000000.000000 0x1 1000 40000 0x10000003 0x1\n"
    "144000000.000000 146000000.000000 0x1 2000 20000 0x10000003 0x2\n"
    "430000000.000000 440000000.000000 0x1be 2000 14000 0x10000003 0x2\n"
    "0 0 0 0 0 0 0\n"
    "0x19e 1\n"
    "0x61 10\n"
    "0x1ff 100\n"
    "0x1ff 1000\n"
    "0x1ff 5000\n"
    "0x1ff 9000\n"
    "0x1ff 10000\n"
    "0x1ff 12500\n"
    "0x1ff 20000\n"
    "0x1ff 25000\n"
    "0x1ff 100000\n"
    "0x61 1000000\n"
    "0 0\n";

// Following the order above: largest RIT 9999 and XIT 9999, no IF shift, no announcements, then
// the step lists, each number followed by a space: one preamplifier step, 10, and one attenuator
// step, 12.
constexpr const char* Ic7000Rest = "9999\n9999\n0\n0\n10 \n12 \n";

// IC-746PRO: receive ranges, transmit ranges and tuning steps, each list ended by its zero line.
constexpr const char* Ic746ProRanges =
    "30000.000000 60000000.000000 0x1bf -1 -1 0x10000003 0x3\n"
    "144000000.000000 146000000.000000 0x1bf -1 -1 0x10000003 0x3\n"
    "0 0 0 0 0 0 0\n"
    "1810000.000000 2000000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "3500000.000000 3800000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "7000000.000000 7200000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "10100000.000000 10150000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "14000000.000000 14350000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "18068000.000000 18168000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "21000000.000000 21450000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "24890000.000000 24990000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "28000000.000000 29700000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "50000000.000000 54000000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "144000000.000000 146000000.000000 0x3e 5000 100000 0x10000003 0x3\n"
    "1810000.000000 2000000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "3500000.000000 3800000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "7000000.000000 7200000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "10100000.000000 10150000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "14000000.000000 14350000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "18068000.000000 18168000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "21000000.000000 21450000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "24890000.000000 24990000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "28000000.000000 29700000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "50000000.000000 54000000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "144000000.000000 146000000.000000 0x1 2000 40000 0x10000003 0x3\n"
    "0 0 0 0 0 0 0\n"
    "0x1bf 1\n"
    "0x1bf 100\n"
    "0x1bf 1000\n"
    "0x1bf 5000\n"
    "0x1bf 9000\n"
    "0x1bf 10000\n"
    "0x1bf 12500\n"
    "0x1bf 20000\n"
    "0x1bf 25000\n"
    "0 0\n";

// Unlike Ic7000Rest, RIT and XIT are given as 0, and there are two preamplifier steps, 10 and 20,
// with one attenuator step, 20.
constexpr const char* Ic746ProRest = "0\n0\n0\n0\n10 20 \n20 \n";

// IC-756PROIII: receive ranges, transmit ranges and tuning steps, each list ended by its zero line.
constexpr const char* Ic756ProIIIRanges =
    "30000.000000 60000000.000000 0x1bf -1 -1 0x16000000 0x3\n"
    "0 0 0 0 0 0 0\n"
    "1810000.000000 2000000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "3500000.000000 3800000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "7000000.000000 7200000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "10100000.000000 10150000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "14000000.000000 14350000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "18068000.000000 18168000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "21000000.000000 21450000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "24890000.000000 24990000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "28000000.000000 29700000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "50000000.000000 54000000.000000 0x1be 5000 100000 0x16000000 0x3\n"
    "1810000.000000 2000000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "3500000.000000 3800000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "7000000.000000 7200000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "10100000.000000 10150000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "14000000.000000 14350000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "18068000.000000 18168000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "21000000.000000 21450000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "24890000.000000 24990000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "28000000.000000 29700000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "50000000.000000 54000000.000000 0x1 5000 40000 0x16000000 0x3\n"
    "0 0 0 0 0 0 0\n"
    "0x1bf 1\n"
    "0x1bf 100\n"
    "0x1bf 1000\n"
    "0x1bf 5000\n"
    "0x1bf 9000\n"
    "0x1bf 10000\n"
    "0x1bf 12500\n"
    "0x1bf 20000\n"
    "0x1bf 25000\n"
    "0 0\n";

// Two preamplifier steps, then three attenuator steps: 6, 12 and 18.
constexpr const char* Ic756ProIIIRest = "9999\n9999\n0\n0\n10 20 \n6 12 18 \n";

// One row per supported radio. wfm decides whether DumpFilterLines adds the WFM line. ranges and
// rest are inserted unchanged, so each block must keep its own line ends and its zero lines.
struct DumpModel {
    RadioModelBit model;
    int hamlibModel;
    bool wfm;
    const char* ranges;
    const char* rest;
};

// The first row is the fallback for any model not listed, both in HamlibModelNumber and in
// DumpStateText.
constexpr DumpModel DumpModels[] = {
    {IC7000, 3060, true, Ic7000Ranges, Ic7000Rest},
    {IC746PRO, 3046, false, Ic746ProRanges, Ic746ProRest},
    {IC756PROIII, 3057, false, Ic756ProIIIRanges, Ic756ProIIIRest},
};

// Hamlib's level bits of what `l` answers: RFPOWER and STRENGTH.
constexpr unsigned long long LevelRfPower = 1ULL << 12;
// The two bits are ORed into the get-level mask of the dump, which then prints as "0x40001000"
// (0x1000 | 0x40000000).
constexpr unsigned long long LevelStrength = 1ULL << 30;

// Lowercase hex with a "0x" prefix. 24 bytes hold the prefix, up to 16 digits and the terminator,
// so any 64-bit value fits.
std::string Hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

}  // namespace

// Linear search over the table. A model without a row yields 3060, the first row's number.
int HamlibModelNumber(RadioModelBit model) {
    for (const DumpModel& entry : DumpModels)
        if (entry.model == model) return entry.hamlibModel;
    return DumpModels[0].hamlibModel;
}

// Same lookup as HamlibModelNumber, but it starts from the first row, so an unlisted model still
// gets that row's complete dump rather than none.
std::string DumpStateText(RadioModelBit model, const std::string& version) {
    const DumpModel* entry = &DumpModels[0];
    for (const DumpModel& candidate : DumpModels)
        if (candidate.model == model) entry = &candidate;

    // Protocol version 1, the model number and ITU region 0, one per line. For the first row this
    // gives "1\n3060\n0\n".
    std::string text = "1\n" + std::to_string(entry->hamlibModel) + "\n0\n";
    text += entry->ranges;
    // Placed after the ranges block's final "0 0" line for tuning steps. DumpFilterLines ends with
    // its own "0 0", so the rest block follows the filter list directly.
    text += DumpFilterLines(entry->wfm);
    text += entry->rest;
    // Functions got and set, levels got and set, parameters got and set: only the two levels
    // "l" reads.
    text += "0x0\n0x0\n" + Hex(LevelRfPower | LevelStrength) + "\n0x0\n0x0\n0x0\n";
    // The key=value lines follow the six masks. timeout carries ClientTimeoutMs (2000), rig_model
    // repeats the number from the header, rigctld_version carries the caller's text unchanged, and
    // "done" closes the dump.
    text +=
        "vfo_ops=0x0\n"
        "ptt_type=0x1\n"
        "targetable_vfo=0x0\n"
        "has_set_vfo=1\n"
        "has_get_vfo=1\n"
        "has_set_freq=1\n"
        "has_get_freq=1\n"
        "has_set_conf=0\n"
        "has_get_conf=0\n"
        "has_power2mW=0\n"
        "has_mW2power=0\n"
        "timeout=" +
        std::to_string(ClientTimeoutMs) +
        "\n"
        "rig_model=" +
        std::to_string(entry->hamlibModel) + "\nrigctld_version=" + version + "\ndone\n";
    return text;
}

}  // namespace veldrin
