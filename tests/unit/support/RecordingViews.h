#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "panel/FrequencyView.h"
#include "panel/StatusView.h"

namespace veldrin::test {

// Keeps the state a real window would show, and every call in order.
class RecordingFrequencyView : public FrequencyView {
public:
    std::array<int, 9> digitImage{};
    // Every position starts visible, so shown() prints digits until the code under test hides
    // some.
    std::array<bool, 9> digitVisible{true, true, true, true, true, true, true, true, true};
    std::array<bool, 9> marker{};
    int modePicture = -1;
    std::array<bool, 4> filterVisible{};  // index 1..3
    std::vector<std::string> calls;

    void setDigitImage(int position, int digit) override {
        digitImage.at(position) = digit;
        calls.push_back("digit " + std::to_string(position) + "=" + std::to_string(digit));
    }
    void setDigitVisible(int position, bool visible) override { digitVisible.at(position) = visible; }
    void setMarkerVisible(int k, bool visible) override {
        marker.at(k) = visible;
        calls.push_back("marker " + std::to_string(k) + (visible ? " on" : " off"));
    }
    void setModePicture(int modeIndex) override { modePicture = modeIndex; }
    void setFilterIndicatorVisible(int k, bool visible) override { filterVisible.at(k) = visible; }

    // Display positions, '-' for a hidden one.
    std::string shown() const {
        std::string text;
        // Example: digit images 0,1,4,1,9,5,0,0,0 with the first position hidden read "-14195000".
        // An image outside 0..9 gives a character that is no digit.
        for (int i = 0; i < 9; ++i) text += digitVisible[i] ? static_cast<char>('0' + digitImage[i]) : '-';
        return text;
    }
};

class RecordingStatusView : public StatusView {
public:
    std::array<bool, 12> segment{};
    struct Thumb {
        int top = -1;
        int percent = -1;
    };
    // Top and percent start at -1 so a test can tell a thumb never set from one set to zero;
    // moveSliderThumb changes only the top.
    std::array<Thumb, 5> thumb{};
    bool tx = false, squelchOpen = false, lock = false;
    int preamp = -1;
    int tunePicture = -1;                               // -1 never set, else 0/1
    std::array<int, 6> button{-1, -1, -1, -1, -1, -1};  // -1 never set, else 0/1

    void setSmeterSegmentLit(int k, bool lit) override { segment.at(k) = lit; }
    void setSliderThumb(int k, int topTwips, int valuePercent) override {
        thumb.at(k) = {topTwips, valuePercent};
    }
    void setTxVisible(bool visible) override { tx = visible; }
    void setSquelchOpenVisible(bool visible) override { squelchOpen = visible; }
    void setFunctionButton(FunctionButton b, bool on) override {
        button.at(static_cast<int>(b)) = on ? 1 : 0;
    }
    void setLockVisible(bool visible) override { lock = visible; }
    void setPreamp(int stage) override { preamp = stage; }
    void moveSliderThumb(int k, int topTwips) override { thumb.at(k).top = topTwips; }
    void setTunePicture(bool on) override { tunePicture = on ? 1 : 0; }

    int litCount() const {
        int n = 0;
        for (bool s : segment) n += s;
        return n;
    }
};

}  // namespace veldrin::test
