#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "memory/MemoryRow.h"

namespace veldrin {

// What a model's memory channel can store, judged on a raw record ("memch.txt", the radio) and on
// a list row (typed, picked or loaded from a saved list): banks and channels the model has,
// frequencies inside its bands, its modes, filters 1 to 3, its tone types, the standard tones and
// DTCS codes, and name characters its display shows. Nothing that fails is written or sent.

// The fields of a record's data (the part after ";").
enum class RecordFieldId {
    Flags,
    FreqA,
    ModeA,
    FilterA,
    UnusedA,  // IC-746PRO: a byte the list does not use
    DuplexA,
    ToneTypeA,
    ReptrA,
    TsqlA,
    DtcsA,
    FreqB,
    ModeB,
    FilterB,
    UnusedB,
    DuplexB,
    ToneTypeB,
    ReptrB,
    TsqlB,
    DtcsB,
    Name,      // the nine characters the list shows
    NameTail,  // IC-756PROIII: the tenth character, which it does not show
};

struct RecordFieldSpan {
    RecordFieldId id;
    std::size_t at;     // first character in the data, from 0
    std::size_t width;  // characters
    bool shown;         // a list cell shows it (when the channel's mode shows that cell at all)
};

// The fields of the model's record data in order; together they cover the data without a gap.
const std::vector<RecordFieldSpan>& RecordFieldSpans(RadioModelBit model);

// Why a record ("address;data", an IC-756PROIII record read from the radio with its closing "FD")
// cannot be stored in a memory channel of the model: "the address 270021 names bank 27; the
// IC-7000 has A to E". Empty when it can.
std::string RecordProblem(const std::string& record, RadioModelBit model);

// Why a row holds a value the model cannot store, naming the cell: "the Filter cell "4" is no
// filter (1, 2 or 3)". Empty when every cell can be stored. Blank cells count as RowToRecord
// completes them; the cells the model's record has no field for are not read.
std::string RowValueProblem(const MemRow& row, RadioModelBit model);

}  // namespace veldrin
