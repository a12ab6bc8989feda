#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace veldrin::ui {

// cmbSD of the sound windows: the devices by description, one selected or, with none selected,
// a text in place of a choice. Only the operator's own choice is reported.
class SoundDeviceBox : public QComboBox {
    Q_OBJECT
public:
    SoundDeviceBox(const QString& initialText, QWidget* parent);

    void setDevices(const std::vector<std::string>& names, int selected, const std::string& shown);
    // The text the box shows, chosen entry or stand-in text.
    QString shownText() const;

signals:
    void chosen(int index, const std::string& name);
};

}  // namespace veldrin::ui
