#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/Options.h"
#include "link/DigitModel.h"
#include "link/FrequencyCodes.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "link/ReplyDispatcher.h"
#include "RecordingViews.h"

namespace veldrin::test {

// The link's logic wired to recording views; commands sent by the digit editor are collected.
class LinkLogicFixture : public ::testing::Test {
protected:
    Options options;
    LinkState link;
    RadioState radio;
    DigitModel digits;
    RecordingFrequencyView frequencyView;
    RecordingStatusView statusView;
    std::vector<std::string> sent;
    FrequencyCodes frequency{digits, radio, link, options, frequencyView,
                             [this](const std::string& command) { sent.push_back(command); }};
    ReplyDispatcher dispatcher{radio, options, frequency, statusView};

    // Dispatches the replies given as hex text and returns what is left unconsumed.
    std::string dispatch(std::string replyHex) {
        dispatcher.DispatchReplies(replyHex);
        return replyHex;
    }
};

}  // namespace veldrin::test
