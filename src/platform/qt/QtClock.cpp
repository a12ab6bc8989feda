/*
 * Reads the local wall-clock time once, so the date and time fields come from the same instant.
 */
#include "platform/qt/QtClock.h"

#include <QDateTime>

namespace veldrin {

LocalDateTime QtClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    return LocalDateTime{t.date().year(), t.date().month(),  t.date().day(),
                         t.time().hour(), t.time().minute(), t.time().second()};
}

}  // namespace veldrin
