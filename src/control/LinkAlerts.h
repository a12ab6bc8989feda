#pragma once

#include <string>

#include "session/SessionEvents.h"

namespace veldrin {

class MainFrameView;
class RadioPresence;
class Reconnector;
class RadioSession;
class SetupPanel;

// What the operator sees when the link reports trouble: the setup panel's message, the panel
// itself, and the message box of a lost port.
class LinkAlerts : public SessionEvents {
public:
    LinkAlerts(RadioSession& session, SetupPanel& setup, MainFrameView& frame, RadioPresence& presence,
               Reconnector& reconnector);

    void radioSilent() override;
    void portUnusable(const std::string& reason) override;
    void portOpenFailed(const std::string& reason) override;
    void pollingHalted() override;
    void portOpened(const std::string& portName) override;

private:
    RadioSession& session_;
    SetupPanel& setup_;
    MainFrameView& frame_;
    RadioPresence& presence_;
    Reconnector& reconnector_;
};

// The message box of a transaction that found no usable port.
inline constexpr const char* NoPortMessageBox = "No Port or Transciever";

}  // namespace veldrin
