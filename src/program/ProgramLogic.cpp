#include "program/ProgramLogic.h"

#include <filesystem>

#include "control/AppFolder.h"
#include "smeter/SmeterView.h"

namespace veldrin {

namespace {
std::string AudioFolder(const std::string& appFolder) {
    return (std::filesystem::path(appFolder) / AudioFolderName).string();
}
}  // namespace

ProgramLogic::ProgramLogic(ProgramServices services, ProgramViews views, StartUp::Overrides overrides)
    : settings_(services.settings),
      session_(services.port, services.timer1),
      frequency_display_(digits_, options_, views.frequency),
      status_display_(views.status),
      digit_editor_(digits_, options_, views.frequency, session_),
      digit_entry_(digits_, options_, views.frequency, digit_editor_),
      setup_({views.setup, views.frame, frequency_display_, settings_, options_, session_, services.port},
             overrides.port),
      link_alerts_(session_, setup_, views.frame),
      smeter_graph_(views.smeter, session_, digits_, services.clock),
      tray_area_(services.tray),
      shortcuts_({views.mainWindow, views.smeter, views.shortcuts, options_, memory_, services.launcher,
                  services.appFolder}),
      recorder_(
          {views.recorder, services.soundInput, settings_, services.timers, AudioFolder(services.appFolder)}),
      player_({views.player, services.soundOutput, settings_, AudioFolder(services.appFolder)}),
      start_up_({views.frame, views.setup, views.clock, views.channelCaptions, views.panelLayout, views.knob,
                 settings_, options_, session_, setup_, memory_, services.clock, smeter_graph_, tray_area_,
                 services.appFolder},
                std::move(overrides)),
      clock_display_(services.clock, options_, views.clock),
      smeter_feed_(session_, smeter_graph_),
      shutdown_(session_, services.timer2, views.frame) {
    session_.statusHub().subscribe(frequency_display_);
    session_.statusHub().subscribe(status_display_);
    session_.setEvents(&link_alerts_);
    tray_area_.setEvents(&shortcuts_);
    setup_.setStartUp([this] { start_up_.run(); });
}

ProgramLogic::~ProgramLogic() {
    tray_area_.setEvents(nullptr);
    session_.setEvents(nullptr);
    session_.statusHub().unsubscribe(status_display_);
    session_.statusHub().unsubscribe(frequency_display_);
}

}  // namespace veldrin
