#pragma once

#include "session/RadioSession.h"
#include "session/core/SessionCore.h"

namespace veldrin {

// The session's own side, for tests that set up a situation there (the link in a given state, a
// frame sent by hand). The program reaches it only through RadioSession.
class RadioSessionTestAccess {
public:
    static SessionCore& core(RadioSession& session) { return *session.core_; }
    // Runs `work` on the session's side in the Panel lane; the link's state it leaves is reported
    // to the user-interface side as the session's own work's is.
    static void onSessionSide(RadioSession& session, std::function<void(SessionCore&)> work) {
        session.submit(SessionRunner::Lane::Panel, std::move(work));
    }
};

inline SessionCore& CoreOf(RadioSession& session) { return RadioSessionTestAccess::core(session); }

}  // namespace veldrin
