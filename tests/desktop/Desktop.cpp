/*
 * Starts an Xvfb server and a trayer tray host once per test program, but only after checking that
 * Xvfb, trayer and xdotool are all on PATH. Xvfb writes the display number it picked into a pipe
 * whose write end stays open in the child. Start reads that number up to the newline, sets DISPLAY
 * and QT_QPA_PLATFORM, and then starts trayer on that display. Both child pids go into a static
 * Processes whose destructor stops them at program exit, newest first. TheDesktop keeps the result
 * of the first Start, whether ready or not.
 */
#include "Desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace veldrin::desktoptest {

namespace {

// Walks each colon-separated PATH entry; empty entries are skipped rather than read as the current
// folder, and an unset PATH finds nothing.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Starts `argv` with its output thrown away; `keepFd` stays open in the child.
pid_t Spawn(const std::vector<std::string>& argv, int keepFd = -1) {
    // The parent gets the child's pid, or -1 when fork fails; only the child goes on past the next
    // line.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // Closes inherited descriptors 3 to 255 so the child holds no pipe ends of the parent, except
    // keepFd, which Xvfb writes its display number to.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) ::close(fd);
    // The argument list ends with the null pointer execvp needs; if exec fails, the child leaves
    // with _exit(127) and so runs none of the parent's exit handlers or static destructors.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Owns the spawned pids for the rest of the program.
class Processes {
public:
    ~Processes() {
        // The tray host first, then the X server it runs on.
        for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) {
            ::kill(*it, SIGTERM);
            ::waitpid(*it, nullptr, 0);
        }
    }
    void keep(pid_t pid) { pids_.push_back(pid); }

private:
    std::vector<pid_t> pids_;
};

Desktop Start() {
    Desktop desktop;
    const char* required = std::getenv("VELDRIN_DESKTOP");
    desktop.required = required && std::string(required) == "required";
    for (const char* tool : {"Xvfb", "trayer", "xdotool"}) {
        if (!OnPath(tool)) {
            desktop.why = std::string(tool) + " is not installed (scripts/install-deps.sh installs it)";
            return desktop;
        }
    }
    // Static, so the children are stopped only when the program ends; it is made only once all
    // three tools are found.
    static Processes processes;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        desktop.why = "no pipe";
        return desktop;
    }
    // The parent closes its own copy of the write end right after, so that a read sees end of file
    // once Xvfb exits instead of blocking.
    const pid_t xvfb = Spawn(
        {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        pipeFds[1]);
    ::close(pipeFds[1]);
    processes.keep(xvfb);
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    // Reads one byte at a time until a newline, end of file, an error or 10 seconds without data;
    // for example "99\n" gives number "99" and display ":99".
    while (::poll(&wait, 1, 10000) > 0) {
        char c = 0;
        if (::read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(pipeFds[0]);
    if (number.empty()) {
        desktop.why = "Xvfb did not start";
        return desktop;
    }
    // Setting QT_QPA_PLATFORM to xcb overrides ensureApplication's offscreen default, so the
    // QApplication has to be made after this.
    desktop.display = ":" + number;
    ::setenv("DISPLAY", desktop.display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    processes.keep(Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                          "120", "--height", "32", "--SetDockType", "true"}));
    desktop.ready = true;
    return desktop;
}

}  // namespace

const Desktop& TheDesktop() {
    // Start runs only once; a desktop that failed to start is not tried again on a later call.
    static const Desktop desktop = Start();
    return desktop;
}

bool XdoTool(const QStringList& arguments) { return QProcess::execute("xdotool", arguments) == 0; }

}  // namespace veldrin::desktoptest
