#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace veldrin::ui {

// Lets the GUI tests answer message boxes and file dialogs without blocking; the real dialogs
// show while a hook is empty.
struct DialogHooks {
    std::function<void(const QString& text)> messageBox;
    std::function<std::optional<std::string>(const QString& title, const QString& folder)> openFile;
    std::function<std::optional<std::string>(const QString& title, const QString& folder)> saveFile;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& text, const QString& title)> question;
    // A choice among `items` (the radio's model when its answers do not tell it); the chosen
    // one, or nothing when cancelled.
    std::function<std::optional<std::string>(const QString& text, const QStringList& items)> choose;

    // A message with an OK button under the program's title, or the hook's answer to it.
    void showMessage(QWidget* parent, const QString& text,
                     QMessageBox::Icon icon = QMessageBox::NoIcon) const;
};

}  // namespace veldrin::ui
