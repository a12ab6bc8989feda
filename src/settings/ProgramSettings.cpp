#include "settings/ProgramSettings.h"

#include <cctype>
#include <climits>

#include "link/FrameCodec.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

std::string ProgramSettings::read(std::string_view key) const {
    return store_.get(std::string(kAppTitle), std::string(kSection), std::string(key), {});
}

std::string ProgramSettings::readOrDefault(std::string_view key) const {
    return ReadSettingOrDefault(store_, key);
}

void ProgramSettings::save(std::string_view key, const std::string& value) {
    store_.save(std::string(kAppTitle), std::string(kSection), std::string(key), value);
}

int LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    const long long value = NumericValue(text.substr(i));
    if (value > INT_MAX) return 0;  // no option is that large; treat as not a number
    return static_cast<int>(negative ? -value : value);
}

}  // namespace veldrin
