#pragma once

#include <QString>
#include <string>

#include "platform/SettingsStore.h"

namespace veldrin {

// The options in one INI file per user (QSettings, IniFormat). A value lives in the group
// "<title>/<section>" under its key; title, section and key are matched without regard to
// case, so a value written as "Properties"/"Step" is found as "properties"/"STEP" and is
// overwritten in place rather than stored twice.
// A file that cannot be read or written never stops the program: reads give the defaults,
// a failed save returns false and saveError() names the file and the reason.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(const QString& iniPath);

    std::string get(const std::string& appTitle, const std::string& section, const std::string& key,
                    const std::string& defaultValue = {}) const override;
    bool save(const std::string& appTitle, const std::string& section, const std::string& key,
              const std::string& value) override;
    std::string saveError() const override { return saveError_; }

    // False when the last save did not reach the file (no permission, no disk space, ...).
    bool lastSaveOk() const { return saveError_.empty(); }
    const QString& path() const { return iniPath_; }

    // The user's file: <configuration folder>/VELDRIN/veldrin.ini
    // (normally ~/.config/VELDRIN/veldrin.ini; XDG_CONFIG_HOME moves it).
    static QString defaultPath();

private:
    QString iniPath_;
    std::string saveError_;
};

}  // namespace veldrin
