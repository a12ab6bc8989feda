#include "platform/qt/QtUiPoster.h"

#include <QMetaObject>

namespace veldrin {

void QtUiPoster::post(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

}  // namespace veldrin
