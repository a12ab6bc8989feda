#pragma once

#include <QString>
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
};

}  // namespace veldrin::ui
