#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/ClockView.h"
#include "control/MainFrameView.h"
#include "control/SetupPanelView.h"
#include "link/CivFrame.h"
#include "link/CommandCatalogue.h"
#include "panel/ChannelCaptionView.h"
#include "panel/KnobView.h"
#include "panel/PanelLayout.h"
#include "panel/RadioPresence.h"
#include "platform/Clock.h"
#include "platform/PollTimer.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "platform/TrayIcon.h"
#include "unit/support/FakeTimer.h"

namespace veldrin::test {

// True for the bodies of the program's queries (a memory read among them): the radio answers
// them with data, not with FB.
inline bool IsQueryBody(const Bytes& body) {
    static const std::vector<const CivCommand*> queries = {
        &cmd::ReadMode,     &cmd::ReadFrequency, &cmd::ReadSmeter,        &cmd::AfLevel,
        &cmd::SquelchLevel, &cmd::RfPower,       &cmd::ReadTransmitState, &cmd::ReadSquelchStatus,
        &cmd::RfGain,       &cmd::NoiseBlanker,  &cmd::NoiseReduction,    &cmd::AutoNotch,
        &cmd::ManualNotch1, &cmd::ManualNotch2,  &cmd::DialLock,          &cmd::Preamp,
        &cmd::Brightness,   &cmd::NbLevel,       &cmd::NbLevel746,        &cmd::NbWidth,
        &cmd::NrLevel,      &cmd::Nf1Level,      &cmd::Nf2Level,          &cmd::ReadSplit};
    for (const CivCommand* query : queries)
        if (query->body() == body) return true;
    return body.size() >= 4 && body.size() <= 5 && body[0] == 0x1A && body[1] == 0x00;
}

// A serial port that behaves like a radio on the CI-V bus: every frame written comes back as its
// echo followed by the radio's answer: the data set for the command, or else an FB for a setting
// and an FA (refused) for a query. Records the command text of every frame written.
class RadioLikePort : public SerialPort {
public:
    std::string address = "70";
    std::vector<std::string> commands;        // command texts, in the order written
    std::vector<Bytes> frames;                // the whole frames written
    std::vector<std::string> opened;          // port names given to open
    std::vector<std::string> lines;           // "rts 1", "dtr 0", "close"
    std::vector<std::size_t> closedAfter;     // how many commands had been written at each close
    std::map<std::string, std::string> data;  // command -> data of its answer
    std::set<std::string> silentFor;          // commands the radio does not answer
    std::set<std::string> unusableFor;        // commands whose write finds the port gone
    bool silent = false;                      // the radio answers nothing at all
    bool refuseAll = false;                   // the radio answers every command with FA
    bool openSucceeds = true;
    bool isOpen_ = false;
    std::string reason = "No such device: /dev/ttyS0";
    std::vector<std::string> ports = {"/dev/ttyUSB0", "/dev/serial/by-id/usb-CI-V"};

    bool open(const std::string& portName) override {
        opened.push_back(portName);
        isOpen_ = openSucceeds;
        return openSucceeds;
    }
    void close() override {
        lines.push_back("close");
        closedAfter.push_back(commands.size());
        isOpen_ = false;
    }
    bool isOpen() const override { return isOpen_; }
    std::string openError() const override { return reason; }
    void write(const std::vector<std::uint8_t>& bytes) override {
        // FE FE <radio> 00 <command...> FD
        const std::string command = bytes.size() >= 6 ? ToHex(Bytes(bytes.begin() + 4, bytes.end() - 1)) : "";
        commands.push_back(command);
        frames.push_back(bytes);
        if (unusableFor.count(command)) throw PortUnusableError("gone");
        pending_ = bytes;
        if (!silent && !silentFor.count(command)) {
            auto found = data.find(command);
            const std::string answer =
                refuseAll             ? "FEFE00" + address + "FAFD"
                : found != data.end() ? "FEFE00" + address + command + found->second + "FD"
                : IsQueryBody(Bytes(bytes.begin() + 4, bytes.end() - 1)) ? "FEFE00" + address + "FAFD"
                                                                         : "FEFE00" + address + "FBFD";
            const Bytes answerBytes = FromHex(answer).value();
            pending_.insert(pending_.end(), answerBytes.begin(), answerBytes.end());
        }
    }
    // The echo and the answer come at once; a read that finds nothing lets its wait pass.
    std::vector<std::uint8_t> read(std::chrono::microseconds wait) override {
        if (pending_.empty()) now_ += wait;
        return std::exchange(pending_, {});
    }
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void setRts(bool high) override { lines.push_back(std::string("rts ") + (high ? "1" : "0")); }
    void setDtr(bool high) override { lines.push_back(std::string("dtr ") + (high ? "1" : "0")); }
    std::vector<std::string> availablePorts() const override { return ports; }

private:
    std::vector<std::uint8_t> pending_;
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
};

// Settings in memory, section and key matched without regard to case.
class MemorySettings : public SettingsStore {
public:
    std::map<std::string, std::string> values;  // "title/section/key" in lower case -> value
    mutable std::vector<std::string> reads;     // keys read, as asked
    std::vector<std::string> saves;             // "Key=value"

    std::string get(const std::string& appTitle, const std::string& section, const std::string& key,
                    const std::string& defaultValue) const override {
        reads.push_back(key);
        auto found = values.find(address(appTitle, section, key));
        return found == values.end() ? defaultValue : found->second;
    }
    bool failSaves = false;  // a store that cannot keep anything (a read-only file)
    bool save(const std::string& appTitle, const std::string& section, const std::string& key,
              const std::string& value) override {
        saves.push_back(key + "=" + value);
        if (failSaves) return false;
        values[address(appTitle, section, key)] = value;
        return true;
    }
    std::string saveError() const override {
        return failSaves ? "/home/op/.config/VELDRIN/veldrin.ini: Permission denied" : "";
    }
    void set(const std::string& key, const std::string& value) {
        values[address("VELDRIN", "Properties", key)] = value;
    }
    std::optional<std::string> stored(const std::string& key) const {
        auto found = values.find(address("VELDRIN", "Properties", key));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool wasRead(const std::string& key) const {
        return std::any_of(reads.begin(), reads.end(),
                           [&](const std::string& k) { return lower(k) == lower(key); });
    }

private:
    static std::string lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    static std::string address(const std::string& t, const std::string& s, const std::string& k) {
        return lower(t) + "/" + lower(s) + "/" + lower(k);
    }
};

class FixedClock : public Clock {
public:
    LocalDateTime time{2024, 5, 1, 0, 10, 30};
    LocalDateTime now() const override { return time; }
};

// The notification facility: keeps every call, and whether an icon is there.
class RecordingTrayIcon : public TrayIcon {
public:
    std::vector<std::string> calls;  // "add id=.. cb icon tip=VELDRIN", "modify tip=..", "delete id=.."
    std::vector<TrayIconRecord> records;
    TrayMouseListener* listener = nullptr;
    bool shown = false;

    void add(const TrayIconRecord& r) override {
        records.push_back(r);
        calls.push_back("add" + describe(r));  // the id is drawn at random
        shown = true;
    }
    void modify(const TrayIconRecord& r) override {
        records.push_back(r);
        calls.push_back("modify" + describe(r));
    }
    void remove(const TrayIconRecord& r) override {
        records.push_back(r);
        calls.push_back("delete id=" + std::to_string(r.iconId));
        shown = false;
    }
    void setMouseListener(TrayMouseListener* l) override { listener = l; }

private:
    static std::string describe(const TrayIconRecord& r) {
        std::string text;
        if (r.callbackValid) text += " cb";
        if (r.iconValid) text += " icon";
        if (r.tipValid) text += " tip=" + r.tip;
        return text;
    }
};

// Keeps what the main window would show, over every area's view but the frequency and status
// displays.
class RecordingMainWindow : public MainFrameView,
                            public SetupPanelView,
                            public ClockView,
                            public ChannelCaptionView,
                            public PanelLayoutView,
                            public KnobView,
                            public RadioPresenceView {
public:
    std::string caption, message, portErrorReason, localTime, utcTime, stepCaption, memChannel, vfoMem;
    int width = 0, height = 0;
    std::map<std::string, bool> visible;  // "mnuLock", "picMNF2", "picNBW", "brightness"
    std::vector<std::string> portList;
    std::string portShown, address, addressHint, model, maxMem, tunePower, utc, playerPath;
    std::map<SetupCheckBox, bool> checks;
    std::vector<std::string> boxes;
    std::optional<std::string> fileToChoose;
    std::vector<std::string> propertiesDialogs;
    int unloads = 0, closes = 0;
    // The knob: every red button drawn (x, y in twips), and what frmStep answers.
    std::vector<std::pair<double, double>> knobButtons;
    std::optional<int> stepToPick;
    std::vector<PopupPlace> stepPickerPlaces;

    void setCaption(const std::string& text) override { caption = text; }
    void setWindowSizeTwips(int w, int h) override {
        width = w;
        height = h;
    }
    void setPanelMessage(const std::string& text) override { message = text; }
    void setPortErrorReason(const std::string& text) override { portErrorReason = text; }
    void setLocalTime(const std::string& t) override { localTime = t; }
    void setUtcTime(const std::string& t) override { utcTime = t; }
    void setStepCaption(const std::string& t) override { stepCaption = t; }
    void setMemChannelCaption(const std::string& t) override { memChannel = t; }
    void setVfoMemCaption(const std::string& t) override { vfoMem = t; }
    void setScanLabelVisible(bool v) override { visible["lblSelMemScan"] = v; }
    void setDialLockMenuVisible(bool v) override { visible["mnuLock"] = v; }
    void setManualNotch2Visible(bool v) override { visible["picMNF2"] = v; }
    void setNoiseBlankerWidthVisible(bool v) override { visible["picNBW"] = v; }
    void setBrightnessSliderVisible(bool v) override { visible["brightness"] = v; }
    void setPortList(const std::vector<std::string>& names, const std::string& shown) override {
        portList = names;
        portShown = shown;
    }
    void setAddressText(const std::string& t) override { address = t; }
    void setAddressHint(const std::string& t) override { addressHint = t; }
    void setModelText(const std::string& t) override { model = t; }
    void setCheckBox(SetupCheckBox box, bool ticked) override { checks[box] = ticked; }
    void setMaxMemText(const std::string& t) override { maxMem = t; }
    void setTunePowerText(const std::string& t) override { tunePower = t; }
    void setUtcText(const std::string& t) override { utc = t; }
    void setPlayerPath(const std::string& p) override { playerPath = p; }
    void messageBox(const std::string& text) override { boxes.push_back(text); }
    std::optional<std::string> askOpenFile(const std::string&, const std::string&) override {
        return fileToChoose;
    }
    void showPortPropertiesDialog(const std::string& portName) override {
        propertiesDialogs.push_back(portName);
    }
    void showKnobButton(double x, double y) override { knobButtons.emplace_back(x, y); }
    std::optional<int> pickStep(PopupPlace place) override {
        stepPickerPlaces.push_back(place);
        return stepToPick;
    }
    bool editing = false;
    bool operatorIsEditing() const override { return editing; }
    void unloadSecondaryWindows() override { ++unloads; }
    void closeMainWindow() override { ++closes; }
    bool radioLive = true;
    std::string noRadioReason, retrying;
    void setRadioLive(bool live, const std::string& why, const std::string& retry) override {
        radioLive = live;
        noRadioReason = why;
        retrying = retry;
    }
    std::vector<std::string> firstSteps;
    void setFirstSteps(const std::vector<std::string>& lines) override { firstSteps = lines; }
    bool findRadioOffered = false;
    void setFindRadioOffered(bool offered) override { findRadioOffered = offered; }
};

}  // namespace veldrin::test
