/*
 * Builds every logic object of one run from the given services and views, then links them: the
 * session's status hub feeds the displays, the session reports link events to the alerts, and the
 * tray reports to the window shortcuts. Members are built in their declaration order, not the
 * order of the initializer list. The destructor undoes each of these links before any member is
 * destroyed.
 */
#include "program/ProgramLogic.h"

#include <filesystem>

#include "control/AppFolder.h"
#include "control/MainFrameView.h"
#include "smeter/SmeterView.h"

namespace veldrin {

namespace {
// Joins the audio folder's name onto the application folder with the platform's separator; the
// recorder and the player both get this same path.
std::string AudioFolder(const std::string& appFolder) {
    return (std::filesystem::path(appFolder) / AudioFolderName).string();
}
}  // namespace

// A member handed to another's constructor must be declared before it in the class, since
// declaration order decides what is already built. For example, options_ comes before
// frequency_display_ and dial_lock_ before knob_.
ProgramLogic::ProgramLogic(ProgramServices services, ProgramViews views, StartUp::Overrides overrides)
    : settings_(services.settings),
      session_(services.session),
      frequency_display_(options_, views.frequency),
      status_display_(views.status),
      presence_(views.presence),
      digit_editor_(options_, frequency_display_, session_),
      digit_entry_(options_, frequency_display_, digit_editor_),
      channel_captions_(views.channelCaptions),
      dial_lock_(session_),
      knob_({digit_editor_, options_, session_, dial_lock_, views.knob}),
      step_picker_(options_, settings_, views.knob),
      wheel_(options_, digit_editor_),
      sliders_(session_, views.status),
      adjust_popup_(session_, options_, services.timers, views.adjustPopup),
      toggles_(session_, options_, adjust_popup_),
      tune_(session_, options_, views.status),
      mode_selection_(session_, picker_results_, views.selection),
      vfo_selection_(session_, options_, channel_captions_, views.selection),
      channel_selection_({session_, options_, memory_, channel_captions_, views.selection}),
      setup_({views.setup, views.frame, frequency_display_, settings_, options_, session_, services.port},
             overrides.port),
      reconnector_({session_, setup_, views.setup, presence_, settings_, options_, services.timers}),
      find_radio_({views.findRadio, setup_, session_, services.findRadio}),
      link_alerts_(session_, setup_, views.frame, presence_, reconnector_),
      smeter_graph_(views.smeter, session_, services.clock),
      tray_area_(services.tray),
      shortcuts_({views.mainWindow, views.smeter, views.shortcuts, options_, memory_, services.launcher,
                  services.appFolder}),
      recorder_(
          {views.recorder, services.soundInput, settings_, services.timers, AudioFolder(services.appFolder)}),
      player_({views.player, services.soundOutput, settings_, AudioFolder(services.appFolder)}),
      start_up_({views.frame, views.setup, views.clock, channel_captions_, views.panelLayout, views.knob,
                 knob_, settings_, options_, session_, setup_, memory_, services.clock, smeter_graph_,
                 tray_area_, services.appFolder},
                std::move(overrides)),
      clock_display_(services.clock, options_, views.clock),
      smeter_feed_(session_, smeter_graph_),
      shutdown_(session_, services.timer2, views.frame, tune_),
      memory_manager_({session_, options_, memory_, services.appFolder}),
      picker_popups_(picker_results_),
      channel_edit_panel_(memory_manager_, picker_popups_, mode_selection_, picker_results_),
      rigctl_server_({session_, options_, services.rigctlListener, services.timers, services.version}),
      rigctl_setup_({rigctl_server_, settings_, views.rigctlSetup}, services.rigctld),
      flrig_server_({session_, options_, services.flrigListener, services.timers, services.xmlRpcReader,
                     services.version}),
      flrig_setup_({flrig_server_, settings_, views.flrigSetup}, services.flrig) {
    // frame binds to the view object itself, not to the views parameter, so the handler stays
    // valid after the constructor returns; a failed save shows its reason in a message box.
    settings_.setSaveFailedHandler([&frame = views.frame](const std::string& reason) {
        frame.messageBox(SettingsNotSavedMessage(reason));
    });
    // The destructor unsubscribes these five again, so the hub keeps none of them once the logic
    // goes.
    session_.statusHub().subscribe(frequency_display_);
    session_.statusHub().subscribe(status_display_);
    session_.statusHub().subscribe(presence_);
    session_.statusHub().subscribe(sliders_);
    session_.statusHub().subscribe(vfo_mem_follower_);
    // The session's link events go to the alerts and the tray's events to the window shortcuts;
    // the destructor clears both.
    session_.setEvents(&link_alerts_);
    tray_area_.setEvents(&shortcuts_);
    // "Save/Reset" opens the ports anew: a search still running ends first. The reconnection
    // leaves the port alone while a search has it.
    setup_.setStartUp([this] {
        find_radio_.stopAndWait();
        start_up_.run();
    });
    reconnector_.holdOffWhile([this] { return find_radio_.busy(); });
}

// Detaches the session, tray and hub links first, so no event reaches a member while the members
// are destroyed in reverse declaration order.
ProgramLogic::~ProgramLogic() {
    tray_area_.setEvents(nullptr);
    session_.setEvents(nullptr);
    session_.statusHub().unsubscribe(vfo_mem_follower_);
    session_.statusHub().unsubscribe(sliders_);
    session_.statusHub().unsubscribe(presence_);
    session_.statusHub().unsubscribe(status_display_);
    session_.statusHub().unsubscribe(frequency_display_);
}

}  // namespace veldrin
