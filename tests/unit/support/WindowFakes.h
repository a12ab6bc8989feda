#pragma once

#include <optional>
#include <string>
#include <vector>

#include "panel/WindowShortcutsView.h"
#include "panel/WindowVisibility.h"
#include "platform/ProcessLauncher.h"
#include "smeter/SmeterView.h"

namespace veldrin::test {

// A window's state as the window system would keep it; starts as given.
class RecordingWindow : public WindowVisibility {
public:
    bool minimised = false;
    bool visible = false;
    std::vector<std::string> calls;

    bool windowMinimised() const override { return minimised; }
    bool windowVisible() const override { return visible; }
    void showWindowNormal() override {
        minimised = false;
        visible = true;
        calls.push_back("showNormal");
    }
    void minimiseWindow() override {
        minimised = true;
        calls.push_back("minimise");
    }
    void hideWindow() override {
        visible = false;
        calls.push_back("hide");
    }
};

// frmSmeter: keeps the lines drawn since the last erase, the read-out and the button picture.
// It starts minimised and hidden, as the window is designed.
class RecordingSmeterView : public SmeterView {
public:
    struct Line {
        double x1, y1, x2, y2;
        GraphColour colour;
        // Compares the four coordinates and the colour member by member; the doubles must match
        // exactly, with no tolerance.
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;  // since the last erase
    // Counts every erase, also one on a graph that is already empty.
    int erases = 0;
    // Starts as "-" so a read-out never set stands apart from one set to empty text.
    std::string readout = "-";
    // Empty until the first setLineBarPicture call.
    std::optional<LineBarPicture> picture;
    bool minimised = true;
    bool visible = false;
    std::vector<std::string> windowCalls;

    void eraseGraph() override {
        ++erases;
        lines.clear();
    }
    void drawLine(double x1, double y1, double x2, double y2, GraphColour colour) override {
        lines.push_back({x1, y1, x2, y2, colour});
    }
    void setReadout(const std::string& text) override { readout = text; }
    void setLineBarPicture(LineBarPicture p) override { picture = p; }
    bool windowMinimised() const override { return minimised; }
    bool windowVisible() const override { return visible; }
    void showWindowNormal() override {
        minimised = false;
        visible = true;
        windowCalls.push_back("showNormal");
    }
    void minimiseWindow() override {
        minimised = true;
        windowCalls.push_back("minimise");
    }
    void hideWindow() override {
        visible = false;
        windowCalls.push_back("hide");
    }

    std::vector<Line> red() const {
        std::vector<Line> out;
        // The red lines keep their drawing order.
        for (const Line& l : lines)
            if (l.colour == GraphColour::Red) out.push_back(l);
        return out;
    }
};

class RecordingShortcutsView : public WindowShortcutsView {
public:
    int popups = 0;
    std::vector<std::string> messages;
    std::vector<std::string> dialogFolders;
    // Every play-file dialog answers with this; left empty, it answers with no file.
    std::optional<std::string> fileToChoose;

    void showTrayPopupMenu() override { ++popups; }
    std::optional<std::string> askPlayFile(const std::string& folder) override {
        dialogFolders.push_back(folder);
        return fileToChoose;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

class FakeLauncher : public ProcessLauncher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Start> starts;
    // This is only what startDetached returns: each start is recorded even when it reports
    // failure.
    bool succeeds = true;

    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        return succeeds;
    }
};

}  // namespace veldrin::test
