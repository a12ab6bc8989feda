#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "session/StatusHub.h"

namespace veldrin {

// During a memory transfer no poll runs. Between two channels the transfer asks the radio for one
// field of the status when one is due, so the panel and the network clients keep a live radio:
// the frequency first, then the S-meter and the transmit state, then the mode. A field the radio
// reported meanwhile (a client's question, a transceive report) is not asked again. At most one
// field every `Spacing`: each question costs the read about a third of a channel's time, and the
// read must stay within a few percent of its time on the wire.
class GapRefresh : private StatusListener {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr std::chrono::milliseconds Spacing{1000};

    // Follows `hub` for the times the radio reported each field.
    GapRefresh(StatusHub& hub, Now now = {});
    ~GapRefresh() override;
    GapRefresh(const GapRefresh&) = delete;
    GapRefresh& operator=(const GapRefresh&) = delete;

    // A transfer begins: every field counts as just reported, so the first questions come after
    // a while, not all at once.
    void restart();
    // The field to ask for now, or nothing; the time it was asked starts the next spacing.
    std::optional<StatusField> due();

private:
    void statusChanged(const RadioStatus& status, const StatusChange& change) override;

    StatusHub& hub_;
    Now now_;
    Clock::time_point lastAsked_{};
    struct Followed {
        StatusField field;
        std::chrono::milliseconds maxAge;  // older than this, it is due
        Clock::time_point reported{};
    };
    Followed followed_[4];
};

}  // namespace veldrin
