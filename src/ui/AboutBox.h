#pragma once

#include <QDialog>

namespace veldrin::ui {

// frmAbout: the program's title, version and a short free-use note, with an OK button.
class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace veldrin::ui
