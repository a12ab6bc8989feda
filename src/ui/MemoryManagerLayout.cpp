// The controls of the memory manager window at their places, and its menus.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <tuple>
#include <vector>

#include "memory/ChannelEditPanel.h"
#include "memory/MemoryManager.h"
#include "memory/PanelLists.h"
#include "ui/MemoryGridModel.h"
#include "ui/MemoryManagerWindow.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// The current cell gets a heavy frame, whether or not the grid has the focus.
class CurrentCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The focus state is removed before the style paints, so no focus rectangle is drawn. The
    // frame is drawn instead for the view's current index, whether or not the view has focus.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (view && view->currentIndex() == index) {
            painter->save();
            painter->setPen(QPen(Qt::black, 2));
            // Inset by one pixel so the 2-pixel pen stays inside the cell.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }
};

// The design's x of each control, from which closeGaps moves it.
constexpr const char* kDesignX = "designX";

// Sets name and twip geometry and records the design x, in twips, as a property. closeGaps
// measures each move from that property, so repeated moves never add up.
template <class W>
W* place(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(name);
    widget->setGeometry(twipRect(x, y, w, h));
    widget->setProperty(kDesignX, x);
    return widget;
}

// The default height is 255 twips.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 255) {
    return place(new QLabel(text, parent), name, x, y, w, h);
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                 bool editable, int x, int y, int w) {
    auto* box = place(new QComboBox(parent), name, x, y, w, 315);
    box->setEditable(editable);
    // Return in a box that takes typed text does not add that text to its list.
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    // Items go in before the text is set, so the text can match one of them.
    box->addItems(items);
    box->setCurrentText(text);
    // A non-editable box shows its text only through a list item. A text missing from the list
    // gives findText -1 and leaves no item selected.
    if (!editable) box->setCurrentIndex(box->findText(text));
    return box;
}

// Converts each text as Latin-1.
template <std::size_t N>
QStringList items(const std::array<const char*, N>& texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromLatin1(text);
    return list;
}

// Both ends are included: range('A','E') gives five entries and range('0','9') gives ten.
QStringList range(char first, char last) {
    QStringList list;
    for (char c = first; c <= last; ++c) list << QString(QChar(c));
    return list;
}

}  // namespace

// Builds the quick select frame. Controls the logic shows, hides or enables are also stored in
// controls_ under their MemControl key.
void MemoryManagerWindow::buildQuickSelect() {
    FrmQC_ = place(new QGroupBox("Quick Channel  Select ", client_), "FrmQC", 0, 120, 10695, 1335);
    QWidget* f = FrmQC_;
    controls_[MemControl::Label2] = label(f, "Label2", "Bank", 240, 300, 615);
    controls_[MemControl::Label2]->hide();
    // The bank list starts disabled.
    cmbBank_ = combo(f, "cmbBank", range('A', 'E'), "A", false, 240, 540, 615);
    cmbBank_->setEnabled(false);
    controls_[MemControl::cmbBank] = cmbBank_;
    label(f, "lblCh", "Channel", 1020, 300, 1155);
    controls_[MemControl::cmbChD1] = combo(f, "cmbChD1", range('0', '9'), "0", false, 1020, 540, 555);
    controls_[MemControl::cmbChD2] = combo(f, "cmbChD2", range('0', '9'), "0", false, 1620, 540, 555);

    auto* select = place(new QPushButton("Select", f), "cmdSellect", 2400, 480, 975, 435);
    // Each button hands its event to the MemoryManager through send.
    connect(select, &QPushButton::clicked, this, [this] { send([](MemoryManager& m) { m.onSelect(); }); });
    auto* call1 = place(new QPushButton("Call1", f), "cmdCall1", 3480, 480, 975, 435);
    connect(call1, &QPushButton::clicked, this, [this] { send([](MemoryManager& m) { m.onCall1(); }); });
    controls_[MemControl::cmdCall1] = call1;
    auto* call2 = place(new QPushButton("Call2", f), "cmdCall2", 4560, 480, 975, 435);
    // Starts disabled.
    call2->setEnabled(false);
    connect(call2, &QPushButton::clicked, this, [this] { send([](MemoryManager& m) { m.onCall2(); }); });
    controls_[MemControl::cmdCall2] = call2;

    auto* bankFrame = place(new QGroupBox(f), "FrmRB", 5760, 180, 4815, 1035);
    QLabel* readFrom = label(bankFrame, "lblReadMemBank", "Read From Bank ", 120, 360, 1440);
    controls_[MemControl::lblReadMemBank] = readFrom;
    // "All" followed by A..E: six entries.
    auto* rb = combo(bankFrame, "cmbRB", QStringList{"All"} + range('A', 'E'), "All", false, 1560, 300, 855);
    rb->setToolTip("Read Memories only from selected bank");
    controls_[MemControl::cmbRB] = rb;
    controls_[MemControl::lblFrTo] = label(bankFrame, "lblFrTo", "From To", 2520, 360, 2175);
    // Each text with room of its own: the list starts where the caption ends, whatever the font.
    readFrom->resize(std::max(readFrom->width(), readFrom->sizeHint().width()), readFrom->height());
    // The list moves only right, to 8 pixels past the caption's right edge. For example, a caption
    // ending at 110 moves a list designed at 104 to 118.
    rb->move(std::max(rb->x(), readFrom->geometry().right() + 8), rb->y());
    QWidget* fromTo = controls_[MemControl::lblFrTo];
    // lblFrTo then starts at least 10 pixels past the list and stretches to 8 pixels short of the
    // frame's right edge.
    fromTo->move(std::max(fromTo->x(), rb->geometry().right() + 10), fromTo->y());
    fromTo->resize(bankFrame->width() - fromTo->x() - 8, fromTo->height());

    // The read's progress, hidden until a read runs.
    lblReadMem_ = label(f, "lblReadMem", "Read Memory", 240, 975, 1335);
    lblReadMem_->hide();
    // The box's width comes from ReadProgressFrameWidth; the bar inside starts one pixel wide at
    // full height.
    lblProgMS_ = place(new QLabel(f), "lblProgMS", 1620, 990, ReadProgressFrameWidth, 225);
    lblProgMS_->setFrameShape(QFrame::Box);
    lblProgMS_->hide();
    lblBarMS_ = new QLabel(lblProgMS_);
    lblBarMS_->setObjectName("lblBarMS");
    lblBarMS_->setGeometry(0, 0, 1, lblProgMS_->height());
    lblBarMS_->setAutoFillBackground(true);
    lblBarMS_->setStyleSheet("background-color: rgb(0, 0, 160);");
    controls_[MemControl::lblReadMem] = lblReadMem_;
    // The status labels of the writes to the radio.
    controls_[MemControl::lblDeleteMem] = label(f, "lblDeleteMem", "Delete Memory", 240, 975, 1335);
    // At the same place as lblReadMem; both start hidden.
    controls_[MemControl::lblDeleteMem]->hide();
    controls_[MemControl::lblMemWr] = label(f, "lblMemWr", "Upload ", 5760, 1035, 3000);
    controls_[MemControl::lblMemWr]->hide();
    // Ends a read, an upload or a clear between two channels; there only while one runs.
    auto* stop = place(new QPushButton("Stop", f), "cmdStop", 8880, 930, 1100, 345);
    stop->setToolTip("Stop the transfer after the channel under way");
    connect(stop, &QPushButton::clicked, this, [this] { send([](MemoryManager& m) { m.onStop(); }); });
    stop->hide();
    controls_[MemControl::cmdStop] = stop;
}

void MemoryManagerWindow::buildGrid() {
    // Builds the memory list table.
    grid_ = place(new QTableView(client_), "Grid1", 120, 1560, 10575, 5415);
    grid_->setToolTip("Clk - Select / DblClk - Goto  / Right Mouse Clk - PopUp");
    // The window owns the model, which registers itself as the grid's listener when it is built.
    model_ = new MemoryGridModel(logic_.list().grid(), this);
    grid_->setModel(model_);
    grid_->setItemDelegate(new CurrentCellDelegate(grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Matches the model's flags: cells are never edited in place.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTabKeyNavigation(false);
    // Narrow type, so that nine digits fit the frequency columns as the widths intend.
    grid_->setFont(look::font(11, false, true));
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->verticalHeader()->hide();
    // Rows are 17 pixels high.
    grid_->verticalHeader()->setDefaultSectionSize(17);
    grid_->horizontalHeader()->setFont(look::font(11, false, true));
    grid_->horizontalHeader()->setHighlightSections(false);
    // Columns keep fixed widths that the user cannot drag.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setWordWrap(false);
    // Mouse tracking lets moves without a pressed button reach the event filter installed on the
    // viewport.
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);

    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Qt reports table rows, and the logic takes grid rows: table row 0 becomes grid row 1.
        const int row = MemoryGridModel::gridRow(index.row());
        send([&](MemoryManager& m) { m.onGridClick(row, index.column()); });
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = MemoryGridModel::gridRow(index.row());
        send([&](MemoryManager& m) { m.onGridDoubleClick(row); });
    });
    // The table shows the grid's current cell wherever the list puts it.
    connect(model_, &MemoryGridModel::currentCellChanged, this, [this](int row, int column) {
        const QModelIndex index = model_->index(MemoryGridModel::tableRow(row), column);
        // Grid row 0 maps to table row -1, which gives an invalid index, so the selection stays
        // put.
        if (!index.isValid()) return;
        grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        grid_->scrollTo(index);
    });
}

// keep files a widget in panel_ under its object name and control files it in controls_. text and
// list both pass through keep, so every line edit and editable list of the panel is in panel_.
void MemoryManagerWindow::buildEditPanel() {
    Frame2_ = place(new QGroupBox("New/Edit", client_), "Frame2", 0, 7080, 10695, 2775);
    QWidget* f = Frame2_;
    auto keep = [this](QWidget* widget) {
        panel_[widget->objectName().toStdString()] = widget;
        return widget;
    };
    auto control = [this](MemControl which, QWidget* widget) {
        controls_[which] = widget;
        return widget;
    };
    auto text = [&](const char* name, int x, int y, int w, int maxLength) {
        auto* box = place(new QLineEdit(f), name, x, y, w, 315);
        box->setMaxLength(maxLength);
        return keep(box);
    };
    auto list = [&](const char* name, const QStringList& entries, const QString& initial, int x, int y,
                    int w) { return keep(combo(f, name, entries, initial, true, x, y, w)); };
    QFont bold = font();
    bold.setBold(true);

    // Channel.
    controls_[MemControl::Label3] = label(f, "Label3", "Bank", 240, 240, 615);
    controls_[MemControl::Label3]->hide();
    // This list is both in panel_ and in controls_, and it starts disabled.
    controls_[MemControl::cmbBNew] = list("cmbBNew", range('A', 'E'), "A", 240, 480, 615);
    controls_[MemControl::cmbBNew]->setEnabled(false);
    label(f, "Label1", "Channel", 960, 240, 1155);
    control(MemControl::cmbNewD1, list("cmbNewD1", range('0', '9'), "0", 960, 480, 555));
    control(MemControl::cmbNewD2, list("cmbNewD2", range('0', '9'), "0", 1560, 480, 555));

    // Side A and side B.
    controls_[MemControl::Label10] = label(f, "Label10", "A", 3120, 240, 600);
    controls_[MemControl::Label10]->setFont(bold);
    label(f, "LabelFreqA", "Freq", 2520, 510, 600);
    // The frequency boxes take at most nine characters.
    control(MemControl::txtFrA, text("txtFrA", 3120, 480, 1440, 9));
    label(f, "LabelModeA", "Mode", 2520, 930, 600);
    control(MemControl::cmbMoA, list("cmbMoA", items(PanelModeNames), "LSB", 3120, 900, 1200));

    auto* ab = place(new QToolButton(f), "picAB", 4680, 480, 600, 315);
    ab->setText(">");
    ab->setToolTip("Freq A > Freq B");
    controls_[MemControl::picAB] = ab;
    // The copy goes to the ChannelEditPanel through edit, not to the MemoryManager.
    connect(ab, &QToolButton::clicked, this, [this] { edit([](ChannelEditPanel& p) { p.onCopyAToB(); }); });

    controls_[MemControl::Label11] = label(f, "Label11", "B", 6000, 240, 600);
    controls_[MemControl::Label11]->setFont(bold);
    controls_[MemControl::Label15] = label(f, "Label15", "Freq", 5400, 510, 600);
    controls_[MemControl::txtFrB] = text("txtFrB", 6000, 480, 1440, 9);
    controls_[MemControl::Label16] = label(f, "Label16", "Mode", 5400, 930, 600);
    controls_[MemControl::cmbMoB] = list("cmbMoB", items(PanelModeNames), "LSB", 6000, 900, 1200);

    // The channel's other settings.
    controls_[MemControl::Label6] = label(f, "Label6", "Split", 240, 1380, 700);
    controls_[MemControl::cmbSplit] = list("cmbSplit", {"N", "Y"}, "N", 240, 1620, 700);
    controls_[MemControl::Label7] = label(f, "Label7", "Shift", 1020, 1380, 900);
    controls_[MemControl::cmbShift] = list("cmbShift", items(ShiftNames), "Sim", 1020, 1620, 900);
    label(f, "LabelName", "Name", 2040, 1380, 1500);
    // Names take the characters a radio's memory can store.
    static_cast<QLineEdit*>(control(MemControl::txtName, text("txtName", 2040, 1620, 1500, 10)))
        ->setValidator(new QRegularExpressionValidator(QRegularExpression("[ -~]*"), this));
    label(f, "LabelFilter", "Filter", 3660, 1380, 700);
    control(MemControl::cmbFilter, list("cmbFilter", {"1", "2", "3"}, "2", 3660, 1620, 700));
    label(f, "LabelScan", "Scan", 4480, 1380, 700);
    control(MemControl::cmbSkip, list("cmbSkip", {"N", "Y"}, "N", 4480, 1620, 700));

    label(f, "LabelTone", "Tone", 240, 2040, 1000);
    control(MemControl::cmbTone, list("cmbTone", items(ToneTypeNames), "FM", 240, 2280, 1000));
    label(f, "LabelToneFr", "ToneFr", 1360, 2040, 900);
    control(MemControl::cmbToneFR, list("cmbToneFR", items(CtcssTones), "88.5", 1360, 2280, 900));
    label(f, "LabelTsqlFr", "TsqlFr", 2380, 2040, 900);
    control(MemControl::cmbTsqlFr, list("cmbTsqlFr", items(CtcssTones), "88.5", 2380, 2280, 900));
    controls_[MemControl::Label17] = label(f, "Label17", "DTCS", 3400, 2040, 800);
    controls_[MemControl::cmbDFr] = list("cmbDFr", items(DtcsCodes), "023", 3400, 2280, 800);
    controls_[MemControl::cmbDPol] = list("cmbDPol", items(DtcsPolarities), "NN", 4240, 2280, 840);

    // The panel's commands; End is the only one of this window, the others edit the list.
    auto button = [&](const char* name, const QString& caption, int y) {
        // Every command button shares x 8640. The calls below place them 540 twips apart: y 300,
        // 840, 1380 and 1920.
        return place(new QPushButton(caption, f), name, 8640, y, 1860, 435);
    };
    auto* newDefault = button("cmdClear", "New/Default", 300);
    connect(newDefault, &QPushButton::clicked, this,
            [this] { edit([](ChannelEditPanel& p) { p.onNewItem(); }); });
    auto* append = button("cmdApp", "Append", 840);
    append->setToolTip("Append");
    connect(append, &QPushButton::clicked, this, [this] { edit([](ChannelEditPanel& p) { p.onAppend(); }); });
    auto* overwrite = button("cmdOWr", "Insert/Update", 1380);
    overwrite->setToolTip("Overwrite");
    connect(overwrite, &QPushButton::clicked, this,
            [this] { edit([](ChannelEditPanel& p) { p.onInsertUpdate(); }); });
    controls_[MemControl::cmdClear] = newDefault;
    controls_[MemControl::cmdApp] = append;
    controls_[MemControl::cmdOWr] = overwrite;
    auto* end = button("cmdClose", "End", 1920);
    connect(end, &QPushButton::clicked, this, [this] { send([](MemoryManager& m) { m.onEnd(); }); });

    // The frequency boxes: a click opens the frequency entry, typing is checked for digits.
    for (MemControl box : {MemControl::txtFrA, MemControl::txtFrB}) {
        // Both boxes get the window's event filter. Each edit tells the panel which side changed.
        auto* line = static_cast<QLineEdit*>(controls_.at(box));
        line->installEventFilter(this);
        const bool sideB = box == MemControl::txtFrB;
        connect(line, &QLineEdit::textEdited, this,
                [this, sideB] { edit([sideB](ChannelEditPanel& p) { p.onFreqBoxChanged(sideB); }); });
    }

    // The upload shows what it sent here; below the visible part in both heights.
    controls_[MemControl::txtT] = place(new QLineEdit(client_), "txtT", 120, 10560, 1000, 315);
    // Kept hidden.
    controls_[MemControl::txtT]->hide();
}

void MemoryManagerWindow::closeGaps() {
    // Controls follow a group that a model can lack; each moves left by the group's room while the
    // group is hidden, and back to its design place otherwise.
    struct Shift {
        QWidget* group;
        int twips;
        std::vector<const char*> followers;
    };
    auto find = [this](const char* name) { return findChild<QWidget*>(name); };
    const Shift shifts[] = {
        {find("cmbBank"), 780, {"lblCh", "cmbChD1", "cmbChD2", "cmdSellect", "cmdCall1", "cmdCall2"}},
        {find("cmbBNew"),
         720,
         {"Label1", "cmbNewD1", "cmbNewD2", "Label10", "LabelFreqA", "txtFrA", "LabelModeA", "cmbMoA",
          "picAB", "Label11", "Label15", "txtFrB", "Label16", "cmbMoB"}},
        {find("cmbShift"),
         1800,
         {"LabelName", "txtName", "LabelFilter", "cmbFilter", "LabelScan", "cmbSkip"}},
    };
    for (const Shift& shift : shifts) {
        // A group that findChild cannot find leaves its followers where they are.
        if (!shift.group) continue;
        // For example, with cmbBank hidden, lblCh (design x 1020) moves to px(240). Once the bank
        // list shows again, it goes back to px(1020).
        const int by = shift.group->isHidden() ? shift.twips : 0;
        for (const char* name : shift.followers) {
            // Only x changes; y stays as it is.
            if (QWidget* w = find(name)) w->move(px(w->property(kDesignX).toInt() - by), w->y());
        }
    }
    // The bank-read frame holds nothing for a radio without banks.
    if (QWidget* frame = find("FrmRB")) {
        const bool empty = controls_[MemControl::lblReadMemBank]->isHidden() &&
                           controls_[MemControl::cmbRB]->isHidden() &&
                           controls_[MemControl::lblFrTo]->isHidden();
        // Shown again as soon as any one of the three is visible.
        frame->setVisible(!empty);
    }
}

void MemoryManagerWindow::buildMenus(QMenuBar* bar) {
    auto entry = [this](QWidget* owner, const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        owner->addAction(action);
        return action;
    };
    // Binds an action to a MemoryManager member function through a member pointer, delivered by
    // send. onEdit does the same for the ChannelEditPanel through edit.
    auto on = [this](QAction* action, void (MemoryManager::*event)()) {
        connect(action, &QAction::triggered, this,
                [this, event] { send([event](MemoryManager& m) { (m.*event)(); }); });
    };
    auto onEdit = [this](QAction* action, void (ChannelEditPanel::*event)()) {
        connect(action, &QAction::triggered, this,
                [this, event] { edit([event](ChannelEditPanel& p) { (p.*event)(); }); });
    };
    auto menu = [&](const char* name, const QString& caption) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        // The menu and its bar action both carry the name, as in the main window's Audio menu.
        m->menuAction()->setObjectName(name);
        m->setToolTipsVisible(true);
        bar->addMenu(m);
        return m;
    };

    QMenu* files = menu("mnuFiles", "Files");
    // The menu's action is stored under its MemControl key, alongside the controls.
    actions_[MemControl::mnuFiles] = files->menuAction();
    on(entry(files, "mnuRM", "Read All Rig Memories"), &MemoryManager::onReadAllRigMemories);
    on(entry(files, "mnuDelRig", "Clear Rig Memory"), &MemoryManager::onClearRigMemory);
    on(entry(files, "mnuSPc", "Save to PC"), &MemoryManager::onSaveToPc);
    on(entry(files, "mnuLPc", "Load from PC"), &MemoryManager::onLoadFromPc);
    on(entry(files, "mnuExportCsv", "Export CSV (CHIRP)..."), &MemoryManager::onExportCsv);
    on(entry(files, "mnuImportCsv", "Import CSV (CHIRP)..."), &MemoryManager::onImportCsv);

    QMenu* upload = menu("mnuUp", "Upload");
    actions_[MemControl::mnuUp] = upload->menuAction();
    on(entry(upload, "mnuUpLoad", "Changed Memories"), &MemoryManager::onUploadChanged);
    on(entry(upload, "mnuUpAll", "All Memories"), &MemoryManager::onUploadAll);

    QMenu* listMenu = menu("mnuLst", "List");
    actions_[MemControl::mnuLst] = listMenu->menuAction();
    // The same panel event as the New/Default button.
    onEdit(entry(listMenu, "mnuNew", "New Item"), &ChannelEditPanel::onNewItem);
    on(entry(listMenu, "mnuClrL", "Clear List"), &MemoryManager::onClearList);
    on(entry(listMenu, "mnuRestore", "Undo all changes in PC"), &MemoryManager::onUndoAllChanges);
    // Sort List also appears in the popup below; both entries reach the same handler.
    on(entry(listMenu, "mnuSort", "Sort List"), &MemoryManager::onSortList);

    QAction* exit = entry(bar, "mnuExit", "Exit");
    on(exit, &MemoryManager::onExit);
    actions_[MemControl::mnuExit] = exit;

    // Never in the menu bar: the grid's popup menu.
    mnuPu_ = new QMenu("PopUp", this);
    // Kept in mnuPu_ and never added to the bar.
    mnuPu_->setObjectName("mnuPu");
    mnuPu_->setToolTipsVisible(true);
    onEdit(entry(mnuPu_, "mnuEd", "Edit"), &ChannelEditPanel::onEdit);
    on(entry(mnuPu_, "mnuDel", "Delete from List"), &MemoryManager::onDeleteFromList);
    on(entry(mnuPu_, "mnuDelRL", "Delete from Rig"), &MemoryManager::onDeleteFromRig);
    on(entry(mnuPu_, "mnuSortPopUp", "Sort List"), &MemoryManager::onSortList);
}

}  // namespace veldrin::ui
