/*
 * Builds the Find radio button, its Stop twin and one status line inside the setup frame, and
 * implements FindRadioView so the search logic can drive them. Clicks reach the logic through the
 * pointer set by attach() and are dropped while it is null. The logic reports back through
 * setSearching, setProgress and setOutcome, which swap the two buttons and restyle the one label.
 * chooseModel and confirm ask the user through the DialogHooks when a hook is set, and through a
 * modal Qt dialog otherwise.
 */
#include "ui/FindRadioWidgets.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "control/FindRadio.h"
#include "ui/DialogHooks.h"

namespace veldrin::ui {

namespace {

// Turns the logic's std::string, read as UTF-8, into the QString the widgets take.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The line's colours on the dark frame: pale while searching, the found radio in green.
constexpr const char* kSearchingStyle = "color: rgb(200, 204, 210); font-size: 10px;";
// Amber style, which setOutcome picks whenever found is false.
constexpr const char* kOutcomeStyle = "color: rgb(255, 220, 140); font-size: 10px;";
constexpr const char* kFoundStyle = "color: rgb(140, 230, 150); font-size: 10px; font-weight: bold;";

}  // namespace

// The frame is the QObject parent, so this object is deleted with it; the widgets are the frame's
// children and are placed by the setup frame. hooks_ is kept by reference, so the DialogHooks must
// outlive this object.
FindRadioWidgets::FindRadioWidgets(QWidget* frame, const DialogHooks& hooks)
    : QObject(frame), frame_(frame), hooks_(hooks) {
    cmdFindRadio = new QPushButton(QStringLiteral("Find radio"), frame);
    cmdFindRadio->setObjectName("cmdFindRadio");
    cmdFindRadio->setToolTip(
        "Look for the radio on the serial ports: its port, CI-V address and baud rate (read-only "
        "questions; nothing is stored before \"Save/Reset\")");
    cmdFindStop = new QPushButton(QStringLiteral("Stop"), frame);
    cmdFindStop->setObjectName("cmdFindStop");
    cmdFindStop->hide();
    // The one takes the other's place: the row keeps its widths.
    cmdFindStop->setMinimumWidth(cmdFindRadio->sizeHint().width());
    lblFindRadio = new QLabel(frame);
    lblFindRadio->setObjectName("lblFindRadio");
    lblFindRadio->setWordWrap(true);
    lblFindRadio->setStyleSheet(kSearchingStyle);
    // The line stays hidden until a search starts or an outcome is set.
    lblFindRadio->hide();

    // The lambdas read logic_ at click time, so attach() can change or clear the target later
    // without reconnecting.
    connect(cmdFindRadio, &QPushButton::clicked, this, [this] {
        if (logic_) logic_->onFindClick();
    });
    connect(cmdFindStop, &QPushButton::clicked, this, [this] {
        if (logic_) logic_->onStopClick();
    });
}

void FindRadioWidgets::setSearching(bool searching) {
    // "Stop" takes the place of "Find radio" while the search runs.
    cmdFindRadio->setVisible(!searching);
    cmdFindStop->setVisible(searching);
    // Leaving the search changes only the buttons; the label keeps its last text until setOutcome
    // replaces or hides it.
    if (searching) {
        lblFindRadio->setStyleSheet(kSearchingStyle);
        lblFindRadio->setText(QStringLiteral("Searching…"));
        // Clears the details tooltip left by an earlier outcome.
        lblFindRadio->setToolTip(QString());
        lblFindRadio->show();
    }
}

void FindRadioWidgets::setProgress(const std::string& text, int percent) {
    lblFindRadio->setStyleSheet(kSearchingStyle);
    // With text "COM3" and percent 40 the line reads "Searching COM3 … 40 %".
    lblFindRadio->setText(QStringLiteral("Searching %1 … %2 %").arg(q(text)).arg(percent));
    lblFindRadio->show();
}

void FindRadioWidgets::setOutcome(const std::string& text, bool found,
                                  const std::vector<std::string>& details) {
    QStringList lines;
    // Each detail becomes one tooltip line; with no details the tooltip is empty.
    for (const std::string& line : details) lines << q(line);
    lblFindRadio->setStyleSheet(found ? kFoundStyle : kOutcomeStyle);
    lblFindRadio->setText(q(text));
    lblFindRadio->setToolTip(lines.join('\n'));
    // An empty outcome text hides the line altogether.
    lblFindRadio->setVisible(!text.empty());
}

std::optional<std::string> FindRadioWidgets::chooseModel(const std::string& question,
                                                         const std::vector<std::string>& models) {
    QStringList items;
    for (const std::string& model : models) items << q(model);
    // When the choose hook is set, its answer is returned as it is and no dialog opens.
    if (hooks_.choose) return hooks_.choose(q(question), items);
    bool chosen = false;
    // The list is not editable, starts on the first model, and is modal over the frame's top-level
    // window.
    const QString item = QInputDialog::getItem(frame_->window(), QStringLiteral("Find radio"), q(question),
                                               items, 0, false, &chosen);
    // Cancel or closing the dialog gives no model.
    if (!chosen) return std::nullopt;
    return item.toStdString();
}

bool FindRadioWidgets::confirm(const std::string& question) {
    // No is the default button, and any answer but Yes counts as a refusal.
    if (hooks_.question) return hooks_.question(q(question), QStringLiteral("Find radio"));
    return QMessageBox::question(frame_->window(), QStringLiteral("Find radio"), q(question),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace veldrin::ui
