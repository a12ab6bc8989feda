#pragma once

#include <QString>
#include <memory>
#include <string>

namespace veldrin::sim {
class SimulatedRadio;
}

namespace veldrin::app {

// The radio of a demonstration run: the simulator on a pseudo-terminal, paced at 4800 baud
// like a real CI-V line, for as long as this object lives.
class DemoRadio {
public:
    // Throws std::runtime_error when the simulator cannot start; `model` must be a known model name.
    explicit DemoRadio(const std::string& model);
    ~DemoRadio();

    const std::string& portPath() const { return path_; }

private:
    std::unique_ptr<sim::SimulatedRadio> radio_;
    std::string path_;
};

}  // namespace veldrin::app
