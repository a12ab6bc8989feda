/*
 * Creates one checkable tool button per requested Button, in the given order, and lays them out
 * side by side in equal slices. Which button shows pressed is set only through setPressed. A click
 * is forced back to that state and reported through clicked, so the logic decides the next pressed
 * state.
 */
#include "ui/TransportButtons.h"

#include <QToolButton>

#include "ui/SmallIcons.h"

namespace veldrin::ui {

namespace {

struct Look {
    const char* name;
    const char* tip;
    SmallIcon icon;
};

Look lookOf(TransportButtons::Button which) {
    switch (which) {
        case TransportButtons::Button::Pause:
            return {"cmdPause", "Pause", SmallIcon::Pause};
        case TransportButtons::Button::Stop:
            return {"cmdStop", "Stop", SmallIcon::Stop};
        case TransportButtons::Button::Record:
            return {"cmdRecord", "Record", SmallIcon::Record};
        case TransportButtons::Button::Play:
            return {"cmdPlay", "Play", SmallIcon::Play};
    }
    // Reached only for a value outside the enum, since every listed case returns.
    return {"", "", SmallIcon::Stop};
}

}  // namespace

TransportButtons::TransportButtons(const std::vector<Button>& buttons, QWidget* parent)
    : QWidget(parent), order_(buttons) {
    for (Button which : order_) {
        const Look look = lookOf(which);
        auto* button = new QToolButton(this);
        button->setObjectName(look.name);
        button->setToolTip(look.tip);
        button->setIcon(smallIcon(look.icon));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        // which is captured by value, so each button reports its own kind.
        connect(button, &QToolButton::clicked, this, [this, which] {
            // A click toggles a checkable button; what shows pressed is the logic's to say.
            setPressed(pressed_);
            emit clicked(which);
        });
        buttons_[which] = button;
    }
}

void TransportButtons::setPressed(std::optional<Button> which) {
    pressed_ = which;
    // With no value, every button is released.
    for (auto& [button, widget] : buttons_) widget->setChecked(which && *which == button);
}

void TransportButtons::resizeEvent(QResizeEvent*) {
    const int n = static_cast<int>(order_.size());
    for (int i = 0; i < n; ++i) {
        // Integer slices keep the row exactly as wide as the widget. With a width of 100 and 3
        // buttons, the edges are 0, 33, 66 and 100, giving widths 33, 33 and 34.
        const int left = width() * i / n;
        const int right = width() * (i + 1) / n;
        buttons_.at(order_[static_cast<std::size_t>(i)])->setGeometry(left, 0, right - left, height());
    }
}

}  // namespace veldrin::ui
