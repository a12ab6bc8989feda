#pragma once

#include <string>
#include <string_view>

namespace veldrin {

class SettingsStore;

// The program's options in the settings store: every key under the title "VELDRIN" and the
// section "Properties". Reads give the stored text as it is (empty when missing); each reader
// applies its own default.
class ProgramSettings {
public:
    explicit ProgramSettings(SettingsStore& store) : store_(store) {}
    std::string read(std::string_view key) const;
    // The stored text, or the key's default from the key table when it is empty.
    std::string readOrDefault(std::string_view key) const;
    void save(std::string_view key, const std::string& value);

private:
    SettingsStore& store_;
};

// Options as the program reads numbers from text: the leading decimal number ("1", "12abc" is
// 12), 0 when the text does not start with one.
int LeadingNumber(const std::string& text);

// A check box's stored text.
inline std::string CheckText(bool ticked) { return ticked ? "1" : "0"; }

}  // namespace veldrin
