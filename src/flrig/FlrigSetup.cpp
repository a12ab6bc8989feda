/*
 * Connects the shared server setup to the flrig panel. ServerSetup gets this object as its view,
 * the Flrig and FlrigPort settings and port 12345. view_ is declared first, so it is already bound
 * when setup_ is built with *this.
 */
#include "flrig/FlrigSetup.h"

#include "flrig/FlrigSetupView.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

FlrigSetup::FlrigSetup(Parts parts, FlrigRunChoice run)
    : view_(parts.view),
      setup_({parts.server, parts.settings, *this}, {kKeyFlrig, kKeyFlrigPort, DefaultPort}, std::move(run)) {
}

void FlrigSetup::setServerEnabled(bool on) { view_.setFlrigEnabled(on); }
void FlrigSetup::setServerPortText(const std::string& text) { view_.setFlrigPortText(text); }
void FlrigSetup::setServerState(const std::string& text) { view_.setFlrigState(text); }

}  // namespace veldrin
