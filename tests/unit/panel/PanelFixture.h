#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel/DigitEditor.h"
#include "panel/FrequencyDisplay.h"
#include "panel/StatusDisplay.h"
#include "session/RadioSession.h"
#include "session/core/ReplyDispatcher.h"
#include "settings/Options.h"
#include "unit/support/FakeSerialPort.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/RecordingViews.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {

// The panel's displays and digit editor on a real radio session whose port records the frames
// written; replies are fed through the real reply dispatch.
class PanelFixture : public ::testing::Test {
protected:
    FakeSerialPort port;
    FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    RecordingFrequencyView frequencyView;
    RecordingStatusView statusView;
    FrequencyDisplay frequency{options, frequencyView};
    StatusDisplay status{statusView};
    DigitEditor editor{options, frequency, session};
    ReplyDispatcher replies{session.statusHub(), CoreOf(session).linkState()};

    PanelFixture() {
        session.statusHub().subscribe(frequency);
        session.statusHub().subscribe(status);
    }
    ~PanelFixture() override {
        session.statusHub().unsubscribe(status);
        session.statusHub().unsubscribe(frequency);
    }

    // Dispatches the replies given as hex text and returns what is left unconsumed.
    std::string dispatch(std::string replyHex) { return DispatchHex(replies, replyHex); }
    // A frequency reply ("03") with these data.
    void frequencyReply(const std::string& data) { dispatch("FEFE007003" + data + "FD"); }
    // The radio status holds `hz` (nothing: no frequency reported yet), as a reply would leave it.
    void radioAt(std::optional<std::uint64_t> hz) { session.statusHub().edit().frequencyHz = hz; }
    // The command texts written to the port so far.
    std::vector<std::string> sent() const { return port.commands(); }
};

}  // namespace veldrin::test
