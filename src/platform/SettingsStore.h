#pragma once

#include <string>

namespace veldrin {

// Per-user store of text values addressed by application title, section and key.
// Section and key are matched without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `defaultValue` when the key is missing.
    virtual std::string get(const std::string& appTitle, const std::string& section, const std::string& key,
                            const std::string& defaultValue = {}) const = 0;
    // Stores the value at once; it survives the program. False when it could not be kept;
    // saveError() then says why, naming the file.
    virtual bool save(const std::string& appTitle, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    virtual std::string saveError() const { return {}; }
};

}  // namespace veldrin
