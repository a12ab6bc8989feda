/*
 * Binds the shared ServerSetup logic to the rigctld settings keys and default port 4532, and
 * passes the view calls that ServerSetup makes on to the panel's rigctld box.
 */
#include "rigctl/RigctlSetup.h"

#include "rigctl/RigctlSetupView.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

namespace {
constexpr int DefaultPort = 4532;
}  // namespace

int StoredRigctldPort(const std::string& text) { return StoredServerPort(text, DefaultPort); }

// view_ is declared before setup_, so it is bound before setup_ is built with this object as its
// view.
RigctlSetup::RigctlSetup(Parts parts, RigctlRunChoice run)
    : view_(parts.view),
      setup_({parts.server, parts.settings, *this}, {kKeyRigctld, kKeyRigctldPort, DefaultPort},
             std::move(run)) {}

void RigctlSetup::setServerEnabled(bool on) { view_.setRigctldEnabled(on); }
void RigctlSetup::setServerPortText(const std::string& text) { view_.setRigctldPortText(text); }
void RigctlSetup::setServerState(const std::string& text) { view_.setRigctldState(text); }

}  // namespace veldrin
