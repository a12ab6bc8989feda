#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "panel/AdjustPopupView.h"
#include "panel/SelectionView.h"

namespace veldrin::test {

// The selection popups answer what the test sets; every opening is recorded with its place.
class RecordingSelectionView : public SelectionView {
public:
    // Every pickMode returns this; left empty, each pick answers with no mode.
    std::optional<int> modeToPick;
    std::optional<std::string> vfoToPick;
    std::vector<PopupPlace> modePlaces;
    std::vector<std::pair<PopupPlace, bool>> vfoLists;  // place, mainSub
    int memoryManagerShown = 0;
    // Runs while the memory manager is "open": what the operator does in it.
    std::function<void()> inMemoryManager;
    std::string scanCaption = "Start SMS";
    bool scanRed = false;

    std::optional<int> pickMode(PopupPlace place) override {
        modePlaces.push_back(place);
        return modeToPick;
    }
    std::optional<std::string> pickVfo(PopupPlace place, bool mainSub) override {
        vfoLists.emplace_back(place, mainSub);
        return vfoToPick;
    }
    void showMemoryManager() override {
        ++memoryManagerShown;
        // The hook runs inside the call, so whatever it changes is done before showMemoryManager
        // returns.
        if (inMemoryManager) inMemoryManager();
    }
    void setScanCaption(const std::string& text, bool red) override {
        scanCaption = text;
        scanRed = red;
    }
};

// Keeps what frmSlide shows.
class RecordingAdjustPopupView : public AdjustPopupView {
public:
    bool open = false;
    int opens = 0;
    std::vector<PopupPlace> places;
    int thumbLeft = 0;
    std::string caption;
    int labelLeft = 1080;

    void openAdjustPopup(PopupPlace place) override {
        open = true;
        ++opens;
        places.push_back(place);
        // Each opening clears what the last one left, so thumb, caption and label read after it
        // belong to this opening only.
        thumbLeft = 0;
        caption.clear();
        labelLeft = 1080;
    }
    void closeAdjustPopup() override { open = false; }
    void setAdjustThumbLeft(int left) override { thumbLeft = left; }
    void setAdjustValueCaption(const std::string& text) override { caption = text; }
    void setAdjustValueLeft(int left) override { labelLeft = left; }
};

}  // namespace veldrin::test
