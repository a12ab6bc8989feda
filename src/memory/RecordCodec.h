#pragma once

#include <cstddef>
#include <string>

#include "link/RadioModels.h"
#include "memory/MemoryRow.h"

namespace veldrin {

// The two forms of a memory channel: the raw record (address ";" data, upper-case hex, one layout
// per radio model) and the list row. The model is always passed in: a list is never converted
// from one model's layout to another's. A value other than IC746PRO or IC756PROIII counts as the
// IC-7000, as ModelFromName does.

// Length of a record's data: IC-7000 88, IC-746PRO 92, IC-756PROIII 50 characters.
std::size_t RecordDataLength(RadioModelBit model);

// The fourteen cell texts of a record. Never fails: fields beyond the end of a short record read
// as empty.
MemRow RecordToRow(const std::string& record, RadioModelBit model);

// A record built from a row. `valid` is false when the row cannot give a record that follows the
// model's layout (a tone cell without "." or ",", a frequency with letters, a text outside a
// cell's table, a label that is no channel); `problem` then says which cell, and neither the list
// file nor the radio should receive the record.
struct MemRecord {
    std::string address;
    std::string data;
    bool valid = false;
    std::string problem;

    std::string line() const { return address + ";" + data; }  // a line of the working list file
};

// Builds the record of a row. As the list always has, a blank mode cell is set to "LSB" and a
// blank "Filter" cell to "3" in the row itself. Only the cells the model's record carries are
// read; the IC-756PROIII's hidden B-side cells stay as they are. The B side of an IC-7000 or
// IC-746PRO record repeats the A side's filter (IC-7000 also its duplex and tone type) and carries
// the fixed tones 88.5 Hz, 88.5 Hz and DTCS 023 NN; the tenth name character of an IC-756PROIII
// record is a blank.
MemRecord RowToRecord(MemRow& row, RadioModelBit model);

// The address part of a channel label alone (empty for an empty label).
std::string RecordAddress(const std::string& label, RadioModelBit model);

}  // namespace veldrin
