/*
 * Runs the CHIRP CSV export and import without a window. Both read the stored radio model from the
 * settings and call the file functions with its layout. They print the summary through print and
 * every problem through printError, and turn the outcome into an exit status. A failure that
 * writes nothing returns CsvNotPossible; a file written with channels left out or rows refused
 * returns CsvIncomplete.
 */
#include "memory/HeadlessChirpCsv.h"

#include "link/RadioModels.h"
#include "memory/ChirpCsvFiles.h"
#include "memory/WorkingListFile.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

namespace {

// An unknown model name is reported here, so callers only return CsvNotPossible.
const RadioModelInfo* StoredModel(const HeadlessCsvParts& parts) {
    ProgramSettings settings(parts.settings);
    const std::string name = settings.readOrDefault(kKeyRadio);
    const RadioModelInfo* model = FindRadioModel(name);
    if (!model) {
        parts.printError("The stored radio model \"" + name +
                         "\" is none of IC-7000, IC-746PRO and IC-756PROIII. Choose it in the setup panel.");
    }
    return model;
}

// "1 channel", "3 channels", "0 channels".
std::string Channels(int count) { return std::to_string(count) + (count == 1 ? " channel" : " channels"); }

}  // namespace

int ExportCsvHeadless(const HeadlessCsvParts& parts, const std::filesystem::path& csv) {
    const RadioModelInfo* model = StoredModel(parts);
    if (!model) return CsvNotPossible;
    const std::filesystem::path memch = parts.appFolder / MemchFileName;
    const CsvExportResult result = ExportWorkingListCsv(parts.appFolder, model->bit, csv);
    // When the source cannot be read nothing was written, so this is checked before file, which
    // then holds no error of its own.
    if (!result.source) {
        parts.printError("There is no list to export: " + memch.string() + " cannot be read (" +
                         result.source.error + ").");
        return CsvNotPossible;
    }
    if (!result.file) {
        parts.printError(csv.string() + " could not be written: " + result.file.error + ".");
        return CsvNotPossible;
    }
    // channels counts only the rows written. Each left-out row follows on the error output and
    // makes the status CsvIncomplete.
    parts.print(Channels(result.channels) + " of the " + model->name + " list " + memch.string() +
                " written to " + csv.string() + ".");
    for (const std::string& row : result.leftOut) parts.printError("left out " + row);
    if (!result.leftOut.empty()) {
        parts.printError(std::to_string(result.leftOut.size()) +
                         " of the list's channels could not be written for "
                         "CHIRP and are not in " +
                         csv.string() + ".");
        return CsvIncomplete;
    }
    return CsvComplete;
}

int ImportCsvHeadless(const HeadlessCsvParts& parts, const std::filesystem::path& csv) {
    const RadioModelInfo* model = StoredModel(parts);
    if (!model) return CsvNotPossible;
    const std::filesystem::path memch = parts.appFolder / MemchFileName;
    const CsvImportResult result = ImportCsvToWorkingList(csv, parts.appFolder, model->bit);
    // A read failure comes first; refused and unusable are then still empty.
    if (!result.source) {
        parts.printError(csv.string() + " cannot be read: " + result.source.error + ".");
        return CsvNotPossible;
    }
    // Refused rows are printed before the unusable check, so they also appear when nothing is
    // imported.
    for (const std::string& row : result.refused) parts.printError("refused " + csv.string() + " " + row);
    if (!result.unusable.empty()) {
        parts.printError(csv.string() + " is not imported: " + result.unusable + ". " + memch.string() +
                         " is kept as it was.");
        return CsvNotPossible;
    }
    // When the CSV was usable, a false written() means "memch.txt" was not written by
    // ReplaceWorkingListFile; its error is printed.
    if (!result.written()) {
        parts.printError(memch.string() + " could not be written: " + result.file.error +
                         ". It is kept as it was.");
        return CsvNotPossible;
    }
    // Notes go to print, not printError: those rows were stored, with a change.
    for (const std::string& note : result.notes) parts.print("note: " + csv.string() + " " + note);
    parts.print(
        Channels(result.channels) + " from " + csv.string() + " written to " + memch.string() + " for the " +
        model->name + "." +
        (result.lastCopy ? std::string(" The list before is in ") + MemchLastFileName + "." : std::string()));
    // Refused rows make the status CsvIncomplete even though the list was written.
    if (!result.refused.empty()) {
        const bool one = result.refused.size() == 1;
        parts.printError(std::to_string(result.refused.size()) + (one ? " row of " : " rows of ") +
                         csv.string() + " could not be stored for the " + model->name +
                         (one ? " and is" : " and are") + " not in the list.");
        return CsvIncomplete;
    }
    return CsvComplete;
}

}  // namespace veldrin
