#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldrin {

// Comma-separated text as spreadsheets and Python's csv module write it: fields separated by
// ",", a field in double quotes may hold commas, line breaks and doubled quotes; records end with
// CR LF, LF or CR.

struct CsvRecord {
    int line = 0;  // the line of the text the record starts on, counted from 1
    std::vector<std::string> fields;
};

// The records of a text. A byte order mark at the start is skipped; a line with nothing on it is
// no record. A quote left open runs to the end of the text.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// One record as a line ending with CR LF; a field is quoted only when it must be.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace veldrin
