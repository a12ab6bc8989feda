#pragma once

#include <QObject>

#include "platform/UiPoster.h"

namespace veldrin {

// Posts work to the thread this object lives on (made on the user-interface thread): Qt's queued
// calls keep the order. Work still waiting when the poster goes is dropped.
class QtUiPoster : public QObject, public UiPoster {
public:
    void post(std::function<void()> work) override;
};

}  // namespace veldrin
