#pragma once

namespace veldrin {

// The on/off buttons whose pictures follow the radio's function states.
enum class FunctionButton { NBL, NBW, NR, ANF, MNF1, MNF2 };

// The S-meter bar, level sliders and indicators of the main window.
class StatusView {
public:
    virtual ~StatusView() = default;
    virtual void setSmeterSegmentLit(int k, bool lit) = 0;  // imgSb(k), k = 0..11
    // Slider k (0 AF, 1 squelch, 2 RF power, 3 RF gain, 4 brightness): thumb top in twips from
    // the top of its track (0 = value 255 .. 870 = value 0) and the percentage shown in lblSlVal(k).
    virtual void setSliderThumb(int k, int topTwips, int valuePercent) = 0;
    virtual void setTxVisible(bool visible) = 0;           // shpTxRx and lblTXRX
    virtual void setSquelchOpenVisible(bool visible) = 0;  // shpSQ and lblSQ
    virtual void setFunctionButton(FunctionButton button, bool on) = 0;
    virtual void setLockVisible(bool visible) = 0;  // imgLock
    virtual void setPreamp(int stage) = 0;          // imgPamp: 0 off, 1 first, 2 second stage
    // Slider k's thumb moved by the operator: its top in twips; the value label keeps its text.
    virtual void moveSliderThumb(int k, int topTwips) = 0;
    virtual void setTunePicture(bool on) = 0;  // imgTune: imgTuneOn / imgTuneOff
};

}  // namespace veldrin
