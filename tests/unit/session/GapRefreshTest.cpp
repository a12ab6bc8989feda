// What a memory transfer asks the radio for between two channels: the field most overdue for its
// age, at most one a second, and nothing the radio has just told anyway.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "session/core/GapRefresh.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;

TEST(GapRefresh, TheMostOverdueFieldAtMostOneASecondAndNothingJustReported) {
    StatusHub hub;
    GapRefresh::Clock::time_point now{};
    GapRefresh refresh(hub, [&now] { return now; });
    refresh.restart();
    struct Step {
        std::chrono::milliseconds after;      // since the transfer began
        std::optional<StatusField> reported;  // the radio tells this field first
        std::optional<StatusField> due;
    } steps[] = {
        {500ms, std::nullopt, std::nullopt},
        {1600ms, std::nullopt, StatusField::Frequency},
        {1700ms, std::nullopt, std::nullopt},            // one a second
        {2700ms, StatusField::Frequency, std::nullopt},  // told by a client's question meanwhile
        {3800ms, std::nullopt, StatusField::Smeter},
        {4800ms, std::nullopt, StatusField::Transmit},
        {5800ms, std::nullopt, StatusField::Frequency},
        {6800ms, std::nullopt, StatusField::Mode},
    };
    for (const Step& step : steps) {
        now = GapRefresh::Clock::time_point{} + step.after;
        if (step.reported) hub.publish({*step.reported, 0, true});
        const std::optional<StatusField> due = refresh.due();
        EXPECT_EQ(due, step.due) << step.after.count() << " ms";
        if (due) hub.publish({*due, 0, true});  // the radio answers the question
    }
    // What the program itself shows at once is not the radio's word.
    now += 10s;
    hub.publish({StatusField::Frequency, 0, false});
    EXPECT_EQ(refresh.due(), StatusField::Frequency);
}

}  // namespace
}  // namespace veldrin
