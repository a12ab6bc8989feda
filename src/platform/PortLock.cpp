/*
 * Finds the lock file a serial program leaves for a device and judges whether its holder still
 * runs. FindPortLock builds the lock name from the path, plus a second name for the device a link
 * resolves to. It looks in each folder in order, and the first regular file with either name wins.
 * That file's process id comes from PidIn and its staleness from ProcessIsGone.
 */
#include "platform/PortLock.h"

#include <signal.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace veldrin {

namespace {

constexpr const char* DevFolder = "/dev/";

// The first number in a lock file: QLockFile writes "pid\napp\nhost\n", lockdev "      1234\n".
long PidIn(const std::string& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    long pid = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && pid < 100'000'000)
        pid = pid * 10 + (text[at++] - '0');
    return pid;
}

// Signal 0 only checks. Only ESRCH counts as gone, so a process that exists but refuses the check
// (EPERM) keeps the lock live, and pid 0 is never stale.
bool ProcessIsGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

const std::vector<std::string>& PortLockFolders() {
    static const std::vector<std::string> folders = {"/var/lock",       "/run/lock", "/var/spool/locks",
                                                     "/var/spool/uucp", "/tmp",      "/var/tmp"};
    return folders;
}

std::string PortLockFileName(const std::string& devicePath) {
    // substr(5) drops the five characters of "/dev/"; "/dev/pts/3" becomes "pts/3" and then
    // "pts_3".
    std::string name = devicePath.rfind(DevFolder, 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : name)
        if (c == '/') c = '_';
    return "LCK.." + name;
}

std::optional<PortLock> FindPortLock(const std::string& devicePath, const std::vector<std::string>& folders) {
    std::vector<std::string> names = {PortLockFileName(devicePath)};
    std::error_code error;
    // A by-id link resolves to, say, /dev/ttyUSB0, whose lock another program may have taken under
    // that name; when resolving fails only the first name is tried.
    const std::filesystem::path target = std::filesystem::canonical(devicePath, error);
    if (!error && target.string() != devicePath) names.push_back(PortLockFileName(target.string()));
    for (const std::string& folder : folders) {
        for (const std::string& name : names) {
            const std::string file = folder + "/" + name;
            if (!std::filesystem::is_regular_file(file, error)) continue;
            PortLock lock;
            lock.file = file;
            lock.pid = PidIn(file);
            lock.stale = ProcessIsGone(lock.pid);
            return lock;
        }
    }
    return std::nullopt;
}

}  // namespace veldrin
