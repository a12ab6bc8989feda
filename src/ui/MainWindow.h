#pragma once

#include "control/MainWindowView.h"
#include "link/FrequencyView.h"
#include "link/StatusView.h"
#include "ui/PanelImages.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace veldrin {
class MainController;
}

namespace veldrin::ui {

class PictureBox;
class PanelLabel;
class SetupFrame;
class ShapeBox;

// The main window frmCom_Setup: shows what the logic tells it through its three views and
// forwards every operator event to the MainController. It decides nothing itself.
class MainWindow : public QMainWindow, public FrequencyView, public StatusView, public MainWindowView {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The logic to forward events to; events before this are dropped.
    void attach(MainController* controller);
    // Appended to every caption the logic sets (" - Demo" for a demonstration run).
    void setCaptionSuffix(const QString& suffix) { captionSuffix_ = suffix; }

    // Dialog hooks: tests answer message boxes and file dialogs without blocking.
    void setMessageBoxHandler(std::function<void(const QString&)> handler) { messageHandler_ = std::move(handler); }
    void setOpenFileHandler(std::function<std::optional<std::string>(const QString&, const QString&)> handler) {
        openFileHandler_ = std::move(handler);
    }

    // Tuning knob: the red button's angle in degrees, clockwise from the top.
    void setKnobButtonAngle(double degrees);
    double knobButtonAngle() const { return knobAngle_; }

    int windowHeightTwips() const { return heightTwips_; }
    const PanelImages& images() const { return images_; }

    // --- FrequencyView ---
    void setDigitImage(int position, int digit) override;
    void setDigitVisible(int position, bool visible) override;
    void setMarkerVisible(int k, bool visible) override;
    void setModePicture(int modeIndex) override;
    void setFilterIndicatorVisible(int k, bool visible) override;

    // --- StatusView ---
    void setSmeterSegmentLit(int k, bool lit) override;
    void setSliderThumb(int k, int topTwips, int valuePercent) override;
    void setTxVisible(bool visible) override;
    void setSquelchOpenVisible(bool visible) override;
    void setFunctionButton(FunctionButton button, bool on) override;
    void setLockVisible(bool visible) override;
    void setPreamp(int stage) override;

    // --- MainWindowView ---
    void setCaption(const std::string& text) override;
    void setWindowSizeTwips(int width, int height) override;
    void setPanelMessage(const std::string& text) override;
    void setPortErrorReason(const std::string& text) override;
    void setLocalTime(const std::string& hhmm) override;
    void setUtcTime(const std::string& hhmm) override;
    void setStepCaption(const std::string& text) override;
    void setMemChannelCaption(const std::string& text) override;
    void setVfoMemCaption(const std::string& text) override;
    void setScanLabelVisible(bool visible) override;
    void setDialLockMenuVisible(bool visible) override;
    void setManualNotch2Visible(bool visible) override;
    void setNoiseBlankerWidthVisible(bool visible) override;
    void setBrightnessSliderVisible(bool visible) override;
    void setPortList(const std::vector<std::string>& names, const std::string& shown) override;
    void setAddressText(const std::string& text) override;
    void setModelText(const std::string& text) override;
    void setCheckBox(SetupCheckBox box, bool ticked) override;
    void setMaxMemText(const std::string& text) override;
    void setTunePowerText(const std::string& text) override;
    void setUtcText(const std::string& text) override;
    void setPlayerPath(const std::string& path) override;
    void messageBox(const std::string& text) override;
    std::optional<std::string> askOpenFile(const std::string& title, const std::string& folder) override;
    void showPortPropertiesDialog(const std::string& portName) override;
    void resetKnob() override;
    void unloadSecondaryWindows() override;
    void closeMainWindow() override;

signals:
    // Raised after the window has closed and the logic has unloaded.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildDisplay();
    void buildDigits();
    void buildSmeterAndIndicators();
    void buildSliders();
    void buildToggles();
    void buildKnobAndChannel();
    void buildClocks();
    void buildMenus();
    void connectSetupFrame();
    void showAbout();
    void paintKnob(QPainter& p, const QRectF& box) const;
    PictureBox* pictureBox(const QString& name, int x, int y, int w, int h, const QString& tip = {});
    QLabel* panelLabel(QLabel* label, const QString& name, int x, int y, int w, int h);

    PanelImages images_;
    MainController* controller_ = nullptr;
    QString captionSuffix_;
    int heightTwips_ = 0;
    double knobAngle_ = 0;
    std::function<void(const QString&)> messageHandler_;
    std::function<std::optional<std::string>(const QString&, const QString&)> openFileHandler_;

    QWidget* client_ = nullptr;
    SetupFrame* setup_ = nullptr;
    std::array<PictureBox*, 9> digits_{};
    std::array<ShapeBox*, 9> markers_{};
    std::array<PictureBox*, 12> smeter_{};
    std::array<PictureBox*, 4> filters_{};  // index 1..3
    std::array<PictureBox*, 5> tracks_{};
    std::array<PictureBox*, 5> thumbs_{};
    std::array<QLabel*, 5> sliderValues_{};
    std::array<PictureBox*, 6> toggles_{};  // by FunctionButton
    PictureBox* picMode_ = nullptr;
    PictureBox* imgPamp_ = nullptr;
    PictureBox* imgLock_ = nullptr;
    PictureBox* imgTune_ = nullptr;
    PictureBox* mainPic_ = nullptr;
    PanelLabel* lblStep_ = nullptr;
    PanelLabel* lblVfoMem_ = nullptr;
    PanelLabel* lblMemCh_ = nullptr;
    PanelLabel* lblSelMemScan_ = nullptr;
    ShapeBox* shpTxRx_ = nullptr;
    QLabel* lblTXRX_ = nullptr;
    ShapeBox* shpSQ_ = nullptr;
    QLabel* lblSQ_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QLabel* lblUTC_ = nullptr;
    QLabel* lblB_ = nullptr;
    QLabel* lblR_ = nullptr;
    QAction* mnuLock_ = nullptr;
    QMenu* mnuPU_ = nullptr;
};

}  // namespace veldrin::ui
