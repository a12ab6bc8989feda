#pragma once

#include <string>
#include <vector>

#include "unit/control/ProgramFixture.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {

// The whole program logic, started normally for a model, with the radio's answers fed through
// the real link and reply dispatch.
class PanelControlsFixture : public ProgramFixture {
protected:
    // Start-up for `model` with these settings stored first; what start-up sent is forgotten.
    void start(const std::string& model,
               const std::vector<std::pair<std::string, std::string>>& stored = {}) {
        for (const auto& [key, value] : stored) settings.set(key, value);
        startNormally(model);
    }
    // The radio answers `query` with `data` once; the commands it took are forgotten.
    void radioSays(const std::string& query, const std::string& data) {
        port.data[query] = data;
        CoreOf(session()).Send(Query(query));
        port.data.erase(query);
        port.commands.clear();
    }
    // The commands sent since the last call, then forgotten.
    std::vector<std::string> sent() {
        std::vector<std::string> out = port.commands;
        port.commands.clear();
        return out;
    }
    using Commands = std::vector<std::string>;
};

}  // namespace veldrin::test
