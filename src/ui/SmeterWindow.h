#pragma once

#include <QWidget>

#include "smeter/SmeterView.h"

class QLabel;
class QToolButton;

namespace veldrin {
class SmeterGraph;
}

namespace veldrin::ui {

class SmeterPicture;

// frmSmeter, "Smeter Graphic Last 15 minutes ( sample 1 sec.)": the S-meter history graph with
// its scale, the buttons Clear, Bar/Line and Hide, and the read-out under the pointer. It has
// no close button and is only shown and hidden; its logic is SmeterGraph.
class SmeterWindow : public QWidget, public SmeterView {
    Q_OBJECT
public:
    explicit SmeterWindow(QWidget* mainWindow);

    // The window's events go to `graph`; nowhere while it is null.
    void attach(SmeterGraph* graph) { graph_ = graph; }
    SmeterPicture& graph() const { return *smeterPic_; }

    // --- WindowVisibility ---
    bool windowMinimised() const override;
    bool windowVisible() const override;
    void showWindowNormal() override;
    void minimiseWindow() override;
    void hideWindow() override;

    // --- SmeterView ---
    void eraseGraph() override;
    void drawLine(double x1, double y1, double x2, double y2, GraphColour colour) override;
    void setReadout(const std::string& text) override;
    void setLineBarPicture(LineBarPicture picture) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SmeterGraph* graph_ = nullptr;
    SmeterPicture* smeterPic_ = nullptr;
    QToolButton* cmdLineBar_ = nullptr;
    QLabel* lblSmInf_ = nullptr;
};

}  // namespace veldrin::ui
