/*
 * Looks up option keys in the fixed kSettingsKeys table, matching without regard to case, and
 * supplies each key's default text, either alone or as the fallback for text read straight from
 * the store.
 */
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <cctype>

#include "platform/SettingsStore.h"

namespace veldrin {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// A linear scan that returns the first entry matching in any case.
const SettingsKey* FindSettingsKey(std::string_view key) {
    const auto found =
        std::find_if(kSettingsKeys.begin(), kSettingsKeys.end(),
                     [key](const SettingsKey& entry) { return SameIgnoringCase(entry.key, key); });
    return found == kSettingsKeys.end() ? nullptr : &*found;
}

std::string DefaultSettingText(std::string_view key) {
    const SettingsKey* entry = FindSettingsKey(key);
    return entry ? std::string(entry->defaultText) : std::string();
}

// Reads only the store, so a value set during this run through ProgramSettings is not seen here.
std::string ReadSettingOrDefault(const SettingsStore& store, std::string_view key) {
    std::string value = store.get(std::string(kAppTitle), std::string(kSection), std::string(key), {});
    return value.empty() ? DefaultSettingText(key) : value;
}

}  // namespace veldrin
