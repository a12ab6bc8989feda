#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPushButton;

#include "panel/RadioPresence.h"

namespace veldrin::ui {

// Lies over the display window (digits, mode, S-meter): while no radio answers it fades them under
// a wash of the display's own colour and names why, so a dead display never looks live. Clicks go
// through it to the controls below.
class NoRadioOverlay : public QWidget, public RadioPresenceView {
public:
    explicit NoRadioOverlay(QWidget* panel);

    void setRadioLive(bool live, const std::string& why, const std::string& retrying) override;
    void setFirstSteps(const std::vector<std::string>& lines) override;
    void setFindRadioOffered(bool offered) override;
    // "Find radio…" at the display's lower right while it is offered; a control of the panel
    // beside the overlay, since the overlay lets every click through.
    QPushButton* findRadioButton() const { return findButton_; }
    const QString& retrying() const { return retrying_; }
    const QString& reason() const { return why_; }
    // The first steps as they stand on the display now; empty while they wait or are none.
    QStringList shownFirstSteps() const { return stepsDue_ ? steps_ : QStringList(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString why_;
    QString retrying_;
    QStringList steps_;
    bool stepsDue_ = false;
    QTimer stepsDelay_;
    bool findOffered_ = false;
    QPushButton* findButton_;

    void placeFindButton();
};

}  // namespace veldrin::ui
