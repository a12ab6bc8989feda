#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "panel/FrequencyEntry.h"
#include "panel/PopupPlace.h"
#include "ui/DialogHooks.h"

class QComboBox;
class QLineEdit;

namespace veldrin {
class PickerPopups;
struct PickerResults;
}  // namespace veldrin

namespace veldrin::ui {

// The frequency entry frmInvulFreq: three borderless boxes for MHz, kHz and Hz on a white panel.
// Its FrequencyEntry decides; the window forwards keys, changes and its closing.
class FrequencyEntryWindow : public QDialog, public FrequencyEntryView {
    Q_OBJECT
public:
    FrequencyEntryWindow(QWidget* mainWindow, PickerResults& results, DialogHooks& hooks);

    // Opens the window modally at `place` (twips from the main window's corner) and returns
    // once it has closed, EnteredFreq written.
    static void showModal(QWidget* mainWindow, PickerResults& results, DialogHooks& hooks, PopupPlace place);

    // --- FrequencyEntryView ---
    std::string boxText(FreqBox box) const override;
    void setBoxText(FreqBox box, const std::string& text) override;
    void focusBox(FreqBox box) override;
    void messageBox(const std::string& text) override;
    void closeWindow() override;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box(FreqBox which) const { return boxes_[static_cast<std::size_t>(which)]; }

    FrequencyEntry logic_;
    DialogHooks& hooks_;
    std::array<QLineEdit*, 3> boxes_{};
    bool closed_ = false;
};

// frmToneFr (cmbFreq) and frmDtcs (cmbDFr, cmbDPol): drop-down lists whose every choice goes to
// PickerPopups at once; they close only with the window's close button.
void ShowToneFrequencyWindow(QWidget* mainWindow, PickerPopups& pickers, PopupPlace place);
void ShowDtcsWindow(QWidget* mainWindow, PickerPopups& pickers, PopupPlace place);

}  // namespace veldrin::ui
