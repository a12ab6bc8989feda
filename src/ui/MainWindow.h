#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "control/MainFrameView.h"
#include "panel/PanelLayout.h"
#include "panel/WindowShortcutsView.h"
#include "panel/WindowVisibility.h"
#include "program/ProgramLogic.h"
#include "ui/DialogHooks.h"
#include "ui/PanelImages.h"

class QAction;
class QMenu;

namespace veldrin::ui {

class AdjustPopupWindow;
class ChannelWidgets;
class ClockLabels;
class FrequencyWidgets;
class PlayerWindow;
class RecorderWindow;
class NoRadioOverlay;
class SetupFrame;
class SmeterWindow;
class StatusWidgets;

// The caption of the menu entry "Dial Lock", which says whether the dial is locked.
QString dialLockCaption(bool locked);

// The main window frmCom_Setup: the operating display with its areas, the setup frame below it
// and the menus. Each area shows what its part of the logic tells it and sends its events
// straight to that part; the window itself decides nothing.
class MainWindow : public QMainWindow,
                   public MainFrameView,
                   public PanelLayoutView,
                   public WindowVisibility,
                   public WindowShortcutsView {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The display side of every area, for the logic to be built with.
    ProgramViews views();
    // The logic the window's events go to; none while it is null.
    void attach(ProgramLogic* logic);

    // Appended to every caption the logic sets (" - Demo" for a demonstration run).
    void setCaptionSuffix(const QString& suffix) { captionSuffix_ = suffix; }
    DialogHooks& dialogHooks() { return hooks_; }

    int windowHeightTwips() const { return heightTwips_; }
    const PanelImages& images() const { return images_; }
    ChannelWidgets& channelWidgets() { return *channel_; }
    SmeterWindow& smeterWindow() { return *smeter_; }
    RecorderWindow& recorderWindow() { return *recorder_; }
    PlayerWindow& playerWindow() { return *player_; }
    AdjustPopupWindow& adjustPopup() { return *adjust_; }

    // --- MainFrameView ---
    void setCaption(const std::string& text) override;
    void setWindowSizeTwips(int width, int height) override;
    void messageBox(const std::string& text) override;
    void unloadSecondaryWindows() override;
    void closeMainWindow() override;

    // --- PanelLayoutView ---
    void setDialLockMenuVisible(bool visible) override;
    void setManualNotch2Visible(bool visible) override;
    void setNoiseBlankerWidthVisible(bool visible) override;
    void setBrightnessSliderVisible(bool visible) override;

    // --- WindowVisibility (the main window itself, as the notification icon shows and hides it) ---
    bool windowMinimised() const override;
    bool windowVisible() const override;
    void showWindowNormal() override;
    void minimiseWindow() override;
    void hideWindow() override;

    // --- WindowShortcutsView ---
    void showTrayPopupMenu() override;
    std::optional<std::string> askPlayFile(const std::string& folder) override;
    void showMessage(const std::string& text) override { messageBox(text); }

signals:
    // Raised after the window has closed and the logic has unloaded.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The mouse wheel anywhere on the window (unless a control takes it) tunes.
    void wheelEvent(QWheelEvent* event) override;
    // Sees every key pressed in this window before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // The operating panel's areas send their events to the logic's parts; nowhere without logic.
    void connectPanel(ProgramLogic* logic);
    // The menus and the S-meter shortcuts act on the logic's parts; without logic only the
    // two exits do something: they close the window.
    void connectMenus(ProgramLogic* logic);
    void showAbout();

    PanelImages images_;
    DialogHooks hooks_;
    ProgramLogic* logic_ = nullptr;
    QString captionSuffix_;
    int heightTwips_ = 0;

    QWidget* client_ = nullptr;
    SetupFrame* setup_ = nullptr;
    FrequencyWidgets* frequency_ = nullptr;
    StatusWidgets* status_ = nullptr;
    ChannelWidgets* channel_ = nullptr;
    std::unique_ptr<ClockLabels> clocks_;
    SmeterWindow* smeter_ = nullptr;
    RecorderWindow* recorder_ = nullptr;
    PlayerWindow* player_ = nullptr;
    NoRadioOverlay* noRadio_ = nullptr;
    AdjustPopupWindow* adjust_ = nullptr;
    int wheelRemainder_ = 0;
    const QEvent* previewedKey_ = nullptr;
    QPointer<QWidget> previewedAt_;
    QObject* menuLinks_ = nullptr;  // the menus' connections to the logic: deleting it ends them
    QAction* mnuSetup_ = nullptr;
    QAction* mnuMemSelCh_ = nullptr;
    QAction* mnuLock_ = nullptr;
    QAction* mnuPlayWSP_ = nullptr;
    QAction* mnuSmGraphic_ = nullptr;
    QAction* mnuExit_ = nullptr;
    QAction* mnuClose_ = nullptr;
    QMenu* mnuPU_ = nullptr;
};

}  // namespace veldrin::ui
