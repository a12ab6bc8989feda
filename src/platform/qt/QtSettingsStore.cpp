#include "platform/qt/QtSettingsStore.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace veldrin {

namespace {

QString PathOf(const std::string& appTitle, const std::string& section, const std::string& key) {
    return QString::fromStdString(appTitle + "/" + section + "/" + key);
}

// The key paths ("title/section/key") of the file's lines in the order they stand there; QSettings
// itself only knows its keys sorted.
QStringList KeysInFileOrder(const QString& iniPath) {
    QStringList order;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return order;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            group = line.mid(1, line.size() - 2).trimmed();
            if (group.compare("General", Qt::CaseInsensitive) == 0) group.clear();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.startsWith(';') || line.startsWith('#')) continue;
        const QString key = line.left(equals).trimmed().replace('\\', '/');
        order.append(group.isEmpty() ? key : group + '/' + key);
    }
    return order;
}

// Every stored key that names `wanted` (title/section/key) in any spelling, in the file's order:
// a hand-edited file may spell a key twice, and the first line counts.
QStringList StoredSpellings(const QSettings& settings, const QString& wanted, const QString& iniPath) {
    QStringList found;
    for (const QString& stored : settings.allKeys()) {
        if (stored.compare(wanted, Qt::CaseInsensitive) == 0) found.append(stored);
    }
    if (found.size() > 1) {
        const QStringList order = KeysInFileOrder(iniPath);
        std::stable_sort(found.begin(), found.end(), [&order](const QString& a, const QString& b) {
            const qsizetype at = order.indexOf(a), bt = order.indexOf(b);
            return (at < 0 ? order.size() : at) < (bt < 0 ? order.size() : bt);
        });
    }
    return found;
}

// Where a new key goes: into the title and section as they are already spelled in the file.
QString PlaceForNewKey(const QSettings& settings, const std::string& appTitle, const std::string& section,
                       const std::string& key) {
    const QString group = QString::fromStdString(appTitle + "/" + section + "/");
    for (const QString& stored : settings.allKeys()) {
        if (stored.size() > group.size() &&
            stored.left(group.size()).compare(group, Qt::CaseInsensitive) == 0 &&
            !stored.mid(group.size()).contains('/')) {
            return stored.left(group.size()) + QString::fromStdString(key);
        }
    }
    return PathOf(appTitle, section, key);
}

// Why `path` cannot be written, in the system's words: QSettings only says that it failed. The
// file is replaced through a new file in its folder, so the folder must take new files too.
std::string WriteProblem(const std::string& path) {
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ignored;
    std::string where = folder.string();
    int error = 0;
    if (!std::filesystem::is_directory(folder, ignored)) {
        error = ENOTDIR;
    } else if (::access(folder.c_str(), W_OK) != 0) {
        error = errno;
    } else if (std::filesystem::exists(file, ignored) && ::access(file.c_str(), W_OK) != 0) {
        error = errno;
        where = path;
    }
    const std::string reason = error ? std::strerror(error) : "it could not be written (disk full?)";
    return path + ": " + (where == path ? reason : reason + " (" + where + ")");
}

// A hand-edited value with a bare comma reads back as a list; it was meant as one text.
std::string AsText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ").toStdString();
    return value.toString().toStdString();
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& iniPath) : iniPath_(iniPath) {}

QString QtSettingsStore::defaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/VELDRIN/veldrin.ini");
}

std::string QtSettingsStore::get(const std::string& appTitle, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) const {
    const QSettings settings(iniPath_, QSettings::IniFormat);
    const QStringList stored = StoredSpellings(settings, PathOf(appTitle, section, key), iniPath_);
    return stored.isEmpty() ? defaultValue : AsText(settings.value(stored.first()));
}

bool QtSettingsStore::save(const std::string& appTitle, const std::string& section, const std::string& key,
                           const std::string& value) {
    QDir().mkpath(QFileInfo(iniPath_).absolutePath());
    QSettings settings(iniPath_, QSettings::IniFormat);
    QStringList stored = StoredSpellings(settings, PathOf(appTitle, section, key), iniPath_);
    // A key spelled twice in a hand-edited file keeps both lines, and both get the new value:
    // the file's first line is the one read, and QSettings writes its lines in an order of its own.
    if (stored.isEmpty()) stored.append(PlaceForNewKey(settings, appTitle, section, key));
    for (const QString& spelling : stored) settings.setValue(spelling, QString::fromStdString(value));
    settings.sync();
    // A FormatError only says the old file held lines that made no sense; the value is written.
    saveError_.clear();
    if (settings.status() == QSettings::AccessError) saveError_ = WriteProblem(iniPath_.toStdString());
    return saveError_.empty();
}

}  // namespace veldrin
