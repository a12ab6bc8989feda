// The memory manager window over the real program against the in-process simulator, and the
// program's headless read against the simulator program: the same "memch.txt" either way.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "link/CommandCatalogue.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "ui/MemoryGridModel.h"
#include "ui/MemoryManagerWindow.h"

namespace veldrin::guitest {
namespace {

// Puts a '\r' before every '\n', so "a\nb\n" becomes "a\r\nb\r\n", the line ending the list files
// are compared in; a '\r' already before a '\n' is not checked for and would be doubled.
std::string WithCrLf(const std::string& lines) {
    std::string out;
    for (char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A file that cannot be opened reads as "<missing>", so it fails a comparison against any expected
// list text, the empty text included, instead of passing as empty.
std::string FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

// ASSERT_TRUE in a helper returns from this helper only: on a failed open the calling test goes
// on, with the failure already recorded.
void WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Two upper-case hex digits, zero-padded: an address of 0x5 gives "05", 0x70 gives "70"; an
// address above 0xFF would give more digits. Stored as the TxAdr setting.
std::string HexAddress(const sim::SimulatedRadio& radio) {
    return QStringLiteral("%1").arg(radio.address(), 2, 16, QChar('0')).toUpper().toStdString();
}

// Counts the size changes of a widget: the progress bar's steps.
class ResizeCounter : public QObject {
public:
    // Each resize seen on the watched label adds one; the read test takes 20 or more as proof that
    // the bar moved.
    int resizes = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) ++resizes;
        // Returning false lets the label handle the resize itself; the counter only watches.
        return false;
    }
};

class MemoryManagerGui : public ::testing::Test {
protected:
    GuiRun run;
    std::unique_ptr<ui::MemoryManagerWindow> window;
    // Every question dialog the main window's hooks are asked to show, as "title|text", once
    // startProgram has installed the hook.
    std::vector<QString> questions;

    // The radio is started first because its port path, model name and address go into the stored
    // settings, and the main window reads them when it starts. The question hook is set after
    // startWindow, so only later questions are recorded, and every one is answered false.
    void startProgram(sim::Model model, const std::string& maxMem = "99") {
        sim::SimConfig config;
        config.model = model;
        run.startRadio(config);
        run.store("CommPort", run.radio().path());
        run.store("Radio", run.radio().info().name);
        run.store("TxAdr", HexAddress(run.radio()));
        run.store("MaxMem", maxMem);
        run.startWindow();
        run.window().dialogHooks().question = [this](const QString& text, const QString& title) {
            questions.push_back(title + "|" + text);
            return false;
        };
    }

    // Each call replaces `window`, destroying any earlier one. The caption goes to load before
    // show, and the window shares the main window's dialog hooks, so its questions land in
    // `questions`.
    ui::MemoryManagerWindow& open(const std::string& caption = "A01") {
        window = std::make_unique<ui::MemoryManagerWindow>(&run.window(), run.logic().memoryManager(),
                                                           run.window().dialogHooks());
        window->load(caption);
        window->show();
        return *window;
    }

    template <class W>
    W* child(const char* name) {
        return window->findChild<W*>(name);
    }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    // A transfer runs on the session's side while the window stays alive: until it is over.
    void waitForTransfer() {
        // The transfer is over when the memory manager no longer reports it running; the long
        // limit covers a full read, and a timeout only records a failure.
        EXPECT_TRUE(waitUntil([&] { return !run.logic().memoryManager().transferRunning(); }, 120000));
    }
    // gridRow goes through MemoryGridModel::tableRow before it becomes a model row; in the read
    // test cell(1, ColChannel) is "A1", the first channel.
    QString cell(int gridRow, int column) {
        QAbstractItemModel* model = window->grid()->model();
        return model->data(model->index(ui::MemoryGridModel::tableRow(gridRow), column)).toString();
    }
    // The list file the window and the read use, inside the run's folder.
    QString memch() const { return run.folder() + "/" + MemchFileName; }
};

struct ModelCase {
    sim::Model model;
    // banks: the bank lists are shown; call1/call2: the two call buttons are enabled; singleSide:
    // the B-side columns and fields are hidden.
    bool banks, call1, call2, singleSide;
};

class MemoryManagerModelGui : public MemoryManagerGui, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(MemoryManagerModelGui, TheListShowsTheModelsOwnColumnsAndControls) {
    const ModelCase& c = GetParam();
    startProgram(c.model);
    // The radio's memories in the form a read writes them, with LF endings; WithCrLf gives the
    // file form.
    const std::string lines = run.radio().memoriesTextAsRead(99);
    WriteText(memch(), WithCrLf(lines));
    open();
    // One '\n' per channel line, so this counts the channels; the grid adds one blank row after
    // them.
    const int channels = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    EXPECT_EQ(window->grid()->model()->rowCount(), channels + 1);  // and the blank row
    EXPECT_EQ(window->grid()->model()->headerData(1, Qt::Horizontal).toString(), "Freq A");
    EXPECT_FALSE(cell(1, ColFreqA).isEmpty());
    for (int column : {ColFreqB, ColModeB, ColSplit, ColShift, ColDtcs})
        EXPECT_EQ(window->grid()->isColumnHidden(column), c.singleSide) << column;
    for (int column : {ColFreqA, ColModeA, ColName, ColReptr, ColTone, ColScan})
        EXPECT_FALSE(window->grid()->isColumnHidden(column)) << column;
    // At 15 twips per pixel, 1200 twips is 80 pixels.
    EXPECT_EQ(window->grid()->columnWidth(ColName), 80);  // 1200 twips
    EXPECT_EQ(child<QComboBox>("cmbRB")->isVisible(), c.banks);
    EXPECT_EQ(child<QComboBox>("cmbBank")->isVisible(), c.banks);
    EXPECT_EQ(child<QPushButton>("cmdCall1")->isEnabled(), c.call1);
    EXPECT_EQ(child<QPushButton>("cmdCall2")->isEnabled(), c.call2);
    EXPECT_EQ(window->findChild<QWidget*>("txtFrB")->isVisibleTo(window.get()), !c.singleSide);
    // No empty frame and no gap where a model lacks controls: the channel choice starts where
    // the bank choice would, the name where the split would.
    EXPECT_EQ(child<QWidget>("FrmRB")->isVisibleTo(window.get()), c.banks);
    auto x = [&](const char* name) { return child<QWidget>(name)->x(); };
    // Without banks the channel list takes the bank list's x; with banks the two x values differ.
    EXPECT_EQ(x("cmbChD1") == x("cmbBank"), !c.banks);
    EXPECT_EQ(x("cmbNewD1") == x("cmbBNew"), !c.banks);
    EXPECT_EQ(x("txtName") == x("cmbSplit"), c.singleSide);
    if (c.banks) {
        // "Read From Bank" and its list do not touch.
        auto* readFrom = child<QLabel>("lblReadMemBank");
        // The label's right edge, from its size hint, may reach the bank list but not pass it, and
        // the list must end before "lblFrTo" starts.
        EXPECT_LE(readFrom->x() + readFrom->sizeHint().width(), x("cmbRB"));
        EXPECT_LE(child<QWidget>("cmbRB")->geometry().right(), x("lblFrTo"));
    }
    EXPECT_EQ(window->heightTwips(), MemListViewHeight);
    EXPECT_TRUE(run.logic().memorySelection().MemoryManagerOpen);
    // The commands that write to the radio and edit the list are all there and on.
    for (const char* command :
         {"mnuUpLoad", "mnuUpAll", "mnuDelRig", "mnuNew", "mnuEd", "mnuDel", "mnuDelRL"}) {
        ASSERT_NE(action(command), nullptr) << command;
        EXPECT_TRUE(action(command)->isEnabled()) << command;
    }
    // The mode lists offer only what the radio's memories can hold.
    EXPECT_EQ(child<QComboBox>("cmbMoA")->findText("WFM") >= 0, c.model == sim::Model::IC7000);
    EXPECT_EQ(child<QComboBox>("cmbTone")->findText("DTCS") >= 0, !c.singleSide);
    // Exit must close the window through the memory manager's own logic and clear the open flag on
    // the selection.
    action("mnuExit")->trigger();
    EXPECT_TRUE(window->closedByLogic());
    EXPECT_FALSE(run.logic().memorySelection().MemoryManagerOpen);
}

// gtest parameter names allow only letters, digits and '_', so the '-' is removed from the model
// name: "IC-7000" becomes "IC7000".
INSTANTIATE_TEST_SUITE_P(Models, MemoryManagerModelGui,
                         ::testing::Values(ModelCase{sim::Model::IC7000, true, true, true, false},
                                           ModelCase{sim::Model::IC746PRO, false, true, false, false},
                                           ModelCase{sim::Model::IC756PROIII, false, false, false, true}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                             std::string name = sim::modelInfo(info.param.model).name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST_F(MemoryManagerGui, ReadAllFromTheMenuPutsNoOtherFrameOnTheLineAndReloadsTheList) {
    // MaxMem "5" keeps the read short, and the row count at the end depends on it.
    startProgram(sim::Model::IC7000, "5");
    ASSERT_TRUE(run.logic().session().pollingActive());
    // More than ten commands at the radio shows that polling runs before the read starts; the read
    // must pause it and start it again.
    ASSERT_TRUE(waitUntil([&] { return run.radio().receivedCommands().size() > 10; }));  // polling runs
    // A one-line list that differs from the radio, so the test can see both the replacement and
    // the saved copy of the old list.
    WriteText(memch(), "010099;old\r\n");
    open();
    ResizeCounter bar;
    child<QLabel>("lblBarMS")->installEventFilter(&bar);
    // Clearing here leaves only what the read and the polling sent after the window opened.
    run.radio().clearReceived();

    action("mnuRM")->trigger();

    waitForTransfer();

    // The list was not edited, so the read must not ask whether to save it first.
    EXPECT_TRUE(questions.empty()) << "an untouched list has nothing to save first";
    EXPECT_EQ(FileText(memch()), WithCrLf(run.radio().memoriesTextAsRead(5)));
    // The list that was there before the read is kept under MemchLastFileName, byte for byte.
    EXPECT_EQ(FileText(run.folder() + "/" + MemchLastFileName), "010099;old\r\n");
    // From the first to the last command of the read, nothing but the reads.
    const std::vector<std::string> sent = receivedHex(run.radio());
    // These two commands open and close the read; everything sent between them must start with
    // "1A00".
    const auto first = std::find(sent.begin(), sent.end(), "1A05009200");
    const auto last = std::find(sent.begin(), sent.end(), "1A05009201");
    ASSERT_NE(first, sent.end());
    ASSERT_NE(last, sent.end());
    // 26 apart means 25 commands between the two, with no polling frame among them.
    EXPECT_EQ(last - first, 26);
    for (auto it = first + 1; it != last; ++it) EXPECT_EQ(it->substr(0, 4), "1A00") << *it;
    EXPECT_GE(bar.resizes, 20) << "the bar moved while the read ran";
    EXPECT_FALSE(child<QLabel>("lblProgMS")->isVisible());
    EXPECT_TRUE(action("mnuExit")->isEnabled());
    EXPECT_TRUE(run.logic().session().pollingActive());
    EXPECT_FALSE(run.logic().session().link().MemoryTransferActive);
    EXPECT_EQ(cell(1, ColChannel), "A1");
    // Seven channel rows plus the blank row, reloaded from the file the read wrote.
    EXPECT_EQ(window->grid()->model()->rowCount(), 7 + 1);  // A1..A5, B1, B2 and the blank row
    // After a read the list does not report itself unchanged.
    EXPECT_FALSE(run.logic().memoryManager().list().memoryListUnchanged());
}

TEST_F(MemoryManagerGui, ASilentRadioKeepsTheListOnScreenAndSaysSo) {
    // The IC-746PRO case has no banks, so the caption passed to open is "01".
    startProgram(sim::Model::IC746PRO, "3");
    const std::string lines = run.radio().memoriesTextAsRead(99);
    WriteText(memch(), WithCrLf(lines));
    open("01");
    const int rows = window->grid()->model()->rowCount();
    // The fault is set after the list is loaded, so only the read meets the silent radio.
    run.radio().setFault(sim::Fault::Silent);
    action("mnuRM")->trigger();
    waitForTransfer();
    // The grid keeps its rows and the file its text: a read with no answer replaces nothing.
    EXPECT_EQ(window->grid()->model()->rowCount(), rows);
    EXPECT_EQ(FileText(memch()), WithCrLf(lines));
    ASSERT_FALSE(run.messages().empty());
    EXPECT_EQ(run.messages().back().toStdString(), RadioDidNotAnswerMessage);
}

TEST_F(MemoryManagerGui, OpenedModallyADoubleClickClosesItWithTheChannelChosen) {
    startProgram(sim::Model::IC7000);
    WriteText(memch(), WithCrLf(run.radio().memoriesTextAsRead(99)));
    bool sawOpen = false;
    // openModal blocks, so the clicks are queued for when its modal loop runs. ASSERT_NE in the
    // lambda only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* shown = run.window().findChild<ui::MemoryManagerWindow*>("frmMemSel");
        ASSERT_NE(shown, nullptr);
        sawOpen = run.logic().memorySelection().MemoryManagerOpen && shown->isModal() && shown->isVisible();
        QTableView* grid = shown->grid();
        // Row 2 of the list: B.. or A2, whatever the file holds there.
        const QModelIndex index = grid->model()->index(1, ColFreqA);
        const QPoint at = grid->visualRect(index).center();
        // A single click first, then the double-click, as a user's double-click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    // Should the window not react, Exit ends the modal loop so the test fails instead of hanging.
    // Tied to the main window, so it cannot fire into a later test once this run is gone.
    QTimer::singleShot(10000, &run.window(), [&] {
        if (auto* shown = run.window().findChild<ui::MemoryManagerWindow*>("frmMemSel"))
            shown->findChild<QAction*>("mnuExit")->trigger();
    });
    // The pending call command is set before the open; after a double-click choice it must be
    // cleared.
    run.logic().memorySelection().MemSelectCommand = CallChannel::Ic7000Second;
    ui::MemoryManagerWindow::openModal(&run.window(), run.logic(), run.window().dialogHooks(), "A01");
    EXPECT_TRUE(sawOpen);
    // The second row holds A2, and it comes back as "102".
    EXPECT_EQ(run.logic().memorySelection().MemChannelNumber, "102");  // A2
    EXPECT_FALSE(run.logic().memorySelection().MemSelectCommand);
    EXPECT_TRUE(run.logic().memorySelection().ChannelSelectPending);
    EXPECT_FALSE(run.logic().memorySelection().MemoryManagerOpen);

    // Esc and the window manager's close do not close it; Exit does.
    QTimer::singleShot(0, [&] {
        auto* shown = run.window().findChild<ui::MemoryManagerWindow*>("frmMemSel");
        ASSERT_NE(shown, nullptr);
        QTest::keyClick(shown, Qt::Key_Escape);
        shown->close();
        sawOpen = shown->isVisible();
        shown->findChild<QAction*>("mnuExit")->trigger();
    });
    ui::MemoryManagerWindow::openModal(&run.window(), run.logic(), run.window().dialogHooks(), "A01");
    EXPECT_TRUE(sawOpen);
    // After the second open ends by Exit with no channel chosen, the pending flag from the first
    // choice is no longer set.
    EXPECT_FALSE(run.logic().memorySelection().ChannelSelectPending);
}

#ifdef VELDRIN_PROGRAM
// The simulator program on its own pseudo-terminal: the path it prints first.
class SimProgram {
public:
    // The first line the simulator prints is its pseudo-terminal path. If it does not start or
    // prints nothing within 10000 ms each, path stays empty, and every test checks for that.
    explicit SimProgram(const QStringList& arguments) {
        process.start(VELDRIN_SIM_PROGRAM, arguments);
        if (process.waitForStarted(10000) && process.waitForReadyRead(10000))
            path = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~SimProgram() { quit(); }
    // Asks the simulator to end with "quit" on its input and kills it after 10000 ms without exit;
    // a second call, as from the destructor, does nothing once it has stopped.
    void quit() {
        if (process.state() == QProcess::NotRunning) return;
        process.write("quit\n");
        if (!process.waitForFinished(10000)) process.kill();
    }
    QProcess process;
    QString path;
};

struct ProgramResult {
    // Stays -1 when the program timed out or did not exit normally.
    int exitCode = -1;
    QString out, err;
};

// The same command line as the main program's headless read; a run past 120000 ms is killed and
// its result keeps exitCode -1 and no output.
ProgramResult RunHeadless(const QString& settings, const QString& dataDir) {
    QProcess program;
    program.start(VELDRIN_PROGRAM, {"--read-memories", "--settings", settings, "--data-dir", dataDir});
    ProgramResult result;
    if (!program.waitForFinished(120000)) {
        program.kill();
        return result;
    }
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

TEST_F(MemoryManagerGui, TheHeadlessReadWritesTheSameListAsTheMenu) {
    startProgram(sim::Model::IC7000, "5");
    open();
    action("mnuRM")->trigger();
    waitForTransfer();
    const std::string byMenu = FileText(memch());
    // The menu read is the reference the headless read and the simulator's dump must match.
    ASSERT_EQ(byMenu, WithCrLf(run.radio().memoriesTextAsRead(5)));

    const QString dump = run.folder() + "/dump.txt";
    SimProgram sim({"--model", "IC-7000", "--baud", "0", "--dump-memories", dump, "--dump-as-read", "5"});
    ASSERT_FALSE(sim.path.isEmpty());
    const QString settings = run.folder() + "/headless.ini";
    const QString data = run.folder() + "/headless-data";
    {
        QtSettingsStore store(settings);
        store.save("VELDRIN", "Properties", "CommPort", sim.path.toStdString());
        store.save("VELDRIN", "Properties", "Radio", "IC-7000");
        store.save("VELDRIN", "Properties", "MaxMem", "5");
    }
    ProgramResult result = RunHeadless(settings, data);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // With MaxMem 5 the read counts 25 channels, and the last progress line shows 25 of 25.
    EXPECT_TRUE(result.out.contains("[  25/25] E5: empty")) << result.out.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    const std::string headless = FileText(data + "/" + MemchFileName);
    EXPECT_EQ(headless, byMenu);
    sim.quit();
    // The simulator writes LF lines to its dump and is quit first; with CR added, the dump must
    // equal the headless list.
    EXPECT_EQ(WithCrLf(FileText(dump)), headless);

    // A silent radio: non-zero, and the list stays.
    SimProgram silent({"--model", "IC-7000", "--baud", "0", "--fault", "silent"});
    ASSERT_FALSE(silent.path.isEmpty());
    // Each temporary store saves one key and keeps the others from before, so Radio stays IC-7000.
    QtSettingsStore(settings).save("VELDRIN", "Properties", "CommPort", silent.path.toStdString());
    QtSettingsStore(settings).save("VELDRIN", "Properties", "MaxMem", "2");
    result = RunHeadless(settings, data);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.err.contains("did not answer")) << result.err.toStdString();
    // Exit code 3 and the list file from the good read still in place.
    EXPECT_EQ(FileText(data + "/" + MemchFileName), headless);

    // One channel's answer comes far too late: exit 4, the list stays, what arrived is in a file
    // of its own, and the channel is named.
    SimProgram late({"--model", "IC-7000", "--baud", "0", "--dump-as-read", "5", "--dump-memories", dump});
    ASSERT_FALSE(late.path.isEmpty());
    // Every one of the requests for A3: its three tries and the closing sweep's two.
    late.process.write(
        "delay 1A00010003 20000 1\ndelay 1A00010003 20000 2\ndelay 1A00010003 20000 3\n"
        "delay 1A00010003 20000 4\ndelay 1A00010003 20000 5\n");
    // The waits take three bytes back per delay line: 15 here for five lines, 9 in the sweep test
    // for three.
    ASSERT_TRUE(waitUntil([&] { return late.process.bytesAvailable() >= 15; }, 5000));
    QtSettingsStore(settings).save("VELDRIN", "Properties", "CommPort", late.path.toStdString());
    QtSettingsStore(settings).save("VELDRIN", "Properties", "MaxMem", "5");
    result = RunHeadless(settings, data);
    EXPECT_EQ(result.exitCode, 4);
    // The program must name the channel without an answer and the file with what did arrive.
    EXPECT_TRUE(result.err.contains("1 of 25 channels gave no answer: A3.")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("memch_partial.txt")) << result.err.toStdString();
    EXPECT_EQ(FileText(data + "/" + MemchFileName), headless);
    const std::string partial = FileText(data + "/memch_partial.txt");
    // The partial list has exactly one line fewer than the full one, and no line starting
    // "010003;".
    EXPECT_EQ(std::count(partial.begin(), partial.end(), '\n'),
              std::count(headless.begin(), headless.end(), '\n') - 1);
    EXPECT_EQ(partial.find("010003;"), std::string::npos);

    // A port that is not there.
    QtSettingsStore(settings).save("VELDRIN", "Properties", "CommPort", "/dev/veldrin-no-such-port");
    result = RunHeadless(settings, data);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("cannot be opened")) << result.err.toStdString();
    EXPECT_EQ(FileText(data + "/" + MemchFileName), headless);
}

// A channel whose answers to all three of its requests are lost costs the operator nothing: the
// closing sweep asks it once more, and the whole read of every channel of the radio succeeds.
TEST_F(MemoryManagerGui, AChannelWhoseFirstThreeAnswersAreLostIsReadInTheSweep) {
    const QString dump = run.folder() + "/dump.txt";
    // All 99 memories: the read counts 495 channels, 5 per memory number, as 25 for 5 above.
    SimProgram sim({"--model", "IC-7000", "--baud", "0", "--dump-as-read", "99", "--dump-memories", dump});
    ASSERT_FALSE(sim.path.isEmpty());
    // Only three delays, so the answer is held back on the three tries but not in the closing
    // sweep.
    sim.process.write("delay 1A00030050 20000 1\ndelay 1A00030050 20000 2\ndelay 1A00030050 20000 3\n");
    ASSERT_TRUE(waitUntil([&] { return sim.process.bytesAvailable() >= 9; }, 5000));
    const QString settings = run.folder() + "/headless.ini";
    const QString data = run.folder() + "/headless-data";
    QtSettingsStore store(settings);
    store.save("VELDRIN", "Properties", "CommPort", sim.path.toStdString());
    store.save("VELDRIN", "Properties", "Radio", "IC-7000");
    store.save("VELDRIN", "Properties", "MaxMem", "99");
    const ProgramResult result = RunHeadless(settings, data);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("[495/495] E99:")) << result.out.toStdString();
    // The channel is first reported as giving no answer, yet the run still exits 0 with a full
    // list.
    EXPECT_TRUE(result.out.contains("C50: no answer")) << "at first";
    sim.quit();
    EXPECT_EQ(FileText(data + "/" + MemchFileName), WithCrLf(FileText(dump)));
}

// The program itself held up for half a second in the middle of a read (answers pile up in the
// port), on a one-wire line at the real rate: every channel still arrives.
TEST(HeadlessReadStarved, AProgramStoppedMidReadStillGetsEveryChannel) {
    // A plain TEST with no fixture makes its own application and its own folder; the QTemporaryDir
    // is removed when the test ends.
    ensureApplication();
    QTemporaryDir folder;
    const QString dump = folder.filePath("dump.txt");
    // "--one-wire" with no "--baud 0": the line at the real rate. The stored TxAdr "66" is the
    // address the program must use.
    SimProgram sim({"--model", "IC-746PRO", "--one-wire", "--dump-memories", dump, "--dump-as-read", "30"});
    ASSERT_FALSE(sim.path.isEmpty());
    const QString settings = folder.filePath("headless.ini");
    const QString data = folder.filePath("data");
    {
        QtSettingsStore store(settings);
        store.save("VELDRIN", "Properties", "CommPort", sim.path.toStdString());
        store.save("VELDRIN", "Properties", "Radio", "IC-746PRO");
        store.save("VELDRIN", "Properties", "TxAdr", "66");
        store.save("VELDRIN", "Properties", "MaxMem", "30");
    }
    QProcess program;
    program.start(VELDRIN_PROGRAM, {"--read-memories", "--settings", settings, "--data-dir", data});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Some channels in (each about 100 ms on the line), then the program stands still.
    ASSERT_TRUE(program.waitForReadyRead(20000));
    QTest::qWait(800);
    ::kill(static_cast<pid_t>(program.processId()), SIGSTOP);
    QTest::qWait(500);
    ::kill(static_cast<pid_t>(program.processId()), SIGCONT);
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    sim.quit();
    // Even after the stop, the list must match the simulator's dump of all 30 memories.
    EXPECT_EQ(WithCrLf(FileText(dump)), FileText(data + "/" + MemchFileName));
}
#endif

}  // namespace
}  // namespace veldrin::guitest
