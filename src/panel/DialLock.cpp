/*
 * Sends the lock state opposite to the one the status holds now.
 */
#include "panel/DialLock.h"

#include "session/RadioSession.h"

namespace veldrin {

void DialLock::toggle() { session_.setDialLock(!session_.status().DialLocked); }

}  // namespace veldrin
