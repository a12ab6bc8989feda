#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace veldrin::sim::test {

// A program started for a test with its standard input and output on pipes; killed if still
// running when the object goes.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line of standard output, without its newline; empty after `timeout` or at the end.
    std::string readLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Everything until the program closes its output.
    std::string readAll(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // One line to the program's standard input.
    bool writeLine(const std::string& line);
    void signal(int number);
    // The exit status, or -1 when it did not end within `timeout` (it is then killed).
    int wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    std::string pending_;
};

// Runs `program` with `args` to its end and returns its standard output (stderr is dropped).
std::string RunAndCapture(const std::string& program, const std::vector<std::string>& args,
                          int* status = nullptr);

}  // namespace veldrin::sim::test
