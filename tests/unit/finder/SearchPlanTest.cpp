// What the search asks where, and how long that may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "finder/ProbeTiming.h"
#include "finder/RadioSearch.h"
#include "finder/SearchPlan.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;

TEST(SearchPlan, TheUsualAddressesFirstThenEveryOtherOneARadioCanHave) {
    EXPECT_EQ(UsualAddresses(), (std::vector<std::uint8_t>{0x70, 0x66, 0x6E}));
    const auto every = ScanAddresses();
    // The scan covers 0x01 to 0xDF, which is 223 values. Removing the three usual addresses leaves
    // 220. The values 0x00, 0xE0 and 0xFE lie outside that range, but their absence is checked all
    // the same.
    EXPECT_EQ(every.size(), 0xDFu - 3u);
    EXPECT_EQ(every.front(), 0x01);
    EXPECT_EQ(every.back(), 0xDF);
    for (std::uint8_t skipped : {0x00, 0x66, 0x6E, 0x70, 0xE0, 0xFE})
        EXPECT_EQ(std::count(every.begin(), every.end(), skipped), 0) << int(skipped);
    EXPECT_TRUE(std::is_sorted(every.begin(), every.end()));
}

TEST(SearchPlan, FourThousandEightHundredFirstThenTheOtherSpeedsARadioOffers) {
    // Both lists start at 4800. The every-address search leaves out 1200 and 300 baud, which have
    // the longest question waits of the five speeds.
    EXPECT_EQ(RadioSearch::SpeedsOf(SearchRequest::Addresses::Usual),
              (std::vector<int>{4800, 9600, 19200, 1200, 300}));
    EXPECT_EQ(RadioSearch::SpeedsOf(SearchRequest::Addresses::Every), (std::vector<int>{4800, 9600, 19200}));
}

TEST(SearchPlan, EachDeviceIsSearchedOnceUnderItsStableName) {
    const std::map<std::string, std::string> links{{"/dev/serial/by-id/usb-FTDI_CI-V", "/dev/ttyUSB1"},
                                                   {"/dev/serial/by-id/usb-Silabs", "/dev/ttyUSB0"}};
    // Maps a link to its target and leaves any other path unchanged, so two names for one device
    // compare equal.
    auto canonical = [&links](const std::string& path) {
        const auto link = links.find(path);
        return link == links.end() ? path : link->second;
    };
    // Both by-id links come first under their own names. /dev/ttyUSB0 and /dev/ttyUSB1 are dropped
    // because a link already stands for each. The empty path and the second /dev/ttyUSB2 are
    // dropped too, and the rest keep the order they first appeared in.
    EXPECT_EQ(SearchPorts({"/dev/serial/by-id/usb-FTDI_CI-V", "/dev/serial/by-id/usb-Silabs", "/dev/ttyUSB0",
                           "/dev/ttyUSB1", "/dev/ttyUSB2", "", "/dev/ttyS0", "/dev/ttyUSB2"},
                          canonical),
              (std::vector<std::string>{"/dev/serial/by-id/usb-FTDI_CI-V", "/dev/serial/by-id/usb-Silabs",
                                        "/dev/ttyUSB2", "/dev/ttyS0"}));
    // A device named before its link keeps its place, under the link's name.
    EXPECT_EQ(SearchPorts({"/dev/ttyUSB0", "/dev/pts/3", "/dev/serial/by-id/usb-Silabs"}, canonical),
              (std::vector<std::string>{"/dev/serial/by-id/usb-Silabs", "/dev/pts/3"}));
}

TEST(ProbeTiming, AQuestionNobodyAnswersCostsItsWireTimeTheAdapterAndTheRadiosTurnaround) {
    // These match ten bit-times rounded up to a whole microsecond: 10/4800 s is 2083.3 µs, giving
    // 2084, and 10/300 s is 33333.3 µs, giving 33334.
    EXPECT_EQ(probe::CharTime(4800), 2084us);
    EXPECT_EQ(probe::CharTime(300), 33334us);
    // 6 characters, 20 ms adapter, 80 ms turnaround, one character of an answer.
    EXPECT_EQ(probe::QuestionWait(4800), 7 * 2084us + 100ms);
    EXPECT_EQ(probe::QuestionWait(300), 7 * 33334us + 100ms);
}

TEST(ProbeTiming, TheUsualAddressesOfOnePortAtEverySpeedTakeLessThanFiveSeconds) {
    const auto speeds = RadioSearch::SpeedsOf(SearchRequest::Addresses::Usual);
    // By the QuestionWait figures, one address at all five speeds waits about 817 ms, so the three
    // usual addresses come to about 2.45 s.
    const auto usual = probe::SearchDuration(1, UsualAddresses().size(), speeds);
    EXPECT_LE(usual, 5s) << usual.count() << " ms";
    // Every address of one port: over a minute, which is why it is only offered.
    const auto every = probe::SearchDuration(1, ScanAddresses().size(),
                                             RadioSearch::SpeedsOf(SearchRequest::Addresses::Every));
    // At the three fast speeds one address waits about 326 ms, so 220 addresses come to about 71.6
    // s.
    EXPECT_GT(every, 60s);
    // Two ports take twice as long as one.
    EXPECT_NEAR(probe::SearchDuration(2, 220, {4800}).count(),
                2 * probe::SearchDuration(1, 220, {4800}).count(), 1);
}

TEST(ProbeTiming, DurationsAreToldInRoundSecondsAndMinutes) {
    // Times are rounded up to whole seconds, so 2450 ms and 200 ms both go up. A zero seconds part
    // is left off after the minutes, and 72.4 s becomes 73 s, that is 1 min 13 s.
    EXPECT_EQ(probe::DurationText(2450ms), "about 3 s");
    EXPECT_EQ(probe::DurationText(200ms), "about 1 s");
    EXPECT_EQ(probe::DurationText(60s), "about 1 min");
    EXPECT_EQ(probe::DurationText(72'400ms), "about 1 min 13 s");
}

}  // namespace
}  // namespace veldrin
