/*
 * Starts a program with its standard input and output on pipes and its standard error sent to
 * /dev/null, then lets a test write lines to it, read its output against deadlines, signal it and
 * collect its exit status. readLine keeps any bytes past the first newline in pending_, and
 * readAll takes those over first, so the two can be mixed. wait reaps the child and sets pid_ to
 * -1, so the destructor does not kill or wait for it a second time.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

namespace veldrin::sim::test {

// Both pipe pairs are O_CLOEXEC so the parent's ends do not leak into the started program; the
// copies dup2 makes as stdin and stdout lose that flag. If either pipe fails, pid_ stays -1 and
// started() is false.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int pipeFds[2];
    int inFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    if (pipe2(inFds, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(inFds[0], STDIN_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        // Reached only when execvp fails, so wait then reports 127; _exit skips the stdio flushing
        // and exit handlers copied from the test program by fork.
        _exit(127);
    }
    // The parent closes the child's ends so that read on out_ sees end of file once the child's
    // output closes.
    close(pipeFds[1]);
    close(inFds[0]);
    out_ = pipeFds[0];
    in_ = inFds[1];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
    if (in_ >= 0) close(in_);
}

bool ChildProcess::writeLine(const std::string& line) {
    // A program that already ended must fail the test, not kill the test program.
    static const bool pipeSignalIgnored = (::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeSignalIgnored;
    const std::string text = line + "\n";
    return in_ >= 0 && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{out_, POLLIN, 0};
        // A poll timeout or interruption loops back to recompute `left`, so only the deadline or a
        // line ends the wait.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        // At end of file or on a read error an empty string comes back, and a partial line without
        // its newline stays in pending_.
        if (n <= 0) return {};
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::readAll(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string all = std::exchange(pending_, {});
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return all;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return all;
        all.append(buffer, static_cast<std::size_t>(n));
    }
}

void ChildProcess::signal(int number) {
    if (pid_ > 0) kill(pid_, number);
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // Checks every 10 ms without blocking; a child still running at the deadline is killed and
    // reaped here.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polling for the exit, not for timing
    }
    pid_ = -1;
    // A killed child reports 128 plus its signal, e.g. SIGTERM (15) gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// readAll waits up to its 60 s default for the output to close, then wait allows up to 60 s more.
std::string RunAndCapture(const std::string& program, const std::vector<std::string>& args, int* status) {
    ChildProcess child(program, args);
    std::string out = child.readAll();
    const int code = child.wait(std::chrono::seconds(60));
    if (status) *status = code;
    return out;
}

}  // namespace veldrin::sim::test
