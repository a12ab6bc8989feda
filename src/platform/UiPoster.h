#pragma once

#include <functional>

namespace veldrin {

// Hands work to the user-interface thread: it runs there later, between other events, in the
// order it was posted. May be called from any thread.
class UiPoster {
public:
    virtual ~UiPoster() = default;
    virtual void post(std::function<void()> work) = 0;
};

}  // namespace veldrin
