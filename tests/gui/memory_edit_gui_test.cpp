// The memory manager's edit panel, pickers and writes over the real program against the
// in-process simulator: what the operator edits reaches the radio, a refusal is told, and the
// picker windows leave their results.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>

#include "GuiTestSupport.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "panel/PickerResults.h"
#include "ui/MemoryGridModel.h"
#include "ui/MemoryManagerWindow.h"

namespace veldrin::guitest {
namespace {

// Reads a whole file as bytes. A file that cannot be opened gives "<missing>" rather than "", so a
// check for "" proves the file exists and is empty, as after Clear Rig Memory.
std::string FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

// Spells a channel name the way the simulator line and "memch.txt" hold it. The name is padded
// with spaces or cut to 9 characters, then each byte is written as two uppercase hex digits, so
// every name gives exactly 18 digits. For example, "NEW CH" is padded with three spaces, so its
// hex ends in 202020.
std::string NameHex(std::string name) {
    name.resize(9, ' ');
    std::string hex;
    char byte[3];
    for (char c : name) {
        // The cast to unsigned char stops a byte above 0x7F from being sign-extended into more
        // than two hex digits.
        std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
        hex += byte;
    }
    return hex;
}

// The simulator's line of one channel ("010002;..."), or "" when the channel is empty.
std::string SimLine(const sim::SimulatedRadio& radio, const std::string& address) {
    const std::string text = radio.memoriesText();
    const std::size_t at = text.find(address + ";");
    // A match must start the text or follow a newline. This keeps a lookup of "0003" from matching
    // inside a longer address such as "010003".
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return {};
    // On a last line with no trailing newline, find gives npos, and substr then takes the rest of
    // the text.
    return text.substr(at, text.find('\n', at) - at);
}

class MemoryEditGui : public ::testing::Test {
protected:
    GuiRun run;
    std::unique_ptr<ui::MemoryManagerWindow> window;
    // Every question the window asked, stored as "title|text" in the order asked.
    std::vector<QString> questions;
    // Answers are handed out front first. Once the queue is empty, every question is answered No,
    // which is how a test takes the No branch without queuing anything.
    std::deque<bool> answers;

    // `baud` 4800 paces the radio at the line's rate, for a transfer the operator acts during.
    void startProgram(sim::Model model, const std::string& maxMem = "12", unsigned baud = 0) {
        sim::SimConfig config;
        config.model = model;
        config.baud = baud;
        run.startRadio(config);
        run.store("CommPort", run.radio().path());
        run.store("Radio", run.radio().info().name);
        // The address is stored as two uppercase, zero-filled hex digits: 0x70 gives "70", and 7
        // gives "07".
        run.store("TxAdr",
                  QStringLiteral("%1").arg(run.radio().address(), 2, 16, QChar('0')).toUpper().toStdString());
        run.store("MaxMem", maxMem);
        run.startWindow();
        // The hook is installed after startWindow and stands in for the window's question box, so
        // no modal dialog blocks a test. Each question is recorded before it is answered.
        run.window().dialogHooks().question = [this](const QString& text, const QString& title) {
            questions.push_back(title + "|" + text);
            if (answers.empty()) return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
    }

    // The window with the radio's channels read into it.
    ui::MemoryManagerWindow& openAndRead(const std::string& caption = "A01") {
        window = std::make_unique<ui::MemoryManagerWindow>(&run.window(), run.logic().memoryManager(),
                                                           run.window().dialogHooks());
        window->setEditing(&run.logic().channelEditPanel(), &run.logic().pickerPopups());
        window->load(caption);
        window->show();
        // The read is started through the window's own menu action. The method returns only after
        // the transfer is over, so callers see a filled grid.
        action("mnuRM")->trigger();
        waitForTransfer();
        return *window;
    }

    template <class W>
    W* child(const char* name) {
        return window->findChild<W*>(name);
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    // A transfer runs on the session's side while the window stays alive: until it is over.
    void waitForTransfer() {
        // If a transfer is still running when the 120000 limit passes, the test records a failure
        // but keeps going.
        EXPECT_TRUE(waitUntil([&] { return !run.logic().memoryManager().transferRunning(); }, 120000));
    }
    QAbstractItemModel* model() { return window->grid()->model(); }
    // Searches the channel column row by row. A missing label records a non-fatal failure and
    // falls back to row 0, so the test carries on rather than stopping.
    int tableRowOf(const QString& label) {
        for (int row = 0; row < model()->rowCount(); ++row)
            if (model()->data(model()->index(row, ColChannel)).toString() == label) return row;
        ADD_FAILURE() << "no row " << label.toStdString();
        return 0;
    }
    QString cell(const QString& label, int column) {
        return model()->data(model()->index(tableRowOf(label), column)).toString();
    }
    void clickCell(const QString& label, int column) {
        const QModelIndex index = model()->index(tableRowOf(label), column);
        // The click lands on the centre of the cell in viewport coordinates, which is where
        // visualRect places it. This selects the row the same way an operator's click does.
        QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {},
                          window->grid()->visualRect(index).center());
    }
    QString memch() const { return run.folder() + "/" + MemchFileName; }
    MemoryManager& logic() { return run.logic().memoryManager(); }
};

TEST_F(MemoryEditGui, ANameEditedByTypingReachesTheRadioWithChangedMemories) {
    startProgram(sim::Model::IC7000);
    openAndRead();
    // Selecting a channel's name cell shows the edit panel, and the window takes the panel view
    // height.
    clickCell("A2", ColName);
    EXPECT_EQ(window->heightTwips(), MemPanelViewHeight);
    // "mnuEd" opens the selected name cell for editing. The cell shows empty, and keys typed into
    // the grid go to its editor.
    action("mnuEd")->trigger();
    EXPECT_EQ(cell("A2", ColName), "");
    QTest::keyClicks(window->grid(), "QRP 40M");
    EXPECT_EQ(cell("A2", ColName), "QRP 40M");

    action("mnuUpLoad")->trigger();

    waitForTransfer();

    EXPECT_TRUE(run.messages().empty()) << run.messages().front().toStdString();
    // Everything after the first 7 + 70 characters of the channel's simulator line must be the
    // padded name in hex.
    EXPECT_EQ(SimLine(run.radio(), "010002").substr(7 + 70), NameHex("QRP 40M"));
    EXPECT_NE(FileText(memch()).find("010002;"), std::string::npos);
    EXPECT_NE(FileText(memch()).find(NameHex("QRP 40M")), std::string::npos);
    // After the upload, the write label is hidden, Exit is back, polling has resumed and the link
    // no longer marks a memory transfer.
    EXPECT_FALSE(child<QLabel>("lblMemWr")->isVisible());
    EXPECT_TRUE(action("mnuExit")->isEnabled());
    EXPECT_TRUE(run.logic().session().pollingActive());
    EXPECT_FALSE(run.logic().session().link().MemoryTransferActive);
}

TEST_F(MemoryEditGui, AnAppendedChannelIsFoundOnTheRadio) {
    startProgram(sim::Model::IC746PRO);
    openAndRead("01");
    // The check confirms that channel 0003 already holds a sample before the new channel is
    // appended.
    ASSERT_TRUE(SimLine(run.radio(), "0003").empty() == false);
    QTest::mouseClick(child<QPushButton>("cmdClear"), Qt::LeftButton);
    // The samples fill 1 to 6 and 10 to 12 of the first twelve.
    EXPECT_EQ(child<QComboBox>("cmbNewD1")->currentText(), "0");
    // The proposed new channel digits "0" and "7" make address "0007", which is the line looked up
    // below.
    EXPECT_EQ(child<QComboBox>("cmbNewD2")->currentText(), "7");
    child<QLineEdit>("txtFrA")->setText("145500000");
    child<QComboBox>("cmbMoA")->setCurrentText("FM");
    QTest::keyClicks(child<QLineEdit>("txtName"), "NEW CH");
    QTest::mouseClick(child<QPushButton>("cmdApp"), Qt::LeftButton);
    waitForTransfer();

    EXPECT_TRUE(run.messages().empty()) << run.messages().front().toStdString();
    const std::string line = SimLine(run.radio(), "0007");
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.substr(5 + 2, 10), "0000504501");
    // The line ends with the name as 9 padded bytes, that is, its last 18 characters.
    EXPECT_EQ(line.substr(line.size() - 18), NameHex("NEW CH"));
    EXPECT_EQ(cell("7", ColName), "NEW CH");
    EXPECT_NE(FileText(memch()).find("0007;"), std::string::npos);
}

TEST_F(MemoryEditGui, ClearRigMemoryEmptiesTheRadioAndTheListAndKeepsTheOldListAsLast) {
    startProgram(sim::Model::IC7000, "12");
    openAndRead();
    const std::string oldList = FileText(memch());
    ASSERT_NE(oldList, "");
    // One Yes answer goes to the single confirmation the clear asks for.
    answers = {true};
    action("mnuDelRig")->trigger();
    waitForTransfer();
    EXPECT_EQ(questions.back(), "Clear Rig Memory|Clear All Memories ?");
    // Reading back the first 12 channels gives nothing: every one of them is empty.
    EXPECT_EQ(run.radio().memoriesTextAsRead(12), "");
    EXPECT_EQ(FileText(memch()), "");
    EXPECT_EQ(FileText(run.folder() + "/" + MemchLastFileName), oldList);
    // Only one row is left in the grid.
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_FALSE(child<QLabel>("lblDeleteMem")->isVisible());
    for (const char* menu : {"mnuExit", "mnuFiles", "mnuLst", "mnuUp"})
        EXPECT_TRUE(action(menu)->isEnabled()) << menu;
    EXPECT_TRUE(run.logic().session().pollingActive());
}

TEST_F(MemoryEditGui, AWindowClosedDuringClearRigMemoryStopsItAndGivesBackTheMenus) {
    // MaxMem "99" and a rate of 4800 slow the clear down enough for the double click below to land
    // while it is still running.
    startProgram(sim::Model::IC7000, "99", 4800);
    {
        // The list is written from the radio's own contents with CRLF line ends. The enclosing
        // block closes the QFile so the bytes are on disk before FileText reads them.
        QFile file(memch());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string lines;
        for (char c : run.radio().memoriesTextAsRead(99)) {
            if (c == '\n') lines += '\r';
            lines += c;
        }
        file.write(lines.data(), static_cast<qint64>(lines.size()));
    }
    const std::string oldList = FileText(memch());
    // The window is opened without reading from the radio, so its rows, including B1, come from
    // the file written above.
    window = std::make_unique<ui::MemoryManagerWindow>(&run.window(), logic(), run.window().dialogHooks());
    window->setEditing(&run.logic().channelEditPanel(), &run.logic().pickerPopups());
    window->load("A01");
    window->show();
    bool menusOffDuringClear = false;
    // While the clear runs, the operator double-clicks a channel: the window closes.
    QTimer::singleShot(0, &run.window(), [&] {
        menusOffDuringClear = !action("mnuExit")->isEnabled() && !action("mnuFiles")->isEnabled();
        const QModelIndex index = model()->index(tableRowOf("B1"), ColFreqA);
        const QPoint at = window->grid()->visualRect(index).center();
        QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, at);
    });
    answers = {true};
    action("mnuDelRig")->trigger();
    waitForTransfer();

    EXPECT_TRUE(menusOffDuringClear);
    EXPECT_TRUE(window->closedByLogic());
    // The double click leaves channel "201" as the selected memory.
    EXPECT_EQ(run.logic().memorySelection().MemChannelNumber, "201");
    EXPECT_TRUE(run.logic().session().pollingActive()) << "polling goes on";
    EXPECT_FALSE(run.logic().session().link().MemoryTransferActive);
    // Bank B's first channel is still on the radio, which shows the clear ended early.
    EXPECT_FALSE(SimLine(run.radio(), "020001").empty()) << "the clear stopped long before bank B";
    EXPECT_EQ(FileText(memch()), oldList);
}

TEST_F(MemoryEditGui, DeleteFromRigAnsweredNoEmptiesTheChannelAndDropsTheRow) {
    startProgram(sim::Model::IC746PRO);
    openAndRead("01");
    ASSERT_FALSE(SimLine(run.radio(), "0004").empty());
    clickCell("4", ColName);
    // No answers are queued, so the question that follows the delete is answered No.
    action("mnuDelRL")->trigger();
    waitForTransfer();
    EXPECT_EQ(questions.back(), "Memory list is changed|Read Memories from Rig ?");
    EXPECT_TRUE(SimLine(run.radio(), "0004").empty());
    for (int row = 0; row < model()->rowCount(); ++row)
        EXPECT_NE(model()->data(model()->index(row, ColChannel)).toString(), "4");
    // Neither the grid nor the working list file keeps channel 4.
    EXPECT_EQ(FileText(memch()).find("0004;"), std::string::npos);
}

TEST_F(MemoryEditGui, AValueTheRadioCannotStoreIsRefusedWithItsReasonAndNeverSent) {
    startProgram(sim::Model::IC756PROIII);
    openAndRead("01");
    const std::string before = SimLine(run.radio(), "0006");
    const std::string file = FileText(memch());
    clickCell("6", ColName);
    // The list does not offer DTCS to this radio; typed into the box it is refused at once.
    EXPECT_EQ(child<QComboBox>("cmbTone")->findText("DTCS"), -1);
    child<QComboBox>("cmbTone")->setCurrentText("DTCS");
    // Earlier traffic is dropped here, so the scan below sees only what the overwrite sent.
    run.radio().clearReceived();
    QTest::mouseClick(child<QPushButton>("cmdOWr"), Qt::LeftButton);
    waitForTransfer();

    // Exactly one message: the refusal.
    ASSERT_EQ(run.messages().size(), 1u);
    EXPECT_TRUE(run.messages().back().contains(
        "The IC-756PROIII cannot store this channel: the Tone cell \"DTCS\" is no tone type"))
        << run.messages().back().toStdString();
    for (const std::string& command : receivedHex(run.radio()))
        EXPECT_NE(command.substr(0, 4), "1A00") << "a memory write reached the radio: " << command;
    EXPECT_EQ(SimLine(run.radio(), "0006"), before);
    EXPECT_EQ(FileText(memch()), file);
    EXPECT_NE(cell("6", ColTone), "DTCS");
    // gridRow turns the table row into the list's own row number. The refused edit must leave that
    // row unmarked.
    EXPECT_FALSE(logic().list().rowChanged(ui::MemoryGridModel::gridRow(tableRowOf("6"))));
}

TEST_F(MemoryEditGui, ReturnInTheEditBoxesLeavesTheWindowOpenAndSelectsNothing) {
    startProgram(sim::Model::IC7000);
    {
        QFile file(memch());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        std::string lines;
        for (char c : run.radio().memoriesTextAsRead(12)) {
            if (c == '\n') lines += '\r';
            lines += c;
        }
        file.write(lines.data(), static_cast<qint64>(lines.size()));
    }
    bool checked = false;
    // Queued before openMemoryManager, this timer runs once the event loop turns with frmMemSel
    // shown. An ASSERT failing inside the lambda ends only the lambda and leaves checked false,
    // which the check after the run reports.
    QTimer::singleShot(0, &run.window(), [&] {
        auto* shown = run.window().findChild<ui::MemoryManagerWindow*>("frmMemSel");
        ASSERT_NE(shown, nullptr);
        QTableView* grid = shown->grid();
        QAbstractItemModel* m = grid->model();
        // Selects the name cell of table row 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(m->index(1, ColName)).center());
        auto* freqA = shown->findChild<QLineEdit*>("txtFrA");
        freqA->setFocus();
        freqA->setText("14074000");
        // Return, and then keypad Enter, in Freq A must neither close the window nor mark it as
        // closed by the program.
        QTest::keyClick(freqA, Qt::Key_Return);
        EXPECT_TRUE(shown->isVisible()) << "Return in Freq A closed the window";
        EXPECT_FALSE(shown->closedByLogic());
        QTest::keyClick(freqA, Qt::Key_Enter, Qt::KeypadModifier);
        auto* filter = shown->findChild<QComboBox*>("cmbFilter");
        filter->setFocus();
        filter->setCurrentText("2");
        QTest::keyClick(filter, Qt::Key_Return);
        // Return in the filter box must not add the typed "2" as a fourth entry, so the count
        // stays at 3.
        EXPECT_EQ(filter->count(), 3) << "the typed text joined the list";
        auto* name = shown->findChild<QLineEdit*>("txtName");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->closedByLogic());
        EXPECT_EQ(freqA->text(), "14074000");
        checked = true;
        // Exit closes the window, so the run below can finish.
        shown->findChild<QAction*>("mnuExit")->trigger();
    });
    // This fallback closes frmMemSel after 10000 if the first lambda stopped partway, so the test
    // cannot wait forever.
    QTimer::singleShot(10000, &run.window(), [&] {
        if (auto* shown = run.window().findChild<ui::MemoryManagerWindow*>("frmMemSel"))
            shown->findChild<QAction*>("mnuExit")->trigger();
    });
    run.radio().clearReceived();
    run.logic().channelSelection().openMemoryManager();
    run.settleSession();

    EXPECT_TRUE(checked);
    for (const std::string& command : receivedHex(run.radio()))
        EXPECT_NE(command.substr(0, 2), "08") << "the radio changed channel: " << command;
    EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
}

TEST_F(MemoryEditGui, TheFrequencyEntryMovesTheFocusAndFillsTheBox) {
    startProgram(sim::Model::IC7000);
    openAndRead();
    clickCell("A1", ColName);
    QLineEdit* box = child<QLineEdit>("txtFrA");
    ASSERT_EQ(box->text(), "14195000");
    bool checked = false;
    // The click on the box below opens the frequency entry as a modal window, and this timer runs
    // inside it. The click returns only once the entry closes, so checked is already set when it
    // is tested.
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* entry = QApplication::activeModalWidget();
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->objectName(), "frmInvulFreq");
        auto* mhz = entry->findChild<QLineEdit*>("txtMhz");
        auto* khz = entry->findChild<QLineEdit*>("txtKhz");
        auto* hz = entry->findChild<QLineEdit*>("txtHz");
        // The value 14195000 splits into 14 MHz, 195 kHz and 000 Hz.
        EXPECT_EQ(mhz->text() + "|" + khz->text() + "|" + hz->text(), "14|195|000");
        for (QLineEdit* each : {mhz, khz, hz}) {
            EXPECT_TRUE(entry->rect().contains(each->geometry()))
                << each->objectName().toStdString() << " is cut off";
        }
        mhz->clear();
        mhz->setFocus();
        QTest::keyClicks(mhz, "145");
        EXPECT_EQ(mhz->text(), "145");
        // Typing three digits fills the MHz box, and focus moves on to kHz without any key being
        // pressed.
        EXPECT_EQ(entry->focusWidget(), khz);
        khz->clear();
        QTest::keyClicks(khz, "6");
        QTest::keyClick(khz, Qt::Key_Return);
        EXPECT_EQ(entry->focusWidget(), hz);
        hz->clear();
        // Return with the Hz box empty closes the entry.
        QTest::keyClick(hz, Qt::Key_Return);
        checked = true;
    });
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(checked);
    // 145 MHz, with "6" kHz padded to 006 and the empty Hz box to 000, gives 145006000. The picker
    // results hold the same value.
    EXPECT_EQ(box->text(), "145006000");
    EXPECT_EQ(run.logic().pickerResults().EnteredFreq, "145006000");
}

TEST_F(MemoryEditGui, TheListPickersLeaveTheirResultsInTheEditedCells) {
    startProgram(sim::Model::IC7000);
    openAndRead();
    // frmTone: a double-click on its third line, which reads TQSL.
    clickCell("A6", ColTone);
    // mnuEd opens the picker for the selected cell and returns only after the picker closes, so
    // this timer runs inside it.
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* tone = QApplication::activeModalWidget();
        ASSERT_NE(tone, nullptr);
        EXPECT_EQ(tone->objectName(), "frmTone");
        auto* list = tone->findChild<QListWidget*>("ToneList");
        ASSERT_EQ(list->item(2)->text(), "TQSL");
        const QPoint at = list->visualItemRect(list->item(2)).center();
        // The single click first selects the item, and the double click then chooses it and closes
        // the picker.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    action("mnuEd")->trigger();
    EXPECT_EQ(cell("A6", ColTone), "TSQL");

    // frmDtcs: a code and a polarity chosen, then the close button.
    clickCell("A6", ColDtcs);
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* dtcs = QApplication::activeModalWidget();
        ASSERT_NE(dtcs, nullptr);
        EXPECT_EQ(dtcs->objectName(), "frmDtcs");
        auto* codes = dtcs->findChild<QComboBox*>("cmbDFr");
        auto* polarities = dtcs->findChild<QComboBox*>("cmbDPol");
        codes->setCurrentIndex(codes->findText("754"));
        // setCurrentIndex by itself does not emit activated, which Qt sends only for a user's
        // choice. Emitting it by hand delivers the choice the way a mouse pick would.
        emit codes->activated(codes->currentIndex());
        polarities->setCurrentIndex(polarities->findText("RN"));
        emit polarities->activated(polarities->currentIndex());
        dtcs->close();
    });
    action("mnuEd")->trigger();
    // The code "754" and the polarity "RN" combine into "754RN", both in the cell and in the
    // picker results.
    EXPECT_EQ(cell("A6", ColDtcs), "754RN");
    EXPECT_EQ(run.logic().pickerResults().PickedDtcs, "754RN");
    EXPECT_FALSE(run.logic().pickerResults().CellEditActive);
}

// The shift and tone lists: a highlighted entry is not a choice; Esc leaves the cell as it was,
// Enter takes the entry.
TEST_F(MemoryEditGui, EscOnTheShiftAndToneListsKeepsTheCellAndEnterChooses) {
    startProgram(sim::Model::IC7000);
    openAndRead();
    struct Case {
        int column;
        const char* window;
        const char* tip;
        int row;
        const char* chosen;
    };
    // Row 2 of frmDub reads "Dup+", and row 1 of frmTone reads "TONE".
    const Case cases[] = {{ColShift, "frmDub", "DblClick for Shift", 2, "Dup+"},
                          {ColTone, "frmTone", "DblClick for Tone", 1, "TONE"}};
    for (const Case& c : cases) {
        // For each column, Escape runs before Return, so the Return pass starts from whatever
        // Escape left in the cell.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            const QString before = cell("A6", c.column);
            // The cell must differ from the entry to be chosen, or Escape could not be told apart
            // from Enter.
            ASSERT_NE(before, c.chosen);
            clickCell("A6", c.column);
            QString opened;
            QTimer::singleShot(0, &run.window(), [&] {
                QWidget* picker = QApplication::activeModalWidget();
                ASSERT_NE(picker, nullptr);
                opened = picker->objectName();
                auto* list = picker->findChild<QListWidget*>();
                EXPECT_EQ(list->toolTip(), c.tip);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(c.row)).center());
                QTest::keyClick(list, key);
                // A picker still open here would block mnuEd forever, so it is closed after the
                // failure is recorded.
                if (picker->isVisible()) {
                    ADD_FAILURE() << c.window << " stayed open";
                    picker->close();
                }
            });
            action("mnuEd")->trigger();
            EXPECT_EQ(opened, c.window);
            EXPECT_EQ(cell("A6", c.column), key == Qt::Key_Escape ? before : QString(c.chosen)) << c.window;
        }
    }
}

// The pickers show their entries whole, and the frequency entry names its boxes.
TEST_F(MemoryEditGui, ThePickersShowTheirTextsWhole) {
    startProgram(sim::Model::IC7000);
    openAndRead();
    // Asks the style for the combo box's text field and compares that field's width with the
    // text's pixel advance in the box's font. The frame and the arrow therefore do not count as
    // room for the text.
    auto fits = [](QComboBox* box, const QString& text) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        return field.width() >= box->fontMetrics().horizontalAdvance(text);
    };
    clickCell("A6", ColReptr);
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* tones = QApplication::activeModalWidget();
        ASSERT_NE(tones, nullptr);
        auto* list = tones->findChild<QComboBox*>("cmbFreq");
        EXPECT_TRUE(fits(list, "123.0")) << list->width();
        EXPECT_TRUE(tones->rect().contains(list->geometry()));
        tones->close();
    });
    action("mnuEd")->trigger();
    clickCell("A6", ColDtcs);
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* dtcs = QApplication::activeModalWidget();
        ASSERT_NE(dtcs, nullptr);
        auto* codes = dtcs->findChild<QComboBox*>("cmbDFr");
        auto* polarities = dtcs->findChild<QComboBox*>("cmbDPol");
        EXPECT_TRUE(fits(codes, "754")) << codes->width();
        EXPECT_TRUE(fits(polarities, "NR")) << polarities->width();
        EXPECT_TRUE(dtcs->rect().contains(polarities->geometry()));
        dtcs->close();
    });
    action("mnuEd")->trigger();
    // The edit panel's own DTCS polarity box.
    EXPECT_TRUE(fits(child<QComboBox>("cmbDPol"), "NN")) << child<QComboBox>("cmbDPol")->width();

    clickCell("A6", ColFreqA);
    QTimer::singleShot(0, &run.window(), [&] {
        QWidget* entry = QApplication::activeModalWidget();
        ASSERT_NE(entry, nullptr);
        QStringList captions;
        for (QLabel* label : entry->findChildren<QLabel*>())
            if (label->text().endsWith("Hz")) captions << label->text();
        // The sort is case-sensitive, so uppercase comes first: "Hz", then "MHz", then "kHz".
        captions.sort();
        EXPECT_EQ(captions, (QStringList{"Hz", "MHz", "kHz"}));
        entry->close();
    });
    action("mnuEd")->trigger();
}

}  // namespace
}  // namespace veldrin::guitest
