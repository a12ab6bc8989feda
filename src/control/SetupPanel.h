#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/ProgramSettings.h"

namespace veldrin {

struct Options;
class FrequencyDisplay;
class MainFrameView;
class RadioSession;
class SerialPort;
class SetupPanelView;
enum class SetupCheckBox;

// The setup panel frmSetup in the lower part of the main window: shown by making the window
// tall, hidden by making it short. Every control stores its value the moment it changes;
// "Save/Reset" runs start-up again.
class SetupPanel {
public:
    static constexpr int WindowWidth = 8175;
    static constexpr int HiddenHeight = 4935;  // shpDisplay 4215 + 720
    static constexpr int ShownHeight = 7930;   // frmSetup 2895 + shpDisplay 4215 + 820

    struct Parts {
        SetupPanelView& view;
        MainFrameView& frame;
        FrequencyDisplay& frequency;
        ProgramSettings& settings;
        Options& options;
        RadioSession& session;
        SerialPort& port;  // for the list of serial devices
    };

    // A port override replaces the stored CommPort for this run.
    SetupPanel(Parts parts, std::optional<std::string> portOverride = {});

    // Start-up, which "Save/Reset" runs again.
    void setStartUp(std::function<void()> runStartUp) { run_start_up_ = std::move(runStartUp); }

    bool shown() const { return shown_; }
    // The port a first start proposes: the first /dev/serial/by-id/ device plugged in, else "1"
    // (the first built-in port).
    std::string firstStartPort() const;
    const std::string& message() const { return message_; }

    // Start-up makes the window short, which hides the panel.
    void hide();
    // Shows the panel when it is hidden; a shown panel stays. The link's troubles open it this way:
    // a message must never take the panel away.
    void showPanel();
    // lblMsg; the link's " No ComPort " keeps the panel open.
    void showMessage(const std::string& text);
    // Why the port could not be opened, beside the message.
    void showPortError(const std::string& reason);

    void onSetupMenuClick();
    void onPortChosen(const std::string& entry);
    void onComPropertiesClick();
    void onAddressChanged(const std::string& text);
    void onModelChosen(const std::string& model);
    void onCheckBoxClicked(SetupCheckBox box, bool ticked);
    void onMaxMemChanged(const std::string& text);
    void onTunePowerChosen(const std::string& text);
    void onUtcChosen(const std::string& text);
    void onBrowseClick();
    void onSaveResetClick();

    // A radio the search found ("Find radio"): the panel shows its port, model and address, and
    // "Save/Reset" stores them; what the operator chooses for one of them afterwards wins.
    void showFound(const std::string& port, const std::string& model, const std::string& address);

private:
    // The found values still to store, each empty once stored or overruled (SetupPanelFound.cpp).
    struct Found {
        std::string port, model, address;
    };
    void storeFound();
    std::vector<std::string> portList(const std::string& shown) const;

    Parts p_;
    std::function<void()> run_start_up_;
    std::optional<std::string> port_override_;
    bool shown_ = false;
    std::string message_ = "    ";  // lblMsg starts as four blanks
    Found found_;
};

// The texts the link's events put into the panel.
inline constexpr const char* NoComPortMessage = " No ComPort ";
inline constexpr const char* NoTransceiverMessage = " No Transceiver ";
// The title of the "Browse" dialog for the default sound player.
inline constexpr const char* BrowsePlayerTitle = "Default SoundPlayer";

}  // namespace veldrin
