#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/SessionEvents.h"

namespace veldrin::test {

// Records what the link and the polling cycle report, in order.
class RecordingEvents : public SessionEvents {
public:
    std::vector<std::string> calls;
    // Runs while an event is being reported, as the window's reactions do (a message box open).
    std::function<void()> during;

    void radioSilent() override { record("radioSilent"); }
    void portUnusable(const std::string& reason) override { record("portUnusable '" + reason + "'"); }
    void portOpenFailed(const std::string& reason) override { record("portOpenFailed '" + reason + "'"); }
    void pollingHalted() override { record("pollingHalted"); }

private:
    void record(const std::string& call) {
        calls.push_back(call);
        if (during) during();
    }
};

}  // namespace veldrin::test
