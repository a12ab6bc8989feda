#pragma once

#include <QString>
#include <array>
#include <map>

#include "panel/StatusView.h"
#include "ui/PanelImage.h"

namespace veldrin::ui {

// The hidden source pictures of the main window: digits cijfer(0..9), the nine mode images,
// the on/off pictures of the toggles, the three preamp pictures and the tune pictures.
// Addresses are stable for the life of the object, so boxes can hold pointers.
class PanelImages {
public:
    PanelImages();

    const PanelImage* digit(int d) const;         // cijfer(d), 0..9
    const PanelImage* mode(int modeIndex) const;  // imgLsb .. imgRttyR by mode byte 0..8
    const PanelImage* toggle(FunctionButton button, bool on) const;
    const PanelImage* preamp(int stage) const;  // picPAoff, picPAon, picPAon2
    const PanelImage* tune(bool on) const;      // imgTuneOn / imgTuneOff
    const PanelImage* byName(const QString& name) const;

    // Mode names in mode-byte order ("LSB" ... "RTTY-R").
    static const std::array<QString, 9>& modeNames();

private:
    const PanelImage* add(const QString& name, std::function<void(QPainter&, const QRectF&)> paint);
    std::map<QString, PanelImage> images_;
};

}  // namespace veldrin::ui
