/*
 * Splits CSV text into records in one pass that tracks whether it is inside quotes, and joins
 * fields back into a line that is quoted only where needed. ParseCsv keeps the line each record
 * starts on, counting breaks inside quoted fields too, so messages can point into the text.
 */
#include "memory/CsvText.h"

namespace veldrin {

std::vector<CsvRecord> ParseCsv(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;  // something of the record has been read
    int line = 1;
    record.line = 1;
    auto endField = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
    };
    // A record is kept only if something of it was read, so an empty line adds none. The last
    // field is closed here, which makes a trailing comma yield an empty last field: "a," gives "a"
    // and "".
    auto endRecord = [&] {
        if (fieldStarted || !record.fields.empty()) {
            endField();
            records.push_back(std::move(record));
        }
        record = CsvRecord{};
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A break inside quotes stays in the field but still counts a line; CR LF counts
                // once, at its LF.
                if (c == '\n' || (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))) ++line;
                field += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF ends one record, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
            record.line = ++line;
            continue;
        }
        if (!fieldStarted && record.fields.empty()) record.line = line;
        fieldStarted = true;
        if (c == ',') {
            endField();
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else {
            field += c;
        }
    }
    endRecord();
    return records;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& field = fields[i];
        // A field without comma, quote or line break goes out as it is. Any other field is quoted
        // with each quote doubled, so a"b becomes "a""b".
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

}  // namespace veldrin
