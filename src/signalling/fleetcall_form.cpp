/*
 * Builds and runs the FleetCall editor window. build() places every control at fixed twip
 * positions on two tab pages and gives each stepped field its step and commit rules;
 * connectFields() wires the combo, check box, tab strip, grid and floating editor; Load() then
 * sets the captions and fills every box and grid cell from the radio image. The own fleet and own
 * ID boxes form a pair: stepping one may start the pair with default texts, and storing one may
 * empty the other. In the fleet list, ShowFleetListEditor places a CellEditor over a cell and
 * saves the entry's bytes and texts; each user change goes through userText and storeEntry(false),
 * Enter or leaving commits, and Escape writes the saved bytes back. The closingEditor_ and
 * unloading_ flags stop the editor's left signal from storing while the editor is being hidden or
 * the window unloads.
 */
#include "signalling/fleetcall_form.h"

#include "frame/fields.h"
#include "platform/context_menu.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "signalling/signal_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace karvo {

using platform::Twips;

namespace {

// The off word is looked up again each time through off() below, so it follows the session's
// language rather than the language at build time.
constexpr StringId OffWordId = StringId::Off;
// The window's inner size: the design's 6750 x 5320 twips less its frame and title.
constexpr int InnerWidth = 6630;
constexpr int InnerHeight = 4910;
// The pages' controls are placed below the tab strip, which the design counts in.
constexpr int PageTop = 330;
// The grid's width in twips: the row-number header takes a fifth and each of the two columns two
// fifths, so 621 and 1242 twips.
constexpr int GridWidth = 3105;
// Stored as the baud rate when the combo has no selection and reports index -1.
constexpr int Unset = 0xFF;
// How many bytes, from FleetListView::fleetAddress(row), are saved when the editor is placed and
// written back on Escape.
constexpr int FleetListEntryLength = 3; // the fleet byte and the ID word

// Labels end where the design ends them, with room on the left for the longer texts of the fonts
// in use here.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width) {
    // The label runs from x 120 to left + width, so lblFleet (left 1800, width 2385) ends at 4185
    // and is 4065 twips wide; its top is moved up by PageTop and 40 more.
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int right = left + width;
    Twips::place(l, 120, top - PageTop - 40, right - 120, 275);
    return l;
}

// Builds a line edit at x 4440, 1300 twips wide, and up-down buttons at x 5470 that cover its
// right end; raise() keeps the buttons above the box. The buttons run from 0 to maximum.
SteppedField* stepped(QWidget* page, const char* name, const char* upName, int top, int maximum,
                      SteppedField::Rules rules) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    Twips::place(box, 4440, top - PageTop, 1300, 300);
    SuppressContextMenu(box);
    auto* upDown = new UpDownButtons(0, maximum, page);
    upDown->setObjectName(upName);
    Twips::place(upDown, 5470, top + 30 - PageTop, 240, 240);
    upDown->raise();
    return new SteppedField(box, upDown, std::move(rules));
}

// Turns a model's shown text and value into what SteppedField::show takes.
BoxShown boxShown(const FleetShown& s) {
    return {qs(s.text), s.value};
}

// Shift makes no difference on the grid: a shifted digit key still types its digit.
QChar gridDigit(const QKeyEvent* event) {
    const QString t = event->text();
    if (t.size() != 1)
        return {};
    const QChar c = t.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c;
    static const QString shifted = QStringLiteral(")!@#$%^&*(");
    const qsizetype i = shifted.indexOf(c);
    if (i >= 0 && (event->modifiers() & Qt::ShiftModifier))
        return QChar('0' + static_cast<int>(i));
    if (c == QLatin1Char('a') || c == QLatin1Char('A'))
        return QLatin1Char('A');
    return {};
}

} // namespace

// build() must run before connectFields(), which connects to the controls build() creates.
FleetcallForm::FleetcallForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryFleetcall, StringId::WindowFleetCall, parent) {
    setObjectName("FleetcallForm");
    build();
    connectFields();
}

QString FleetcallForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

void FleetcallForm::build() {
    delete layout(); // every control has its own place
    picFleetCall_ = new QFrame(this);
    picFleetCall_->setObjectName("picFleetCall");
    picFleetCall_->setFrameShape(QFrame::Box);
    SSTab1_ = new QTabWidget(picFleetCall_);
    SSTab1_->setObjectName("SSTab1");
    Twips::place(SSTab1_, 120, 165, 6300, 4050);
    auto* own = new QWidget;
    own->setObjectName("fleetCallPage");
    auto* listPage = new QWidget;
    listPage->setObjectName("fleetListPage");
    SSTab1_->addTab(own, QString());
    SSTab1_->addTab(listPage, QString());

    // The step and commit lambdas below capture this reference, so they read and write the form's
    // own document image.
    RadioImage& image = document_.image;
    const auto off = [this] { return ss(text(OffWordId)); };

    SteppedField::Rules fleet;
    fleet.maxLength = 3;
    // When stepping starts the pair, pairStarted() shows 100 and 1000 in both boxes first;
    // SteppedField::keyStep then shows this rule's result in the fleet box, so that result is what
    // the box finally holds.
    fleet.keyStep = [this, &image](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        const OwnPairStep s = StepOwnFleet(image, ss(t), value, up);
        if (s.pairStarted)
            pairStarted();
        return boxShown(s.shown);
    };
    // The up-down's new position is ignored: a button click steps from the value before it, as the
    // arrow key does.
    fleet.buttonStep = [f = fleet.keyStep](const QString& t, int before, int, bool up) {
        return f(t, before, up);
    };
    // When storing the fleet empties the ID, the ID box is cleared to an empty text with value 0;
    // the session's invalid-ID flag is reset only when the store says so.
    fleet.commit = [this, &image](const QString& t) -> std::optional<BoxShown> {
        const OwnPairStore s = StoreOwnFleet(image, ss(t));
        if (s.partnerEmptied)
            txtID_->show({QString(), 0});
        if (s.clearsOwnIdInvalid)
            session_.fleetOwnIdInvalid = false;
        return boxShown(s.shown);
    };
    lblFleet_ = label(own, "lblFleet", 1800, 553, 2385);
    txtFleet_ = stepped(own, "txtFleet", "updFleet", 500, 250, std::move(fleet));

    SteppedField::Rules id;
    id.maxLength = 4;
    id.keyStep = [this, &image](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        const OwnPairStep s = StepOwnId(image, ss(t), value, up);
        if (s.pairStarted)
            pairStarted();
        return boxShown(s.shown);
    };
    // The ID box mirrors the fleet box: the same pair start on stepping, and on commit an emptied
    // partner clears the fleet box.
    id.buttonStep = [f = id.keyStep](const QString& t, int before, int, bool up) { return f(t, before, up); };
    id.commit = [this, &image](const QString& t) -> std::optional<BoxShown> {
        const OwnPairStore s = StoreOwnId(image, ss(t));
        if (s.partnerEmptied)
            txtFleet_->show({QString(), 0});
        if (s.clearsOwnIdInvalid)
            session_.fleetOwnIdInvalid = false;
        return boxShown(s.shown);
    };
    lblID_ = label(own, "lblID", 1800, 999, 2385);
    txtID_ = stepped(own, "txtID", "updID", 946, 4000, std::move(id));

    lblBaudRate_ = label(own, "lblBaudRate", 1800, 1440, 2385);
    auto* baud = new QComboBox(own);
    baud->setObjectName("cboBaudRate");
    Twips::place(baud, 4440, 1392 - PageTop, 1300, 315);
    cboBaudRate_ = new ListField(baud);

    SteppedField::Rules delay;
    delay.maxLength = 4;
    // Stepping the delay only changes what the box shows; the image is written only by the commit
    // rule.
    delay.keyStep = [](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        return boxShown(StepDelayTime(ss(t), value, up));
    };
    delay.buttonStep = [](const QString& t, int before, int, bool up) -> std::optional<BoxShown> {
        return boxShown(StepDelayTime(ss(t), before, up));
    };
    delay.commit = [&image](const QString& t) -> std::optional<BoxShown> {
        return boxShown(StoreDelayTime(image, ss(t)));
    };
    lblDelayTime_ = label(own, "lblDelayTime", 1740, 1905, 2445);
    txtDelayTime_ = stepped(own, "txtDelayTime", "updDelayTime", 1853, 6000, std::move(delay));

    SteppedField::Rules timer;
    timer.maxLength = 3;
    // The off word is passed in so the step and store can show or read the timer's off setting as
    // text.
    timer.keyStep = [off](const QString& t, int value, bool up) -> std::optional<BoxShown> {
        return boxShown(StepMessageTimer(ss(t), value, up, off()));
    };
    timer.buttonStep = [off](const QString& t, int before, int, bool up) -> std::optional<BoxShown> {
        return boxShown(StepMessageTimer(ss(t), before, up, off()));
    };
    timer.commit = [off, &image](const QString& t) -> std::optional<BoxShown> {
        return boxShown(StoreMessageTimer(image, ss(t), off()));
    };
    lblMsgModeTimer_ = label(own, "lblMsgModeTimer", 1800, 2353, 2385);
    txtMsgModeTimer_ = stepped(own, "txtMsgModeTimer", "updMsgModeTimer", 2300, 300, std::move(timer));

    auto* side = new QCheckBox(own);
    side->setObjectName("chkSideTone");
    Twips::place(side, 2200, 2850 - PageTop - 40, 2775, 308);
    chkSideTone_ = new CheckField(side);

    // Eight rows, as EntryGrid always makes them, and two columns for fleet and ID.
    msgFleetList_ = new EntryGrid(2, listPage);
    msgFleetList_->setObjectName("msgFleetList");
    const int col0 = GridWidth / 5;
    const int col12 = GridWidth * 2 / 5;
    msgFleetList_->verticalHeader()->setFixedWidth(Twips::toPx(col0));
    msgFleetList_->setColumnWidth(0, Twips::toPx(col12));
    msgFleetList_->setColumnWidth(1, Twips::toPx(col12));
    // The header height is the 255-twip row size that EntryGrid fixes for both headers, so the
    // grid is one header row plus eight rows tall, with 7 extra pixels on each side's total.
    const int rowHeight = msgFleetList_->horizontalHeader()->height();
    msgFleetList_->setGeometry(Twips::toPx(300), Twips::toPx(600 - PageTop),
                               Twips::toPx(col0) + 2 * Twips::toPx(col12) + 7, 9 * rowHeight + 7);
    // The editor lives in the viewport, so cellRect, which is in viewport coordinates, places it
    // straight over a cell.
    txtFleetList_ = new CellEditor(msgFleetList_->viewport());
    txtFleetList_->setObjectName("txtFleetList");
    SuppressContextMenu(txtFleetList_);
    txtFleetList_->hide();

    QPushButton* close = closeButton();
    close->setParent(picFleetCall_);
    Twips::place(close, 2650, 4350, 1100, 370);
    cmdHelp_ = new QPushButton(picFleetCall_);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 3900, 4350, 1100, 370);

    // The tab strip holds nothing to store, so leaving it must not commit.
    auto* strip = new Field(SSTab1_->tabBar()); // Enter on the tab strip moves on as Tab would
    strip->setCommitOnLeave(false);

    // Each control is chained to the next in this list, ending with the tab strip.
    const QWidget* order[] = {txtFleet_->control(),
                              txtID_->control(),
                              cboBaudRate_->control(),
                              txtDelayTime_->control(),
                              txtMsgModeTimer_->control(),
                              chkSideTone_->control(),
                              msgFleetList_,
                              txtFleetList_,
                              close,
                              cmdHelp_,
                              SSTab1_->tabBar()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // Help context numbers; the grid and its editor share one, as do the Close and Help buttons.
    const std::pair<QWidget*, int> help[] = {{txtFleet_->control(), 4605},
                                             {txtID_->control(), 4606},
                                             {cboBaudRate_->control(), 4607},
                                             {txtDelayTime_->control(), 4608},
                                             {txtMsgModeTimer_->control(), 4609},
                                             {chkSideTone_->control(), 4610},
                                             {msgFleetList_, 4611},
                                             {txtFleetList_, 4611},
                                             {close, 4600},
                                             {cmdHelp_, 4600}};
    for (const auto& [w, number] : help)
        w->setProperty("helpContext", number);
    resize(sizeHint());
}

QSize FleetcallForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

// Only the boxes change here; the image is written by the step or commit rule that called this.
void FleetcallForm::pairStarted() {
    txtFleet_->show({QStringLiteral("100"), 1});
    txtID_->show({QStringLiteral("1000"), 1});
}

void FleetcallForm::connectFields() {
    // A combo with no selection gives index -1, which is stored as 0xFF.
    connect(cboBaudRate_, &ListField::committed, this,
            [this](int index) { view_.baudRate.set(document_.image, index < 0 ? Unset : index); });
    connect(chkSideTone_, &CheckField::committed, this,
            [this](int value) { view_.pttIdSideTone.set(document_.image, value); });
    // The grid takes strong focus only while the fleet list page (index 1) is shown.
    connect(SSTab1_, &QTabWidget::currentChanged, this,
            [this](int page) { msgFleetList_->setPageShown(page == 1); });

    connect(msgFleetList_, &EntryGrid::gridKeyPressed, this, &FleetcallForm::gridKey);
    // ShowFleetListEditor ignores a row or column outside the list, so clicks outside the cells do
    // nothing.
    connect(msgFleetList_, &EntryGrid::leftReleased, this, [this] {
        ShowFleetListEditor(msgFleetList_->currentGridRow(), msgFleetList_->currentGridColumn());
    });
    // Characters beyond ASCII are refused; FleetListKey decides the rest from the text, the
    // selection and the column being edited, and may change the character it accepts.
    const auto accept = [this](const QString& t, bool some, bool all, QChar c) -> QChar {
        if (c.unicode() >= 128)
            return {};
        const auto k = FleetListKey(ss(t), some, all, editCol_, static_cast<char>(c.unicode()));
        return k ? QChar(*k) : QChar();
    };
    // All counts as selected when the text is empty or the selection spans it, so with "12" fully
    // selected the key replaces the whole entry.
    txtFleetList_->acceptKey = [this, accept](QChar c) {
        const QString t = txtFleetList_->text();
        const bool some = txtFleetList_->hasSelectedText();
        return accept(t, some, t.isEmpty() || txtFleetList_->selectedText().size() == t.size(), c);
    };
    // A typed or pasted change is replayed key by key through the same filter, then stored as a
    // user change with the cursor placed after the accepted characters.
    connect(txtFleetList_, &QLineEdit::textEdited, this, [this, accept](const QString& t) {
        const TypedChange change = RetypeChange(editorBefore_.before(t), t, accept);
        userText(change.text);
        txtFleetList_->setCursorPosition(change.cursor);
    });
    // Every change, including ones made with setText, is recorded so before() can give the text
    // the editor held before an edit.
    connect(txtFleetList_, &QLineEdit::textChanged, this,
            [this](const QString& t) { editorBefore_.changed(t); });
    connect(txtFleetList_, &CellEditor::enterPressed, this, &FleetcallForm::editorEnter);
    connect(txtFleetList_, &CellEditor::escapePressed, this, &FleetcallForm::editorEscape);
    // Reached when focus leaves by some way other than Enter or Escape; those go through
    // hideEditor, which sets closingEditor_. A changed cell is committed before the editor hides.
    connect(txtFleetList_, &CellEditor::left, this, [this] {
        if (closingEditor_ || unloading_)
            return;
        if (editorChanged_)
            storeEntry(true);
        txtFleetList_->hide();
    });
}

// Captions come first, then the combo's items, then the values read from the image, so every box
// shows the image as loaded.
void FleetcallForm::Load() {
    EditorWindow::Load();
    const RadioImage& image = document_.image;
    cmdHelp_->hide();
    const bool zh = session_.languageChinese;
    SSTab1_->setTabText(0, text(StringId::FleetCallCaption));
    SSTab1_->setTabText(1, text(StringId::FleetList));
    lblFleet_->setText(text(StringId::FleetOwn));
    lblID_->setText(text(StringId::IDOwn));
    lblBaudRate_->setText(text(StringId::FleetCallBaudRateBps));
    lblDelayTime_->setText(text(StringId::DataTXModulationDelayTimerMs));
    lblMsgModeTimer_->setText(text(StringId::MessageModeTimerS));
    chkSideTone_->box()->setText(text(StringId::PTTIDSideTone));
    closeButton()->setText(text(StringId::Close));
    cmdHelp_->setText(text(StringId::Help));

    SSTab1_->setCurrentIndex(0);
    msgFleetList_->setFocusPolicy(Qt::ClickFocus);
    txtFleetList_->hide();
    cboBaudRate_->addItems({"1200", "2400"});

    msgFleetList_->cornerLabel()->setText(zh ? QStringLiteral("编号") : QStringLiteral("No."));
    msgFleetList_->setHorizontalHeaderLabels(
        {zh ? QStringLiteral("队列") : QStringLiteral("Fleet"), QStringLiteral("ID")});

    txtFleet_->show(boxShown(OwnFleetLoad(image)));
    txtID_->show(boxShown(OwnIdLoad(image)));
    // The stored baud byte is turned into a combo index by BaudRateIndex.
    cboBaudRate_->setListIndex(BaudRateIndex(view_.baudRate.get(image)));
    txtDelayTime_->show(boxShown(DelayTimeLoad(image)));
    txtMsgModeTimer_->show(boxShown(MessageTimerLoad(image, ss(text(OffWordId)))));
    chkSideTone_->setValue(PttIdSideToneLoad(view_.pttIdSideTone.get(image)));

    // The word the fleet list shows for its all setting, in the session's language.
    const std::string all = ss(text(AllStringId));
    // Entries are numbered from 1, as EntryGrid's rows are.
    for (int n = 1; n <= FleetListView::entryCount; ++n) {
        const FleetListRow row = FleetListEntryText(image, n, all);
        msgFleetList_->setCell(n, FleetColumn, qs(row.fleet));
        msgFleetList_->setCell(n, IdColumn, qs(row.id));
    }

    txtFleet_->box()->setFocus(Qt::TabFocusReason);
    txtFleet_->box()->selectAll();
    // Inside an MDI frame, the frame shrinks or grows to the form's new size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

// Returns without doing anything for a row outside the list or a column other than fleet or ID.
// The cell's text, both of the row's cells and the entry's three bytes are saved for Escape, and
// editorChanged_ is cleared so Enter or leaving stores nothing unless the user edits.
void FleetcallForm::ShowFleetListEditor(int row, int col) {
    if (!FleetListView::valid(row) || (col != FleetColumn && col != IdColumn))
        return;
    msgFleetList_->setCurrentGridCell(row, col);
    editRow_ = row;
    editCol_ = col;
    editorChanged_ = false;
    txtFleetList_->setGeometry(msgFleetList_->cellRect(row, col));
    const QString cell = msgFleetList_->cell(row, col);
    txtFleetList_->setText(cell);
    OldFleetListText = cell;
    oldFleetListRow_ = {msgFleetList_->cell(row, FleetColumn), msgFleetList_->cell(row, IdColumn)};
    const auto bytes = document_.image.range(FleetListView::fleetAddress(row), FleetListEntryLength);
    oldFleetListBytes_.assign(bytes.begin(), bytes.end());
    txtFleetList_->show();
    txtFleetList_->raise();
    txtFleetList_->selectAll();
    txtFleetList_->setFocus(Qt::OtherFocusReason);
}

// Enter opens the editor on the current cell. A digit or A opens it and replaces the cell with
// that character, storing it at once: pressing 5 on a fleet cell leaves "5" with the cursor after
// it. Keys with Ctrl or Alt and any other key stay unaccepted, so EntryGrid handles them as table
// navigation.
void FleetcallForm::gridKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        ShowFleetListEditor(msgFleetList_->currentGridRow(), msgFleetList_->currentGridColumn());
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return;
    const QChar c = gridDigit(event);
    if (c.isNull())
        return;
    event->accept();
    ShowFleetListEditor(msgFleetList_->currentGridRow(), msgFleetList_->currentGridColumn());
    userText(QString(c));
    txtFleetList_->setCursorPosition(1);
}

// The editor's text is set only when it differs, so a call from textEdited keeps the cursor the
// user left. The store here does not commit.
void FleetcallForm::userText(const QString& t) {
    editorChanged_ = true;
    if (txtFleetList_->text() != t)
        txtFleetList_->setText(t);
    msgFleetList_->setCell(editRow_, editCol_, t);
    storeEntry(false);
}

// Both of the row's cells go to the store, since the entry's bytes hold fleet and ID together. The
// store returns texts for both cells; on commit the editor and its cell also take the store's
// editorText.
void FleetcallForm::storeEntry(bool commit) {
    const FleetListRow shown{ss(msgFleetList_->cell(editRow_, FleetColumn)),
                             ss(msgFleetList_->cell(editRow_, IdColumn))};
    const FleetListStore s = StoreFleetListEntry(
        document_.image, editRow_, editCol_, ss(txtFleetList_->text()), shown, ss(text(AllStringId)), commit);
    msgFleetList_->setCell(editRow_, FleetColumn, qs(s.row.fleet));
    msgFleetList_->setCell(editRow_, IdColumn, qs(s.row.id));
    if (commit && txtFleetList_->text() != qs(s.editorText)) {
        txtFleetList_->setText(qs(s.editorText));
        msgFleetList_->setCell(editRow_, editCol_, qs(s.editorText));
    }
}

// closingEditor_ stays set while focus moves to the grid, so the editor's left signal neither
// stores nor hides a second time.
void FleetcallForm::hideEditor() {
    closingEditor_ = true;
    msgFleetList_->setFocus(Qt::OtherFocusReason);
    txtFleetList_->hide();
    closingEditor_ = false;
}

// After storing, the editor's text goes back into the cell; the cell that FleetListCellAfterEnter
// gives then becomes current.
void FleetcallForm::editorEnter() {
    if (editorChanged_)
        storeEntry(true);
    msgFleetList_->setCell(editRow_, editCol_, txtFleetList_->text());
    hideEditor();
    const FleetListCell next = FleetListCellAfterEnter({editRow_, editCol_});
    msgFleetList_->setCurrentGridCell(next.row, next.column);
}

void FleetcallForm::editorEscape() {
    // The entry goes back to its bytes as they were when the editor was placed, not to what the
    // entry rules would make of the texts they show.
    if (editorChanged_) {
        // The three bytes saved by ShowFleetListEditor go back into the image.
        document_.image.write(FleetListView::fleetAddress(editRow_), oldFleetListBytes_);
        txtFleetList_->setText(OldFleetListText);
        msgFleetList_->setCell(editRow_, FleetColumn, oldFleetListRow_.first);
        msgFleetList_->setCell(editRow_, IdColumn, oldFleetListRow_.second);
        editorChanged_ = false;
    }
    hideEditor();
}

// The box frame is dropped while the MDI frame is maximised. The picture leaves a 20-twip margin
// at the right and bottom and never gets a negative size.
void FleetcallForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    picFleetCall_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    picFleetCall_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

// unloading_ is set first, so focus changes during unload cannot make the editor store; every
// field then stops committing before the base class unloads.
void FleetcallForm::UnloadStep() {
    unloading_ = true;
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

} // namespace karvo
