/*
 * Fakes for sound capture and playback, and recording views for the recorder and player windows.
 * The input and output fakes keep the events object they were given while a capture or playback
 * runs, and drop it on stop. The input fake also drops it on a failed start, so deliver() reaches
 * only a running capture. The views record every dialog and message and answer questions with
 * values the test set beforehand. DeviceListShown holds the last device list either window was
 * given.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/SoundPlayerView.h"
#include "audio/SoundRecorderView.h"
#include "platform/SoundInput.h"
#include "platform/SoundOutput.h"

namespace veldrin::test {

// Sound inputs: a list of names and one capture that the test feeds by hand.
class FakeSoundInput : public SoundInput {
public:
    std::vector<std::string> names;
    std::string startError;          // what start() answers; empty for success
    std::vector<std::string> calls;  // "start 1", "pause", "resume", "stop"
    // Holds the format of the last successful start; a failed start leaves the earlier one in
    // place.
    std::optional<PcmFormat> format;
    SoundInputEvents* events = nullptr;

    std::vector<std::string> deviceNames() override { return names; }
    std::string start(int index, const PcmFormat& f, SoundInputEvents& e) override {
        calls.push_back("start " + std::to_string(index));
        if (!startError.empty()) {
            // A failed start also forgets an earlier capture's events, so nothing is delivered
            // until a start succeeds.
            events = nullptr;
            return startError;
        }
        format = f;
        events = &e;
        return {};
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void stop() override {
        calls.push_back("stop");
        events = nullptr;
    }
    // Samples arriving from the running capture.
    void deliver(const std::string& pcm) {
        if (events) events->captured(pcm);
    }
};

// Sound outputs: a list of names and the playbacks asked for.
class FakeSoundOutput : public SoundOutput {
public:
    std::vector<std::string> names;
    std::string playError;
    struct Play {
        int index;
        PcmSource source;
    };
    std::vector<Play> plays;
    int stops = 0;
    SoundOutputEvents* events = nullptr;

    std::vector<std::string> deviceNames() override { return names; }
    std::string play(int index, const PcmSource& source, SoundOutputEvents& e) override {
        // A failed play records nothing and keeps the events of an earlier playback, unlike a
        // failed start on the input side.
        if (!playError.empty()) return playError;
        plays.push_back({index, source});
        events = &e;
        return {};
    }
    void stop() override {
        ++stops;
        events = nullptr;
    }
};

struct DeviceListShown {
    std::vector<std::string> names;
    int selected = -2;  // -2: never set
    std::string shown;
};

class RecordingRecorderView : public SoundRecorderView {
public:
    DeviceListShown list;
    bool listEnabled = true, saveEnabled = false, recordOn = false;
    // Counts only real changes: setting the same state again leaves the count alone, so a test can
    // tell one toggle from repeated calls.
    int recordOnChanges = 0;
    RecorderTransport transport = RecorderTransport::Stopped;
    std::vector<std::string> messages;
    std::vector<std::string> saveDialogs;  // "title|folder"
    // Every save dialog answers with this; left empty, it answers with no file.
    std::optional<std::string> fileToSave;
    std::vector<std::string> questions;  // "text|title"
    // Every yes/no question answers this; false unless the test sets it.
    bool answerYes = false;

    void setDeviceList(const std::vector<std::string>& names, int selected,
                       const std::string& shown) override {
        list = {names, selected, shown};
    }
    void setDeviceListEnabled(bool e) override { listEnabled = e; }
    void setSaveEnabled(bool e) override { saveEnabled = e; }
    void setRecordOnVisible(bool v) override {
        if (v != recordOn) ++recordOnChanges;
        recordOn = v;
    }
    void setTransport(RecorderTransport t) override { transport = t; }
    std::optional<std::string> askSaveFile(const std::string& title, const std::string& folder) override {
        saveDialogs.push_back(title + "|" + folder);
        return fileToSave;
    }
    bool askYesNo(const std::string& text, const std::string& title) override {
        questions.push_back(text + "|" + title);
        return answerYes;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

class RecordingPlayerView : public SoundPlayerView {
public:
    DeviceListShown list;
    // Starts as "-" so a test can tell a label never set from one set to an empty text.
    std::string fileLabel = "-";
    bool playing = false;
    std::vector<std::string> messages;
    std::vector<std::string> openDialogs;
    std::optional<std::string> fileToOpen;

    void setDeviceList(const std::vector<std::string>& names, int selected,
                       const std::string& shown) override {
        list = {names, selected, shown};
    }
    void setFileLabel(const std::string& text) override { fileLabel = text; }
    void setPlaying(bool p) override { playing = p; }
    std::optional<std::string> askOpenFile(const std::string& folder) override {
        openDialogs.push_back(folder);
        return fileToOpen;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

}  // namespace veldrin::test
