/*
 * Builds the three picker windows and runs each one modally at a twip offset from the main window.
 * FrequencyEntryWindow holds a FrequencyEntry that receives every box change, every key pressed in
 * a box and the closing. That FrequencyEntry drives the boxes back through the FrequencyEntryView
 * methods. The tone and DTCS windows are plain dialogs of drop-down lists whose chosen entries go
 * straight to PickerPopups. Each window lives on the stack of its show function and is destroyed
 * when exec returns.
 */
#include "ui/PickerWindows.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

#include "memory/PanelLists.h"
#include "panel/PickerPopups.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// Title bar and close button only: CustomizeWindowHint drops the default minimize and maximize
// buttons.
constexpr Qt::WindowFlags PopupFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// With no main window the popup keeps the position Qt gives it. Otherwise the twip offsets are
// converted to pixels and added to the frame's top-left corner, title bar included.
void PlaceOver(QWidget* window, QWidget* mainWindow, PopupPlace place) {
    if (mainWindow)
        window->move(mainWindow->frameGeometry().topLeft() + QPoint(px(place.leftTwips), px(place.topTwips)));
}

QComboBox* DropDown(QWidget* parent, const char* name, const QStringList& entries, const QString& text) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    // findText gives -1 for a text the list lacks, which leaves the box with no current entry.
    box->setCurrentIndex(box->findText(text));
    return box;
}

template <std::size_t N>
QStringList Entries(const std::array<const char*, N>& texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromLatin1(text);
    return list;
}

}  // namespace

FrequencyEntryWindow::FrequencyEntryWindow(QWidget* mainWindow, PickerResults& results, DialogHooks& hooks)
    : QDialog(mainWindow, PopupFlags), logic_(results, *this), hooks_(hooks) {
    setObjectName("frmInvulFreq");
    setWindowTitle(QStringLiteral(" "));
    // The whole design height is client area: the white panel behind the boxes ends at 720.
    setFixedSize(px(1590), px(750));
    setStyleSheet("QDialog#frmInvulFreq { background-color: rgb(255,255,192); }");

    auto* panel = new QFrame(this);
    panel->setObjectName("InvulPanel");
    panel->setGeometry(twipRect(0, 195, 1575, 525));
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet("QFrame#InvulPanel { background-color: white; }");

    // An x of 0 is moved to 120 twips, over the MHz box; the other captions already stand over
    // their boxes.
    const std::pair<const char*, int> captions[] = {{"MHz", 0}, {"kHz", 600}, {"Hz", 1080}};
    for (const auto& [text, x] : captions) {
        auto* caption = new QLabel(text, this);
        caption->setGeometry(twipRect(x == 0 ? 120 : x, 0, 450, 195));
    }
    const std::pair<const char*, int> names[] = {{"txtMhz", 120}, {"txtKhz", 600}, {"txtHz", 1080}};
    // boxes_[i] is the box for FreqBox value i, the same mapping box() uses, so the names must
    // follow the FreqBox order.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names[i].first);
        edit->setGeometry(twipRect(names[i].second, 360, 375, 255));
        edit->setMaxLength(3);
        edit->setFrame(false);
        edit->installEventFilter(this);
        boxes_[i] = edit;
        const FreqBox which = static_cast<FreqBox>(i);
        // textChanged also fires for text put there by setBoxText, so the logic hears its own
        // changes as well as typed ones.
        connect(edit, &QLineEdit::textChanged, this, [this, which] { logic_.onBoxChanged(which); });
    }
    for (int x : {480, 960}) {
        auto* dot = new QLabel(".", this);
        dot->setFont(look::font(16, true));
        dot->setGeometry(twipRect(x, 240, 120, 375));
    }
}

void FrequencyEntryWindow::showModal(QWidget* mainWindow, PickerResults& results, DialogHooks& hooks,
                                     PopupPlace place) {
    // onOpen runs before the dialog is shown and the first box gets the focus; exec blocks until
    // done has run, and the window is destroyed on return.
    FrequencyEntryWindow window(mainWindow, results, hooks);
    PlaceOver(&window, mainWindow, place);
    window.logic_.onOpen();
    window.boxes_[0]->setFocus();
    window.exec();
}

std::string FrequencyEntryWindow::boxText(FreqBox which) const { return box(which)->text().toStdString(); }

void FrequencyEntryWindow::setBoxText(FreqBox which, const std::string& text) {
    box(which)->setText(QString::fromStdString(text));
}

void FrequencyEntryWindow::focusBox(FreqBox which) { box(which)->setFocus(); }

void FrequencyEntryWindow::messageBox(const std::string& text) {
    hooks_.showMessage(this, QString::fromStdString(text), QMessageBox::Information);
}

void FrequencyEntryWindow::closeWindow() { done(QDialog::Accepted); }

// closed_ keeps onClose to one call per window, even if done is entered a second time.
void FrequencyEntryWindow::done(int result) {
    // The result is computed however the window closes.
    if (!closed_) {
        closed_ = true;
        logic_.onClose();
    }
    QDialog::done(result);
}

// Only key presses on the three boxes are looked at. Return and Enter become 13, a key with one
// character of text becomes that character's code, and keys without text, such as arrows, are not
// forwarded. Example: '7' gives 55 and onKeyPress runs. The filter then returns false, so the box
// still inserts the 7, which reaches onBoxChanged through textChanged.
bool FrequencyEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (watched != boxes_[i]) continue;
            auto* key = static_cast<QKeyEvent*>(event);
            int code = -1;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                code = 13;
            else if (key->text().size() == 1)
                code = key->text().at(0).unicode();
            // The focus may move on; the key still lands in the box it was pressed in.
            if (code >= 0) logic_.onKeyPress(static_cast<FreqBox>(i), code);
            // Enter is always swallowed, and once the window has closed every key is, so nothing
            // more is typed into a closing box.
            return code == 13 || closed_;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowToneFrequencyWindow(QWidget* mainWindow, PickerPopups& pickers, PopupPlace place) {
    QDialog window(mainWindow, PopupFlags);
    window.setObjectName("frmToneFr");
    window.setWindowTitle(QStringLiteral(" "));
    QComboBox* list = DropDown(&window, "cmbFreq", Entries(CtcssTones), "67.0");
    // As wide as the longest tone needs, at least as the design has it.
    const int width = std::max(px(855), list->sizeHint().width());
    window.setFixedSize(width, px(315));
    list->setGeometry(0, 0, width, px(315));
    // activated fires on each choice the operator makes, even of the entry already shown, but not
    // when the program sets the index.
    QObject::connect(list, &QComboBox::activated, &window, [&pickers, list](int index) {
        pickers.onToneFrChosen(list->itemText(index).toStdString());
    });
    PlaceOver(&window, mainWindow, place);
    window.exec();
}

void ShowDtcsWindow(QWidget* mainWindow, PickerPopups& pickers, PopupPlace place) {
    QDialog window(mainWindow, PopupFlags);
    window.setObjectName("frmDtcs");
    window.setWindowTitle(QStringLiteral(" "));
    // The lists open on "023" and "NN"; the polarity list stands right of the code list, and the
    // window is at least 1320 twips wide.
    QComboBox* codes = DropDown(&window, "cmbDFr", Entries(DtcsCodes), "023");
    QComboBox* polarities = DropDown(&window, "cmbDPol", Entries(DtcsPolarities), "NN");
    // Each list as wide as its longest entry needs, at least as the design has it.
    const int codesWidth = std::max(px(735), codes->sizeHint().width());
    const int polaritiesWidth = std::max(px(600), polarities->sizeHint().width());
    codes->setGeometry(0, 0, codesWidth, px(315));
    polarities->setGeometry(codesWidth, 0, polaritiesWidth, px(315));
    window.setFixedSize(std::max(px(1320), codesWidth + polaritiesWidth), px(330));
    QObject::connect(codes, &QComboBox::activated, &window, [&pickers, codes](int index) {
        pickers.onDtcsCodeChosen(codes->itemText(index).toStdString());
    });
    QObject::connect(polarities, &QComboBox::activated, &window, [&pickers, polarities](int index) {
        pickers.onDtcsPolarityChosen(polarities->itemText(index).toStdString());
    });
    PlaceOver(&window, mainWindow, place);
    window.exec();
}

}  // namespace veldrin::ui
