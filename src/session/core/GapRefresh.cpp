/*
 * Records, from the hub's changes, when the radio last reported each followed field, and picks the
 * one to ask for: the one most past its maximum age, at most once per Spacing.
 */
#include "session/core/GapRefresh.h"

namespace veldrin {

using namespace std::chrono_literals;

GapRefresh::GapRefresh(StatusHub& hub, Now now)
    : hub_(hub),
      now_(now ? std::move(now) : Now([] { return Clock::now(); })),
      followed_{{StatusField::Frequency, 1500ms},
                {StatusField::Smeter, 3000ms},
                {StatusField::Transmit, 3000ms},
                {StatusField::Mode, 4500ms}} {
    hub_.subscribe(*this);
}

GapRefresh::~GapRefresh() { hub_.unsubscribe(*this); }

void GapRefresh::restart() {
    const auto now = now_();
    lastAsked_ = now;
    for (Followed& f : followed_) f.reported = now;
}

std::optional<StatusField> GapRefresh::due() {
    const auto now = now_();
    if (now - lastAsked_ < Spacing) return std::nullopt;
    // The field most overdue for its age.
    const Followed* most = nullptr;
    double mostOverdue = 0;
    for (const Followed& f : followed_) {
        // Example: 2 s after restart, frequency scores 2/1.5 = 1.33, the S-meter 0.67, so
        // frequency is picked; an equal score keeps the earlier entry.
        const double overdue = std::chrono::duration<double>(now - f.reported) / f.maxAge;
        if (overdue < 1.0 || (most && overdue <= mostOverdue)) continue;
        mostOverdue = overdue;
        most = &f;
    }
    if (!most) return std::nullopt;
    // reported is not reset when asked, so the field stays due until a reply of the radio reports
    // it.
    lastAsked_ = now;
    return most->field;
}

void GapRefresh::statusChanged(const RadioStatus&, const StatusChange& change) {
    // The program's own changes are unconfirmed by the radio and do not reset the age.
    if (!change.fromRadio) return;
    for (Followed& f : followed_)
        if (f.field == change.field) f.reported = now_();
}

}  // namespace veldrin
