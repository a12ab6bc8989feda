#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/TimerFactory.h"
#include "unit/support/FakeTimer.h"

namespace veldrin::test {

// Hands out FakeTimers and keeps each one's tick, so a test can see whether a timer runs and
// deliver its ticks by hand: `tick("frmSlide.Timer1")`.
class FakeTimerFactory : public TimerFactory {
public:
    struct Made {
        FakeTimer* timer = nullptr;
        std::function<void()> onTick;
        int intervalMs = 0;
    };
    std::map<std::string, Made> made;

    std::unique_ptr<PollTimer> makeTimer(const char* name, int intervalMs,
                                         std::function<void()> onTick) override {
        auto timer = std::make_unique<ForgetfulTimer>(this, name);
        made[name] = Made{timer.get(), std::move(onTick), intervalMs};
        return timer;
    }
    // The timer of that name, or null when none was made (or it is gone).
    FakeTimer* timer(const std::string& name) {
        auto found = made.find(name);
        return found == made.end() ? nullptr : found->second.timer;
    }
    bool running(const std::string& name) {
        FakeTimer* t = timer(name);
        return t && t->active;
    }
    // One tick, delivered only while the timer runs, as a real timer would.
    void tick(const std::string& name) {
        auto found = made.find(name);
        if (found != made.end() && found->second.timer && found->second.timer->active) found->second.onTick();
    }

private:
    // Tells the factory when it goes, so a timer of a closed window is not ticked.
    class ForgetfulTimer : public FakeTimer {
    public:
        ForgetfulTimer(FakeTimerFactory* factory, std::string name)
            : factory_(factory), name_(std::move(name)) {}
        ~ForgetfulTimer() override {
            auto found = factory_->made.find(name_);
            if (found != factory_->made.end() && found->second.timer == this) found->second.timer = nullptr;
        }

    private:
        FakeTimerFactory* factory_;
        std::string name_;
    };
};

}  // namespace veldrin::test
