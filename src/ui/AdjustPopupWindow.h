#pragma once

#include <QWidget>

#include "panel/AdjustPopupView.h"

class QLabel;

namespace veldrin {
class AdjustPopup;
}

namespace veldrin::ui {

class PictureBox;

// The level popup frmSlide ("Adjust"): a borderless white strip outside the task bar with the
// track picSlideMain, the thumb picSlide, the value label lblValue and the close box picExit.
// Shown without blocking the main window; the logic opens and closes it.
class AdjustPopupWindow : public QWidget, public AdjustPopupView {
    Q_OBJECT
public:
    explicit AdjustPopupWindow(QWidget* mainWindow);

    // The thumb's moves and the close box go to `popup`; nowhere while it is null.
    void attach(AdjustPopup* popup) { popup_ = popup; }

    void openAdjustPopup(PopupPlace place) override;
    void closeAdjustPopup() override;
    void setAdjustThumbLeft(int leftTwips) override;
    void setAdjustValueCaption(const std::string& text) override;
    void setAdjustValueLeft(int leftTwips) override;

protected:
    // Closed from outside (the main window unloading it): the logic stops its poll.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* mainWindow_;
    AdjustPopup* popup_ = nullptr;
    PictureBox* track_ = nullptr;
    PictureBox* thumb_ = nullptr;
    QLabel* value_ = nullptr;
};

}  // namespace veldrin::ui
