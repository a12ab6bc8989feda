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
// file nor the radio should receive the record. Whether the model's memory can store the values
// is judged apart (StorableRowToRecord below, which MemoryList::rowToRecord uses).
struct MemRecord {
    std::string address;
    std::string data;
    bool valid = false;
    std::string problem;

    std::string line() const { return address + ";" + data; }  // a line of the working list file
};

// Builds the record of a row. As the list always has, a blank mode cell is set to "LSB" and a
// blank "Filter" cell to "3" in the row itself. Only the cells the model's record carries are
// read; the IC-756PROIII's hidden B-side cells stay as they are.
//
// `base` is the record the row was loaded from ("memch.txt", the radio), when it has one. Then
// every byte the list does not show (the B side's filter, duplex, tone type, tones and DTCS, the
// IC-746PRO's unused bytes, the tenth name character of the IC-756PROIII) and every field whose
// cells still say what they said of that record keep the record's bytes: a row read from the
// radio goes back as it came, apart from what was edited. Without a base the B side of an IC-7000
// or IC-746PRO record repeats the A side's filter (IC-7000 also its duplex and tone type) and
// carries the fixed tones 88.5 Hz, 88.5 Hz and DTCS 023 NN; the tenth name character of an
// IC-756PROIII record is a blank.
MemRecord RowToRecord(MemRow& row, RadioModelBit model, const std::string& base = {});

// RowToRecord, then whether the model's memory can store the row and the record built from it
// (RowValueProblem, RecordProblem of StorableRecord.h; bytes kept from `base` are judged too):
// `valid` only when all hold. A value the model cannot store is named before a form problem of the
// same row, since its reason is the plainer ("names no bank of the IC-7000 (A to E)").
MemRecord StorableRowToRecord(MemRow& row, RadioModelBit model, const std::string& base = {});

// The address part of a channel label alone (empty for an empty label).
std::string RecordAddress(const std::string& label, RadioModelBit model);

}  // namespace veldrin
