// Every grid of the program that edits its cells through a box laid over the cell, in one table of
// grids by keys: a key the open box has no use for stays with it. The grid's current cell does not
// move under the box, the box stays open, and the edit that follows ends as its window's own rules
// say (the value in the record the box was opened on, Enter's move from that cell, no other record
// changed). The keys a window gives the box itself (the tuning grid's arrows) are not in the table.
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/focused_wheel.h"
#include "platform/twips.h"
#include "settings/test_channel_form.h"
#include "shell/cpu_form.h"
#include "signalling/dtmf_form.h"
#include "signalling/fleetcall_form.h"
#include "signalling/signal_widgets.h"
#include "tuning/frm_test.h"

#include "support/editor_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/wheel_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace karvo;

namespace {

// A window holding a grid with an in-cell box, opened and shown.
class GridWindow {
public:
    virtual ~GridWindow() = default;
    virtual QTableWidget* grid() const = 0;
    virtual QLineEdit* box() const = 0;
    // Every record the grid edits, in the order of the grid's entries.
    virtual QStringList records() const = 0;

protected:
    // Image bytes as hex, one entry per record.
    static QStringList imageRecords(const RadioImage& image, int count, int length,
                                    const std::function<int(int)>& address) {
        QStringList records;
        for (int n = 1; n <= count; ++n)
            records << test::bytesAt(image, address(n), length).toHex(' ');
        return records;
    }
    // The texts of a grid that holds its values itself until the window stores them.
    static QStringList cellTexts(const QTableWidget* grid) {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << grid->item(r, c)->text();
        return texts;
    }
};

// Channels 2 to 4 programmed: 146.52 both ways, QT 67.0 / DQT D023N, high, narrow.
constexpr const char* Programmed = "00206514 00206514 9e02 1328 fb ef b1 fc";

class ChannelTable : public GridWindow {
public:
    ChannelTable() : windows_(state_.session, state_.cursor) {
        state_.document.image.setBandCode(0x01);
        state_.document.image.setModelCode(code::ModelF8);
        state_.document.image.fill(addr::channelRecord(1), 256, 0xFF);
        state_.document.eightChannelModel = false;
        for (int channel : {2, 3, 4})
            test::setRecord(state_, channel, test::hex(Programmed));
        mdi_.resize(1000, 700);
        form_ = new ChannelForm(state_.document, state_.session, state_.cursor, state_.codec, windows_);
        QMdiSubWindow* sub = mdi_.addSubWindow(form_);
        windows_.setOpen(EntryChannel, true);
        form_->Load();
        form_->RefreshChannelGrid();
        sub->show();
        mdi_.show();
        mdi_.activateWindow();
        mdi_.setActiveSubWindow(sub);
    }
    QTableWidget* grid() const override { return form_->grid(); }
    QLineEdit* box() const override { return form_->inputBox(); }
    QStringList records() const override {
        return imageRecords(state_.document.image, 16, 16, addr::channelRecord);
    }

private:
    AppState state_;
    WindowMenu windows_;
    test::ScriptedDialogs dialogs_;
    QMdiArea mdi_;
    ChannelForm* form_;
};

// The scripted answers outlive the window, so nothing it shows on its way out reaches a real box.
struct Scripted {
    test::ScriptedDialogs script;
};

class TestFrequencies : public GridWindow, Scripted, test::EditorFixture<TestChannelForm> {
public:
    TestFrequencies() { openAs(EntryTestChannel); }
    QTableWidget* grid() const override { return form->msgTestFreq(); }
    QLineEdit* box() const override { return form->txtTestFreq(); }
    QStringList records() const override {
        return imageRecords(state.document.image, 16, 8, [](int n) { return 0x280 + 8 * (n - 1); });
    }
};

class AutodialMemory : public GridWindow, test::EditorFixture<DTMFForm> {
public:
    AutodialMemory() {
        openAs(EntryDtmf);
        form->SSTab1()->setCurrentIndex(2);
    }
    QTableWidget* grid() const override { return form->msgAutodial(); }
    QLineEdit* box() const override { return form->txtAutodial(); }
    QStringList records() const override {
        return imageRecords(state.document.image, 8, 16, addr::autodialEntry);
    }
};

class FleetList : public GridWindow, test::EditorFixture<FleetcallForm> {
public:
    FleetList() {
        openAs(EntryFleetcall);
        form->SSTab1()->setCurrentIndex(1);
    }
    QTableWidget* grid() const override { return form->msgFleetList(); }
    QLineEdit* box() const override { return form->txtFleetList(); }
    QStringList records() const override {
        return imageRecords(state.document.image, 8, addr::FleetListEntryLength, addr::fleetListEntry);
    }
};

class MemoryMap : public GridWindow {
public:
    MemoryMap() {
        state_.document.image.setBandCode(0x01);
        state_.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state_.document, state_.testMode);
        form_ = std::make_unique<CPUForm>(state_.session, state_.document);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    QTableWidget* grid() const override { return form_->msgMemory(); }
    QLineEdit* box() const override { return form_->txtMemory(); }
    QStringList records() const override { return cellTexts(grid()); }

private:
    AppState state_;
    std::unique_ptr<CPUForm> form_;
};

class TuningValues : public GridWindow {
public:
    TuningValues() {
        state_.document.image.setBandCode(0x01);
        state_.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state_.document, state_.testMode);
        form_ = std::make_unique<FrmTest>(state_.document, state_.session, state_.testMode);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    QTableWidget* grid() const override { return form_->tunGrid(); }
    QLineEdit* box() const override { return form_->txtTun(); }
    QStringList records() const override { return cellTexts(grid()); }

private:
    AppState state_;
    std::unique_ptr<FrmTest> form_;
};

// One grid of the table: where its box is opened (the grid's own row and column indexes), what is
// typed there, what the edited record holds after Enter and where Enter leaves the current cell.
struct GridCase {
    const char* name;
    std::function<std::unique_ptr<GridWindow>()> open;
    QPoint cell; // x: row, y: column
    int record;  // the index in records() of the record the cell edits
    QString typed;
    QString stored;
    QPoint afterEnter;
    bool arrowsLeave; // the box takes Up and Down itself, as keys that leave the cell
};

template <class W> std::function<std::unique_ptr<GridWindow>()> opener() {
    return [] { return std::unique_ptr<GridWindow>(new W); };
}

const QList<GridCase>& gridCases() {
    // The channel table's store of an RX edit leaves F8 in byte 15 of the record, here as without
    // any key between (anEditEndsAsItsWindowSays).
    // clang-format off
    static const QList<GridCase> cases = {
        {"channel table",      opener<ChannelTable>(),    {2, 0}, 2,      "146.55", "00 50 65 14 00 20 65 14 9e 02 13 28 fb ef b1 f8", {2, 1}, false},
        {"test frequencies",   opener<TestFrequencies>(), {2, 1}, 2,      "150",    "00 00 00 15 00 00 39 17",                         {2, 2}, false},
        {"auto-dial memory",   opener<AutodialMemory>(),  {2, 0}, 2,      "12A#",   "31 32 41 23 20 20 20 20 20 20 20 20 20 20 20 20", {3, 0}, false},
        {"fleet list, fleet",  opener<FleetList>(),       {2, 0}, 2,      "250",    "97 00 00",                                        {2, 1}, false},
        {"fleet list, ID",     opener<FleetList>(),       {2, 1}, 2,      "2000",   "00 e9 03",                                        {3, 0}, false},
        {"memory map",         opener<MemoryMap>(),       {1, 2}, 16 + 2, "ab",     "AB",                                              {1, 3}, false},
        {"tuning values",      opener<TuningValues>(),    {1, 1}, 3 + 1,  "45",     "45",                                              {1, 2}, true},
    };
    // clang-format on
    return cases;
}

const GridCase* findCase(const QString& name) {
    for (const GridCase& c : gridCases())
        if (name == c.name)
            return &c;
    return nullptr;
}

// A key pressed in the open box.
struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

const KeyRow Keys[] = {{"Up", Qt::Key_Up, {}},
                       {"Down", Qt::Key_Down, {}},
                       {"Page Up", Qt::Key_PageUp, {}},
                       {"Page Down", Qt::Key_PageDown, {}},
                       {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
                       {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                       {"Home", Qt::Key_Home, {}},
                       {"End", Qt::Key_End, {}},
                       {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier},
                       {"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier}};

QPoint currentCell(const QTableWidget* grid) {
    return {grid->currentRow(), grid->currentColumn()};
}

// The box opened over the case's cell by a click, as a user opens it.
std::unique_ptr<GridWindow> openOnCell(const GridCase& c) {
    std::unique_ptr<GridWindow> w = c.open();
    QTableWidget* grid = w->grid();
    const QRect cell = grid->visualRect(grid->model()->index(c.cell.x(), c.cell.y()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    [&] { QTRY_VERIFY(w->box()->hasFocus()); }();
    return w;
}

// The box emptied by keys, the case's text typed and Enter: the record it was opened on holds the
// value, no other record changed, and Enter left the current cell where its window moves it.
void typeAndEnter(const GridCase& c, GridWindow& w, const QStringList& before) {
    test::emptyByKeys(w.box());
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!w.box()->isVisible());
    QTRY_COMPARE(currentCell(w.grid()), c.afterEnter); // the channel table's move is a posted key
    QStringList expected = before;
    expected[c.record] = c.stored;
    QCOMPARE(w.records(), expected);
}

} // namespace

class TestGridEditorKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<platform::FocusedWheel> wheel_;
private slots:
    void initTestCase() {
        platform::Twips::setDpi(96);
        wheel_ = std::make_unique<platform::FocusedWheel>(); // as the program has it
    }
    void cleanupTestCase() { wheel_.reset(); }

    // The edit alone, with no key between: the table's expectations are each grid's own rules.
    void anEditEndsAsItsWindowSays_data() {
        QTest::addColumn<QString>("grid");
        for (const GridCase& c : gridCases())
            QTest::newRow(c.name) << QString(c.name);
    }
    void anEditEndsAsItsWindowSays() {
        QFETCH(QString, grid);
        const GridCase& c = *findCase(grid);
        std::unique_ptr<GridWindow> w = openOnCell(c);
        QCOMPARE(currentCell(w->grid()), c.cell);
        typeAndEnter(c, *w, w->records());
    }

    void keysTheBoxIgnoresLeaveTheGridWhereItIs_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const GridCase& c : gridCases())
            for (const KeyRow& k : Keys)
                if (!c.arrowsLeave || (k.key != Qt::Key_Up && k.key != Qt::Key_Down))
                    QTest::addRow("%s, %s", c.name, k.name) << QString(c.name) << k.key << int(k.modifiers);
    }
    void keysTheBoxIgnoresLeaveTheGridWhereItIs() {
        QFETCH(QString, grid);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const GridCase& c = *findCase(grid);
        std::unique_ptr<GridWindow> w = openOnCell(c);
        const QStringList before = w->records();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(currentCell(w->grid()), c.cell);
        QVERIFY(w->box()->isVisible());
        QVERIFY(w->box()->hasFocus());
        typeAndEnter(c, *w, before);
    }

    // Tab leaves the box as any move of the focus does: what was typed is stored into the record
    // the box was opened on, and the current cell stays where the box was.
    void tabLeavesTheBoxOnItsCell_data() {
        QTest::addColumn<QString>("grid");
        for (const GridCase& c : gridCases())
            QTest::newRow(c.name) << QString(c.name);
    }
    void tabLeavesTheBoxOnItsCell() {
        QFETCH(QString, grid);
        const GridCase& c = *findCase(grid);
        std::unique_ptr<GridWindow> w = openOnCell(c);
        QStringList expected = w->records();
        expected[c.record] = c.stored;
        test::emptyByKeys(w->box());
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!w->box()->isVisible());
        QCOMPARE(currentCell(w->grid()), c.cell);
        QCOMPARE(w->records(), expected);
    }

    // The wheel turned over the open box: the box is no stepped control, so the wheel passes on to
    // its parents. Each grid either shows all its rows or (the memory map) holds the box beside
    // it, not in it: the box stays open on its cell.
    void theWheelOverTheBoxLeavesTheCurrentCell_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("notches");
        for (const GridCase& c : gridCases())
            for (int notches : {1, -1})
                QTest::addRow("%s, %s", c.name, notches > 0 ? "away" : "towards")
                    << QString(c.name) << notches;
    }
    void theWheelOverTheBoxLeavesTheCurrentCell() {
        QFETCH(QString, grid);
        QFETCH(int, notches);
        const GridCase& c = *findCase(grid);
        std::unique_ptr<GridWindow> w = openOnCell(c);
        const QStringList before = w->records();
        QVERIFY(test::turnWheel(w->box(), notches));
        QCOMPARE(currentCell(w->grid()), c.cell);
        QVERIFY(w->box()->isVisible());
        QVERIFY(w->box()->hasFocus());
        typeAndEnter(c, *w, before);
    }
};

QTEST_MAIN(TestGridEditorKeys)
#include "tst_grid_editor_keys.moc"
