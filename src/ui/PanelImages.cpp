/*
 * Builds, at construction, a name-keyed catalogue of the panel's pictures, each one a lambda that
 * captures its parameter by value and calls a drawing routine from the art namespace. The lookup
 * methods turn a digit, mode byte, toggle state, preamp stage or tune state into a picture name
 * and fetch it with byName, which returns null for unknown names. Entries live in a std::map that
 * only the constructor fills, so the pointers handed out stay valid for the object's life.
 */
#include "ui/PanelImages.h"

#include "ui/PanelArt.h"
#include "ui/PanelLook.h"

namespace veldrin::ui {

namespace {
// Index i is mode byte i, and kModeImageNames uses the same order, so the two arrays must stay
// aligned.
const std::array<QString, 9> kModeNames{"LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM", "CW-R", "RTTY-R"};
const std::array<QString, 9> kModeImageNames{"imgLsb", "imgUsb", "imgAm",  "imgCw",   "imgRtty",
                                             "imgFM",  "imgWfm", "imgCwr", "imgRttyR"};
// toggle() indexes this by the FunctionButton value, so this order must follow that enum.
const std::array<QString, 6> kToggleNames{"NBL", "NBW", "NR", "ANF", "MNF1", "MNF2"};
}  // namespace

const std::array<QString, 9>& PanelImages::modeNames() { return kModeNames; }

PanelImages::PanelImages() {
    for (int d = 0; d <= 9; ++d) {
        add(QStringLiteral("cijfer(%1)").arg(d),
            [d](QPainter& p, const QRectF& r) { art::sevenSegmentDigit(p, r, d); });
    }
    for (std::size_t m = 0; m < kModeNames.size(); ++m) {
        const QString text = kModeNames[m];
        add(kModeImageNames[m], [text](QPainter& p, const QRectF& r) { art::modeLabel(p, r, text); });
    }
    for (const QString& t : kToggleNames) {
        add(QStringLiteral("pic%1on").arg(t),
            [t](QPainter& p, const QRectF& r) { art::buttonFace(p, r, t, look::kButtonOn); });
        add(QStringLiteral("pic%1off").arg(t),
            [t](QPainter& p, const QRectF& r) { art::buttonFace(p, r, t, look::kButtonOff); });
    }
    add("picPAoff", [](QPainter& p, const QRectF& r) { art::buttonFace(p, r, "P.AMP", look::kButtonOff); });
    add("picPAon", [](QPainter& p, const QRectF& r) { art::buttonFace(p, r, "P.AMP", look::kButtonBlue); });
    add("picPAon2",
        [](QPainter& p, const QRectF& r) { art::buttonFace(p, r, "P.AMP", look::kButtonBlue, "2"); });
    add("imgTuneOn", [](QPainter& p, const QRectF& r) { art::tuneButton(p, r, true); });
    add("imgTuneOff", [](QPainter& p, const QRectF& r) { art::tuneButton(p, r, false); });

    // Pictures the boxes show before the radio's first report: they look like the off pictures
    // but are other objects, so a toggle does not count as off until the radio said so.
    for (const QString& t : kToggleNames) {
        // These names carry no on or off suffix, so toggle() never returns them; only byName
        // reaches them.
        add(QStringLiteral("pic%1").arg(t),
            [t](QPainter& p, const QRectF& r) { art::buttonFace(p, r, t, look::kButtonOff); });
    }
    add("imgPamp", [](QPainter& p, const QRectF& r) { art::buttonFace(p, r, "P.AMP", look::kButtonOff); });
    add("imgTune", [](QPainter& p, const QRectF& r) { art::tuneButton(p, r, false); });

    add("PicDot", [](QPainter& p, const QRectF& r) { art::decimalPoint(p, r); });
    add("imgLock", [](QPainter& p, const QRectF& r) { art::padlock(p, r); });
    add("picMemMin", [](QPainter& p, const QRectF& r) { art::arrow(p, r, false); });
    add("picMemPlus", [](QPainter& p, const QRectF& r) { art::arrow(p, r, true); });
    add("imgSbLow", [](QPainter& p, const QRectF& r) { art::smeterSegment(p, r, look::kInk); });
    add("imgSbHigh", [](QPainter& p, const QRectF& r) { art::smeterSegment(p, r, look::kTxRed); });
    for (int k = 1; k <= 3; ++k) {
        add(QStringLiteral("PicFilter(%1)").arg(k),
            [k](QPainter& p, const QRectF& r) { art::filterLabel(p, r, k); });
    }
}

const PanelImage* PanelImages::add(const QString& name, std::function<void(QPainter&, const QRectF&)> paint) {
    // emplace does nothing when the name already exists, so a repeated name keeps its first
    // drawing and the returned pointer refers to that first entry.
    auto [it, inserted] = images_.emplace(name, PanelImage{name, std::move(paint)});
    return &it->second;
}

const PanelImage* PanelImages::byName(const QString& name) const {
    const auto it = images_.find(name);
    return it == images_.end() ? nullptr : &it->second;
}

const PanelImage* PanelImages::digit(int d) const {
    // The range is checked before the name is formatted, so digit(10) or digit(-1) gives null
    // without a lookup.
    return (d >= 0 && d <= 9) ? byName(QStringLiteral("cijfer(%1)").arg(d)) : nullptr;
}

const PanelImage* PanelImages::mode(int modeIndex) const {
    return (modeIndex >= 0 && modeIndex < 9) ? byName(kModeImageNames[static_cast<std::size_t>(modeIndex)])
                                             : nullptr;
}

const PanelImage* PanelImages::toggle(FunctionButton button, bool on) const {
    const QString& t = kToggleNames[static_cast<std::size_t>(button)];
    // For the button whose value is 2, with on true, this looks up picNRon.
    return byName(QStringLiteral("pic%1%2").arg(t, on ? "on" : "off"));
}

const PanelImage* PanelImages::preamp(int stage) const {
    // Stages outside 0..2 return null rather than any picture.
    switch (stage) {
        case 0:
            return byName("picPAoff");
        case 1:
            return byName("picPAon");
        case 2:
            return byName("picPAon2");
        default:
            return nullptr;
    }
}

const PanelImage* PanelImages::tune(bool on) const { return byName(on ? "imgTuneOn" : "imgTuneOff"); }

}  // namespace veldrin::ui
