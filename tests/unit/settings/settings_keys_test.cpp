/*
 * Checks the table of settings keys and the reader that fills in their defaults. The table is
 * walked to show that each key is unique ignoring case and has a description, then compared
 * against a full list of expected default texts. An in-memory store records the default it was
 * asked with. That store shows that reading passes an empty default, and falls back to the table's
 * text when the stored text is empty or absent.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "platform/SettingsStore.h"
#include "settings/SettingsKeys.h"

namespace veldrin {
namespace {

// A store that remembers what it was asked.
class MemoryStore : public SettingsStore {
public:
    // Values are found under title, section and key joined with slashes. An absent key returns the
    // default passed in, and that default is remembered in lastDefault, which is mutable because
    // get is const.
    std::string get(const std::string& title, const std::string& section, const std::string& key,
                    const std::string& defaultValue) const override {
        lastDefault = defaultValue;
        const auto found = values.find(title + "/" + section + "/" + key);
        return found == values.end() ? defaultValue : found->second;
    }
    bool save(const std::string& title, const std::string& section, const std::string& key,
              const std::string& value) override {
        values[title + "/" + section + "/" + key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
    // Starts as non-empty text, so a test can tell that get was called with an empty default.
    mutable std::string lastDefault = "not asked";
};

TEST(SettingsKeys, TableHoldsEachKeyOnceWithItsDefault) {
    std::set<std::string> lowerCaseKeys;
    for (const SettingsKey& entry : kSettingsKeys) {
        std::string lower(entry.key);
        // Keys are lower-cased before insertion, so two keys that differ only in case count as
        // duplicates.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(lowerCaseKeys.insert(lower).second) << entry.key;
        EXPECT_FALSE(entry.description.empty()) << entry.key;
    }
    const std::map<std::string, std::string> defaults{{"CommPort", "1"},
                                                      {"UTC", "0"},
                                                      {"DigChange", "0"},
                                                      {"LeadingZeros", "0"},
                                                      {"DTR", "0"},
                                                      {"RTS", "0"},
                                                      {"AR", "0"},
                                                      {"TunePower", "10"},
                                                      {"MaxMem", "99"},
                                                      {"Radio", "IC-7000"},
                                                      {"TxAdr", "70"},
                                                      {"Step", "2"},
                                                      {"Reset", "0"},
                                                      {"DefaultPlayer", ""},
                                                      {"RecSoundDevice", ""},
                                                      {"PlaySoundDevice", ""},
                                                      {"Reconnect", "1"},
                                                      {"Rigctld", "0"},
                                                      {"RigctldPort", "4532"},
                                                      {"Flrig", "0"},
                                                      {"FlrigPort", "12345"}};
    // Equal sizes, with every listed key found in the table and the table's keys unique, mean the
    // list and the table hold the same keys.
    ASSERT_EQ(defaults.size(), kSettingsKeys.size());
    for (const auto& [key, text] : defaults) {
        ASSERT_NE(FindSettingsKey(key), nullptr) << key;
        EXPECT_EQ(DefaultSettingText(key), text) << key;
    }
    // Lookup ignores case. An unknown key gives nullptr, and its default text is empty.
    EXPECT_EQ(FindSettingsKey("txadr"), FindSettingsKey("TxAdr"));
    EXPECT_EQ(FindSettingsKey("Nope"), nullptr);
    EXPECT_EQ(DefaultSettingText("Nope"), "");
}

TEST(SettingsKeys, ReadingAsksWithEmptyDefaultAndFallsBackOnEmptyText) {
    MemoryStore store;
    store.values["VELDRIN/Properties/MaxMem"] = "";  // cleared in the panel
    store.values["VELDRIN/Properties/TxAdr"] = "6E";
    // The stored text is empty, so the reader returns the table's default 99 rather than the empty
    // text.
    EXPECT_EQ(ReadSettingOrDefault(store, kKeyMaxMem), "99");
    // The store was asked with an empty default, so the fallback comes from the table rather than
    // from the store.
    EXPECT_EQ(store.lastDefault, "");
    EXPECT_EQ(ReadSettingOrDefault(store, kKeyTxAdr), "6E");
    // Radio is not stored at all: the store returns the empty default, and the table's text
    // IC-7000 is used.
    EXPECT_EQ(ReadSettingOrDefault(store, kKeyRadio), "IC-7000");
}

}  // namespace
}  // namespace veldrin
