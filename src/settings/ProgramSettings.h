#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace veldrin {

class SettingsStore;

// The program's options in the settings store: every key under the title "VELDRIN" and the
// section "Properties". Reads give the stored text as it is (empty when missing); each reader
// applies its own default.
//
// A value saved during this run is read back as saved even when the store could not keep it (a
// read-only settings file): the run goes on with the operator's choices, and the operator is told
// once, with the file and the reason.
class ProgramSettings {
public:
    explicit ProgramSettings(SettingsStore& store) : store_(store) {}
    std::string read(std::string_view key) const;
    // The stored text, or the key's default from the key table when it is empty.
    std::string readOrDefault(std::string_view key) const;
    void save(std::string_view key, const std::string& value);
    // A value for this run only: read back like a saved one, never stored.
    void setSessionValue(std::string_view key, const std::string& value);

    // Told the first time a value cannot be kept; `reason` names the file.
    void setSaveFailedHandler(std::function<void(const std::string& reason)> handler) {
        save_failed_ = std::move(handler);
    }

private:
    SettingsStore& store_;
    // Every value saved during this run, by key in lower case.
    std::map<std::string, std::string> saved_;
    std::function<void(const std::string&)> save_failed_;
    bool failure_told_ = false;
};

// What the operator is told when the settings cannot be kept.
std::string SettingsNotSavedMessage(const std::string& reason);

// Options as the program reads numbers from text: the leading decimal number ("1", "12abc" is
// 12), 0 when the text does not start with one.
int LeadingNumber(const std::string& text);

// A check box's stored text.
inline std::string CheckText(bool ticked) { return ticked ? "1" : "0"; }

}  // namespace veldrin
