/*
 * Keeps the program's options in the settings store, with an in-memory layer of values set during
 * this run that is always read first. save writes that layer before asking the store, so a value
 * the store refuses still reads back, and the failure handler hears only the first refusal. The
 * file also builds the operator's message for that failure and reads leading numbers out of option
 * text.
 */
#include "settings/ProgramSettings.h"

#include <cctype>
#include <climits>

#include "link/NumericText.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
}  // namespace

// Keys are matched in lower case, so a value saved under "CommPort" is found for "commport"; the
// store is asked, with an empty default, only when nothing was set this run.
std::string ProgramSettings::read(std::string_view key) const {
    const auto saved = saved_.find(Lower(key));
    if (saved != saved_.end()) return saved->second;
    return store_.get(std::string(kAppTitle), std::string(kSection), std::string(key), {});
}

std::string ProgramSettings::readOrDefault(std::string_view key) const {
    const std::string value = read(key);
    return value.empty() ? DefaultSettingText(key) : value;
}

void ProgramSettings::save(std::string_view key, const std::string& value) {
    saved_[Lower(key)] = value;
    // The in-memory copy is already written, so a refused save still changes what this run reads.
    if (store_.save(std::string(kAppTitle), std::string(kSection), std::string(key), value)) return;
    // Set even when no handler is installed, so after the first refusal every later one, for any
    // key, stays silent.
    if (failure_told_) return;
    failure_told_ = true;
    if (save_failed_) save_failed_(store_.saveError());
}

void ProgramSettings::setSessionValue(std::string_view key, const std::string& value) {
    saved_[Lower(key)] = value;
}

std::string SettingsNotSavedMessage(const std::string& reason) {
    return "The settings cannot be saved.\n\n" +
           (reason.empty() ? std::string("The settings store refused them.") : reason) +
           "\n\nVELDRIN goes on with the values chosen in this session; they are lost when it ends.";
}

int LeadingNumber(const std::string& text) {
    // Leading spaces and one sign are skipped; if no digit follows ("", "- 5", "+x"), the result
    // is 0.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    const long long value = NumericValue(text.substr(i));
    // The sign is applied after this check, so a large negative is also treated as no number.
    if (value > INT_MAX) return 0;  // no option is that large; treat as not a number
    return static_cast<int>(negative ? -value : value);
}

}  // namespace veldrin
