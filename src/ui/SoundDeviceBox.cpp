/*
 * A combo box that shows a placeholder text while no device is selected. It reports only the
 * operator's picks, because rebuilding the list runs with its signals blocked.
 */
#include "ui/SoundDeviceBox.h"

#include <QSignalBlocker>

namespace veldrin::ui {

SoundDeviceBox::SoundDeviceBox(const QString& initialText, QWidget* parent) : QComboBox(parent) {
    setObjectName("cmbSD");
    setPlaceholderText(initialText);
    setCurrentIndex(-1);
    // activated fires only on user interaction, never for setCurrentIndex, so programmatic changes
    // stay silent.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) emit chosen(index, itemText(index).toStdString());
    });
}

void SoundDeviceBox::setDevices(const std::vector<std::string>& names, int selected,
                                const std::string& shown) {
    // Blocks every signal until the function returns, so clearing and refilling never reach
    // listeners as selection changes.
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& name : names) addItem(QString::fromStdString(name));
    // The placeholder is replaced only when nothing is selected and a text is given; otherwise the
    // previous placeholder stays.
    if (selected < 0 && !shown.empty()) setPlaceholderText(QString::fromStdString(shown));
    setCurrentIndex(selected);
}

// Index -1 means no entry is chosen, which is when the combo paints its placeholder.
QString SoundDeviceBox::shownText() const { return currentIndex() >= 0 ? currentText() : placeholderText(); }

}  // namespace veldrin::ui
