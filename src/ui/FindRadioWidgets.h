#pragma once

#include <QObject>

#include "control/FindRadioView.h"

class QLabel;
class QPushButton;
class QWidget;

namespace veldrin {
class FindRadio;
}

namespace veldrin::ui {

struct DialogHooks;

// "Find radio" in the setup frame: the button beside the port list (it becomes "Stop" while the
// search runs), and the line under the link's message that shows where the search is and then
// what it found. The setup frame places the widgets; their events go to the logic.
class FindRadioWidgets : public QObject, public FindRadioView {
public:
    FindRadioWidgets(QWidget* frame, const DialogHooks& hooks);

    // The events go to `logic`; nowhere while it is null.
    void attach(FindRadio* logic) { logic_ = logic; }

    // --- FindRadioView ---
    void setSearching(bool searching) override;
    void setProgress(const std::string& text, int percent) override;
    void setOutcome(const std::string& text, bool found, const std::vector<std::string>& details) override;
    std::optional<std::string> chooseModel(const std::string& question,
                                           const std::vector<std::string>& models) override;
    bool confirm(const std::string& question) override;

    QPushButton* cmdFindRadio;  // "Find radio"
    QPushButton* cmdFindStop;   // "Stop", while a search runs
    QLabel* lblFindRadio;       // where the search is, then what it found

private:
    QWidget* frame_;
    const DialogHooks& hooks_;
    FindRadio* logic_ = nullptr;
};

}  // namespace veldrin::ui
