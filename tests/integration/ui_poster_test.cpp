// QtUiPoster: work posted from another thread runs on the user-interface thread in order, and is
// destroyed there too, whatever it holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt/QtUiPoster.h"
#include "support/Pty.h"

namespace veldrin {
namespace {

// Notes the thread it is destroyed on.
class Held {
public:
    Held(std::mutex& mutex, std::vector<std::thread::id>& destroyedOn)
        : mutex_(mutex), destroyedOn_(destroyedOn) {}
    ~Held() {
        std::lock_guard lock(mutex_);
        destroyedOn_.push_back(std::this_thread::get_id());
    }

private:
    std::mutex& mutex_;
    std::vector<std::thread::id>& destroyedOn_;
};

TEST(QtUiPoster, WorkFromAnotherThreadRunsInOrderAndIsDestroyedOnTheUserInterfaceThread) {
    testing::EnsureQtCoreApplication();
    constexpr int Count = 500;
    QtUiPoster poster;
    std::mutex mutex;
    std::vector<std::thread::id> destroyedOn;
    std::vector<int> ran;  // user-interface thread only
    std::thread session([&] {
        for (int i = 0; i < Count; ++i) {
            auto held = std::make_shared<Held>(mutex, destroyedOn);
            poster.post([held = std::move(held), i, &ran] { ran.push_back(i); });
        }
    });
    // Runs the work while it is being posted, as the program's event loop does.
    while (ran.size() < static_cast<std::size_t>(Count)) QCoreApplication::sendPostedEvents(&poster);
    session.join();

    std::vector<int> expected(Count);
    for (int i = 0; i < Count; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(ran, expected);
    std::lock_guard lock(mutex);
    ASSERT_EQ(destroyedOn.size(), static_cast<std::size_t>(Count));
    for (const std::thread::id id : destroyedOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(QtUiPoster, WorkWaitingWhenThePosterGoesIsDroppedNotRun) {
    testing::EnsureQtCoreApplication();
    std::mutex mutex;
    std::vector<std::thread::id> destroyedOn;
    bool ran = false;
    {
        QtUiPoster poster;
        poster.post([held = std::make_shared<Held>(mutex, destroyedOn), &ran] { ran = true; });
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
    EXPECT_EQ(destroyedOn.size(), 1u);
}

}  // namespace
}  // namespace veldrin
