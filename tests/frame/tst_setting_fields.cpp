/*
 * Exercises the frame's setting fields through a window holding three numeric fields with
 * different rules, a check field, a list field, a code field and a plain box after them. Each test
 * builds a fresh Harness, loads a field, moves the focus or types into it, and watches the
 * committed and changed signals with spies. The numeric tests pin how typed, loaded and pasted
 * text turns into the shown text, the up-down's position and the stored value. The others pin
 * which focus changes commit, where Enter and Tab go, and when lists, check boxes and code boxes
 * report a change.
 */
#include "frame/fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace karvo;

namespace {

// The word the pre-alert rule's callback returns; the rows expect it wherever the pre-alert shows
// zero, as after committing an empty box or 0.
const QString Off = "Off";

// A window with one field of every kind, in tab order, and a plain box after them.
struct Harness {
    // Parent of every control, so destroying the Harness at the end of a test takes the controls
    // with it; each test builds its own, so no focus or text carries over.
    QWidget window;
    NumericField* tot;
    NumericField* preAlert;
    NumericField* squelch;
    CheckField* check;
    ListField* list;
    CodeField* code;
    QLineEdit* after;

    // Adds the controls to one column in field order, which is also the order Tab and Enter follow
    // below. It then shows and activates the window so that focus calls take effect, and parks the
    // focus on the plain box so that a later focus() on a field is a real entry into it.
    Harness() {
        auto* layout = new QVBoxLayout(&window);
        // The rows expect multiples of 15 shown and their count stored: 16 shows 30 and stores 2,
        // 599 and 999 show 600 and store 40, and empty, 0 or 7 show 15 and store 1.
        tot = numeric("tot", std::make_unique<StepRule>(15, 1, 40, 3));
        // Expected to store the typed number up to 10 and show the Off word for zero: 99 shows 10,
        // 05 stays 05, and empty or 0 shows Off and stores 0.
        preAlert = numeric("preAlert", std::make_unique<OffWordRule>(10, 2, [] { return Off; }));
        // Typing gives one digit from 0 to 9, yet a loaded 254 is shown and stored as it is, while
        // a pasted 999 saturates to 9.
        squelch = numeric("squelch", std::make_unique<PlainRule>(0, 9, 1, 254));
        check = new CheckField(new QCheckBox("check", &window));
        list = new ListField(new QComboBox(&window));
        auto* codeBox = new QLineEdit(&window);
        // Returning a null QChar drops a character: a to d are upper-cased, anything outside the
        // digits, A to D, * and # is dropped, so Ee+ 2 leaves only 2.
        code = new CodeField(codeBox, 16, [](QChar c) -> QChar {
            if (c >= 'a' && c <= 'd')
                return c.toUpper();
            return QString("0123456789ABCD*#").contains(c) ? c : QChar();
        });
        after = new QLineEdit(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{tot->box(), preAlert->box(), squelch->box(), check->control(),
                                             list->control(), code->control(), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        after->setFocus(Qt::OtherFocusReason);
    }
    // The up-down's range is read from the rule before the rule is moved into the field, since
    // after std::move the unique_ptr is empty; swapping these two steps would dereference a null
    // pointer.
    NumericField* numeric(const char* name, std::unique_ptr<NumericRule> rule) {
        auto* box = new QLineEdit(&window);
        box->setObjectName(name);
        auto* upDown = new UpDownButtons(rule->minimum, rule->maximum, &window);
        return new NumericField(box, upDown, std::move(rule));
    }
    // Any name other than tot or preAlert gives the squelch field, so a misspelt row name silently
    // tests the squelch.
    NumericField* byName(const QString& name) const {
        return name == "tot" ? tot : name == "preAlert" ? preAlert : squelch;
    }
};

// Gives the focus with the Tab reason, as a Tab press would, and waits until the focus has
// actually arrived before the test goes on.
void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

} // namespace

class TestSettingFields : public QObject {
    Q_OBJECT
private slots:
    // LeadingNumber reads only the digits at the very start: a word or a leading blank gives 0,
    // 12ab3 stops at 12, and a long run of digits saturates at 1000000 instead of overflowing.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("word") << "Off" << 0;
        QTest::newRow("leading zeros") << "05" << 5;
        QTest::newRow("digits then letters") << "12ab3" << 12;
        QTest::newRow("blank first") << " 7" << 0;
        QTest::newRow("saturates") << "99999999999999999999" << 1000000;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    // typed text -> shown text -> stored byte, committed by leaving the box with Tab.
    void commitOnLeaving_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("tot empty") << "tot"
                                   << ""
                                   << "15" << 1;
        QTest::newRow("tot 0") << "tot"
                               << "0"
                               << "15" << 1;
        QTest::newRow("tot 7") << "tot"
                               << "7"
                               << "15" << 1;
        QTest::newRow("tot 16") << "tot"
                                << "16"
                                << "30" << 2;
        QTest::newRow("tot 45") << "tot"
                                << "45"
                                << "45" << 3;
        // 599 and 999 both end at 600, the 40th step, so the stored value is 40 either way.
        QTest::newRow("tot 599") << "tot"
                                 << "599"
                                 << "600" << 40;
        QTest::newRow("tot 999") << "tot"
                                 << "999"
                                 << "600" << 40;
        QTest::newRow("pre-alert 05") << "preAlert"
                                      << "05"
                                      << "05" << 5;
        // A number above the pre-alert's largest value is held at 10 rather than refused.
        QTest::newRow("pre-alert 99") << "preAlert"
                                      << "99"
                                      << "10" << 10;
        QTest::newRow("pre-alert empty") << "preAlert"
                                         << "" << Off << 0;
        QTest::newRow("pre-alert 0") << "preAlert"
                                     << "0" << Off << 0;
        QTest::newRow("squelch 7") << "squelch"
                                   << "7"
                                   << "7" << 7;
        QTest::newRow("squelch empty") << "squelch"
                                       << ""
                                       << "0" << 0;
    }
    void commitOnLeaving() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Harness h;
        NumericField* f = h.byName(field);
        // Every row starts from position 2, shown as the rule itself displays it.
        f->load(2, f->rule().display(2));
        QSignalSpy spy(f, &NumericField::committed);
        focus(f->box());
        QCOMPARE(f->box()->selectedText(), f->box()->text()); // entering selects the whole text
        // Entering selected the whole text, so Backspace empties the box and the typed text is all
        // that remains; the empty rows commit that empty box.
        QTest::keyClick(f->box(), Qt::Key_Backspace);
        QTest::keyClicks(f->box(), typed);
        QCOMPARE(spy.count(), 0); // nothing while typing
        QTest::keyClick(f->box(), Qt::Key_Tab);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(f->box()->text(), shown);
        QCOMPARE(spy.front().front().toInt(), stored);
        // The up-down follows the stored value held inside the rule's range, e.g. squelch storing
        // 7 in 0 to 9 gives position 7.
        QCOMPARE(f->upDown()->position(), std::clamp(stored, f->rule().minimum, f->rule().maximum));
    }

    // Texts that only a load or a paste puts in a box: shown whole, committed with saturation.
    void loadedAndPastedTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clamped");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        // Position 0 is below tot's range, so the up-down is clamped to 1, while the commit
        // saturates 3825 to 600 and stores 40.
        QTest::newRow("tot 0xFF") << "tot" << 0 << "3825" << 1 << "600" << 40;
        // 254 is kept both as text and as the stored value although the up-down only reaches 9,
        // whereas 999 and the 20-digit paste are held at 9.
        QTest::newRow("squelch 254") << "squelch" << 254 << "254" << 9 << "254" << 254;
        QTest::newRow("squelch pasted 999") << "squelch" << 0 << "999" << 0 << "9" << 9;
        QTest::newRow("squelch pasted huge") << "squelch" << 0 << "12345678901234567890" << 0 << "9" << 9;
        QTest::newRow("pre-alert 200") << "preAlert" << 200 << "200" << 10 << "10" << 10;
        QTest::newRow("tot pasted huge") << "tot" << 1 << "99999999999999" << 1 << "600" << 40;
    }
    void loadedAndPastedTexts() {
        QFETCH(QString, field);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, clamped);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Harness h;
        NumericField* f = h.byName(field);
        // load takes the text whole, longer than typing allows, and clamps only the up-down's
        // position.
        f->load(position, text);
        QCOMPARE(f->box()->text(), text); // not cut to the typing length
        QCOMPARE(f->upDown()->position(), clamped);
        QSignalSpy spy(f, &NumericField::committed);
        f->commit();
        QCOMPARE(f->box()->text(), shown);
        QCOMPARE(spy.front().front().toInt(), stored);
    }

    void typingIsFilteredAndLimited() {
        Harness h;
        // Starts from 600 so that the selection made on entry is replaced by the first typed
        // digit.
        h.tot->load(40, "600");
        focus(h.tot->box());
        QTest::keyClicks(h.tot->box(), "9"); // the selection is replaced
        QCOMPARE(h.tot->box()->text(), QString("9"));
        QTest::keyClicks(h.tot->box(), "x-. 12");
        QCOMPARE(h.tot->box()->text(), QString("912"));
        // Three digits already fill the box and nothing is selected, so the fourth is refused.
        QTest::keyClicks(h.tot->box(), "3"); // a fourth digit without a selection
        QCOMPARE(h.tot->box()->text(), QString("912"));
        QTest::keyClick(h.tot->box(), Qt::Key_Backspace);
        QCOMPARE(h.tot->box()->text(), QString("91"));
        h.squelch->load(5, "5");
        focus(h.squelch->box());
        // Without a selection the one-digit squelch box is already full, so 7 is not added.
        h.squelch->box()->deselect();
        QTest::keyClicks(h.squelch->box(), "7");
        QCOMPARE(h.squelch->box()->text(), QString("5"));
    }

    // Arrow keys: the shown text decides the wrap, the up-down's position the step.
    void arrowKeysStepAndWrap_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("tot up at 600") << "tot" << 40 << "600" << true << "15" << 1;
        QTest::newRow("tot down at 15") << "tot" << 1 << "15" << false << "600" << 40;
        // Typed 90 is not a step, but up moves the position from 2 to 3 and shows 45; the text
        // only matters where it decides a wrap.
        QTest::newRow("tot up from typed 90") << "tot" << 2 << "90" << true << "45" << 3;
        // Position 0 was clamped to 1 on load, so up goes to 2 and shows 30 instead of wrapping
        // from the oversized 3825.
        QTest::newRow("tot up from 3825") << "tot" << 0 << "3825" << true << "30" << 2;
        QTest::newRow("pre-alert up at Off") << "preAlert" << 0 << Off << true << "1" << 1;
        QTest::newRow("pre-alert down at Off") << "preAlert" << 0 << Off << false << "10" << 10;
        // A shown 0 or an empty box counts as Off for the wrap, so down goes round to 10 just as
        // from the Off word.
        QTest::newRow("pre-alert down at 0") << "preAlert" << 0 << "0" << false << "10" << 10;
        QTest::newRow("pre-alert down at empty") << "preAlert" << 0 << "" << false << "10" << 10;
        QTest::newRow("pre-alert up at 10") << "preAlert" << 10 << "10" << true << Off << 0;
        QTest::newRow("pre-alert down at 1") << "preAlert" << 1 << "1" << false << Off << 0;
        QTest::newRow("squelch up at 9") << "squelch" << 9 << "9" << true << "0" << 0;
        QTest::newRow("squelch down at 0") << "squelch" << 0 << "0" << false << "9" << 9;
        QTest::newRow("squelch up from 254") << "squelch" << 254 << "254" << true << "9" << 9;
    }
    void arrowKeysStepAndWrap() {
        QFETCH(QString, field);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        QFETCH(int, after);
        Harness h;
        NumericField* f = h.byName(field);
        f->load(position, text);
        focus(f->box());
        QSignalSpy spy(f, &NumericField::committed);
        QTest::keyClick(f->box(), up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(f->box()->text(), shown);
        QCOMPARE(f->upDown()->position(), after);
        QCOMPARE(f->box()->selectedText(), shown);
        QVERIFY(f->box()->hasFocus());
        QCOMPARE(spy.count(), 0);
    }

    // The up-down's arrows: it moves (clamped) first, then the field shows or wraps.
    void upDownClicksStepAndWrap_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("tot up at 600") << "tot" << 40 << "600" << true << "15" << 1;
        QTest::newRow("tot down at 15") << "tot" << 1 << "15" << false << "600" << 40;
        QTest::newRow("tot up at 30") << "tot" << 2 << "30" << true << "45" << 3;
        QTest::newRow("pre-alert up at 10") << "preAlert" << 10 << "10" << true << Off << 0;
        QTest::newRow("pre-alert down at Off") << "preAlert" << 0 << Off << false << "10" << 10;
        // Unlike the Down key on the same text 0, which wraps to 10, the up-down at 0 moves first,
        // stays clamped, and the field shows Off.
        QTest::newRow("pre-alert down at 0 text") << "preAlert" << 0 << "0" << false << Off << 0;
        QTest::newRow("pre-alert down at 1") << "preAlert" << 1 << "1" << false << Off << 0;
        QTest::newRow("squelch up at 9") << "squelch" << 9 << "9" << true << "0" << 0;
    }
    void upDownClicksStepAndWrap() {
        QFETCH(QString, field);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        QFETCH(int, after);
        Harness h;
        NumericField* f = h.byName(field);
        f->load(position, text);
        focus(h.after);
        QSignalSpy spy(f, &NumericField::committed);
        // The up-down's arrows are found by their object names up and down; the focus was put on
        // the plain box first so the test sees the click itself bring the focus to the field.
        QTest::mouseClick(f->upDown()->findChild<QWidget*>(up ? "up" : "down"), Qt::LeftButton);
        QCOMPARE(f->box()->text(), shown);
        QCOMPARE(f->upDown()->position(), after);
        QVERIFY(f->box()->hasFocus()); // the click gives the box the focus
        QCOMPARE(spy.count(), 0);
    }

    void upDownClampsItsPosition() {
        // A free-standing up-down with the range 0 to 10, shown so its arrows can be clicked.
        UpDownButtons u(0, 10);
        u.resize(16, 24);
        u.show();
        QVERIFY(QTest::qWaitForWindowExposed(&u));
        QSignalSpy ups(&u, &UpDownButtons::upClicked);
        u.setPosition(254);
        QCOMPARE(u.position(), 10);
        QTest::mouseClick(u.findChild<QWidget*>("up"), Qt::LeftButton); // reported at the bound too
        QCOMPARE(u.position(), 10);
        // upClicked is still emitted once though the position stayed at 10.
        QCOMPARE(ups.count(), 1);
        u.setPosition(-5);
        QCOMPARE(u.position(), 0);
    }

    void enterMovesOnAndCommits() {
        Harness h;
        h.tot->load(2, "30");
        QSignalSpy spy(h.tot, &NumericField::committed);
        focus(h.tot->box());
        // Entry selected 30, so the typed 16 replaces it; Return commits 16, which the rule shows
        // as 30 and stores as 2.
        QTest::keyClicks(h.tot->box(), "16");
        QTest::keyClick(h.tot->box(), Qt::Key_Return);
        QTRY_VERIFY(h.preAlert->box()->hasFocus());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.front().front().toInt(), 2);
        QCOMPARE(h.tot->box()->text(), QString("30"));
        // Enter on the check box, the list and the code box moves on the same way.
        focus(h.check->control());
        // Key_Enter here and Key_Return elsewhere, so both keys are covered.
        QTest::keyClick(h.check->control(), Qt::Key_Enter);
        QTRY_VERIFY(h.list->control()->hasFocus());
        QVERIFY(!h.check->value()); // Enter does not toggle
        QTest::keyClick(h.list->control(), Qt::Key_Return);
        QTRY_VERIFY(h.code->control()->hasFocus());
        QTest::keyClick(h.code->control(), Qt::Key_Return);
        QTRY_VERIFY(h.after->hasFocus());
    }

    // A control that leaving a field enables is the next stop of the key that left it, forward
    // (Tab, Enter) or back (Backtab), as if it had been enabled before; an untouched field enables
    // nothing and the key goes past the disabled control.
    void aControlEnabledByLeavingIsTheNextStop_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("typed");
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab})
            for (bool typed : {true, false})
                QTest::addRow("%s, %s",
                              key == Qt::Key_Tab      ? "Tab"
                              : key == Qt::Key_Return ? "Enter"
                                                      : "Backtab",
                              typed ? "typed" : "untouched")
                    << key << typed;
    }
    void aControlEnabledByLeavingIsTheNextStop() {
        QFETCH(Qt::Key, key);
        QFETCH(bool, typed);
        Harness h;
        // The code field is set to commit when left, which the Backtab rows need in order to
        // enable the list.
        h.code->setCommitOnLeave(true);
        // Leaving the squelch enables the check box after it, leaving the code box the list before it.
        h.check->control()->setEnabled(false);
        h.list->control()->setEnabled(false);
        QObject::connect(h.squelch, &NumericField::committed, [&h] { h.check->control()->setEnabled(true); });
        QObject::connect(h.code, &CodeField::committed, [&h] { h.list->control()->setEnabled(true); });
        const bool back = key == Qt::Key_Backtab;
        // Forward rows leave the squelch, whose next stops are the disabled check box and list;
        // Backtab rows leave the code box, whose previous stops are the same two.
        QWidget* left = back ? h.code->control() : h.squelch->control();
        QWidget* enabled = back ? h.list->control() : h.check->control();
        // Where the key lands when nothing got enabled: past both disabled controls.
        QWidget* beyond = back ? h.squelch->control() : h.code->control();
        focus(left);
        if (typed)
            QTest::keyClicks(left, "5");
        QTest::keyClick(left, key);
        QTRY_VERIFY(!left->hasFocus());
        // A typed field commits on the way out and its handler enables the control in time to be
        // the next stop; an untouched one commits nothing, so the focus skips past it.
        QCOMPARE(QApplication::focusWidget(), typed ? enabled : beyond);
        QCOMPARE(enabled->isEnabled(), typed);
    }

    void enterWrapsWithinTheWindow() {
        // A second top-level window with a focusable box, shown first, so that a wrap out of the
        // harness window would have somewhere to go.
        QWidget other;
        auto* outside = new QLineEdit(&other);
        other.show();
        Harness h;
        focus(h.code->box());
        h.after->setEnabled(false); // disabled controls are passed over
        // The code box is now the last enabled control, so Enter must wrap to the first field,
        // tot.
        QTest::keyClick(h.code->box(), Qt::Key_Return);
        QTRY_VERIFY(h.tot->box()->hasFocus());
        QVERIFY(!outside->hasFocus());
    }

    // Focus reasons: a list's popup and the menu bar leave the field alone, every other leaving
    // within the main window commits an edited field once and an untouched one not at all; an
    // unloading window commits nothing.
    void whatCommits_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("commits");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << 1;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << 1;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << 1;
        QTest::newRow("other") << int(Qt::OtherFocusReason) << 1;
        QTest::newRow("another child window") << int(Qt::ActiveWindowFocusReason) << 1;
        QTest::newRow("popup") << int(Qt::PopupFocusReason) << 0;
        QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << 0;
    }
    void whatCommits() {
        QFETCH(int, reason);
        QFETCH(int, commits);
        // Both states run for every reason, each on a fresh Harness, so an untouched field is
        // checked against the same reason.
        for (const bool edited : {false, true}) {
            Harness h;
            QSignalSpy numeric(h.tot, &NumericField::committed);
            QSignalSpy check(h.check, &CheckField::committed);
            QSignalSpy list(h.list, &ListField::committed);
            for (Field* f : std::initializer_list<Field*>{h.tot, h.check, h.list}) {
                if (edited)
                    f->markEdited();
                // The focus-out event is sent straight to each control, so only the reason differs
                // between rows and no real focus change takes place.
                QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
                QApplication::sendEvent(f->control(), &out);
                // Leaving again finds nothing new to store.
                QApplication::sendEvent(f->control(), &out);
            }
            // Edited fields commit once for a committing reason despite the second event;
            // untouched ones never do.
            QCOMPARE(numeric.count(), edited ? commits : 0);
            QCOMPARE(check.count(), edited ? commits : 0);
            QCOMPARE(list.count(), edited ? commits : 0);
        }
    }

    void anotherChildWindowTakesTheValueAlong() {
        // Two sub-windows in one MDI area, the first holding a step field built like tot.
        QMdiArea area;
        auto* first = new QWidget;
        auto* box = new QLineEdit(first);
        auto* upDown = new UpDownButtons(1, 40, first);
        auto* field = new NumericField(box, upDown, std::make_unique<StepRule>(15, 1, 40, 3));
        auto* second = new QWidget;
        auto* other = new QLineEdit(second);
        QMdiSubWindow* a = area.addSubWindow(first);
        QMdiSubWindow* b = area.addSubWindow(second);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(a);
        focus(box);
        QTest::keyClicks(box, "16");
        // The spy starts after typing, so only the commit caused by switching sub-windows is
        // counted.
        QSignalSpy spy(field, &NumericField::committed);
        area.setActiveSubWindow(b);
        // Either condition shows the focus has left the box, whichever way the sub-window switch
        // settles it.
        QTRY_VERIFY(other->hasFocus() || !box->hasFocus());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box->text(), QString("30"));
    }

    void unloadingStopsCommits() {
        Harness h;
        QSignalSpy spy(h.tot, &NumericField::committed);
        focus(h.tot->box());
        // Called while the field still has the focus, before it is left.
        h.tot->stopCommitting();
        focus(h.after);
        QCOMPARE(spy.count(), 0);
    }

    void theFocusedFieldCommitsOnRequest() {
        Harness h;
        QSignalSpy spy(h.preAlert, &NumericField::committed);
        focus(h.preAlert->box());
        QTest::keyClicks(h.preAlert->box(), "99");
        QWidget elsewhere;
        // The call returns true although the focused field is outside the given window, and
        // nothing is committed.
        QVERIFY(Field::CommitFocusedField(&elsewhere)); // not within that window
        QCOMPARE(spy.count(), 0);
        // Commits the focused field in place: 99 becomes 10 and the focus stays in the box.
        QVERIFY(Field::CommitFocusedField(&h.window));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(h.preAlert->box()->text(), QString("10"));
        QVERIFY(h.preAlert->box()->hasFocus());
        QVERIFY(Field::CommitFocusedField(&h.window)); // stored: nothing more to commit
        QCOMPARE(spy.count(), 1);
    }

    void listsFillAndEmptySilently() {
        Harness h;
        QSignalSpy changed(h.list, &ListField::changed);
        // Filling the list leaves no item chosen and emits no change.
        h.list->addItems({"a", "b", "c"});
        QCOMPARE(h.list->listIndex(), -1); // no item chosen by filling
        h.list->setListIndex(1);
        // Adding items keeps the chosen index; only setListIndex(1) has emitted changed so far.
        h.list->addItems({"d"});
        QCOMPARE(h.list->listIndex(), 1);
        QCOMPARE(changed.count(), 1);
        // Clearing resets the index to -1 without a change signal.
        h.list->clearItems();
        QCOMPARE(h.list->listIndex(), -1);
        QCOMPARE(changed.count(), 1);
    }

    void programmaticSelectionRunsTheClickOnChange() {
        Harness h;
        h.list->addItems({"a", "b", "c"});
        QSignalSpy changed(h.list, &ListField::changed);
        h.list->setListIndex(2);
        // Setting the index it already has emits nothing.
        h.list->setListIndex(2);
        h.list->setListIndex(-1);
        h.list->setListIndex(7); // no such item: none
        // Only the moves to 2 and to -1 count: 7 gives none, which is already the index after -1.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).front().toInt(), 2);
        QCOMPARE(changed.at(1).front().toInt(), -1);
        QSignalSpy committed(h.list, &ListField::committed);
        h.list->setListIndex(0);
        h.list->commit();
        QCOMPARE(committed.front().front().toInt(), 0);
    }

    void checkBoxClickRunsOnEveryChange() {
        Harness h;
        QSignalSpy changed(h.check, &CheckField::changed);
        // Only a real change of value emits changed; the repeat and showValue do not.
        h.check->setValue(true);
        h.check->setValue(true);
        h.check->showValue(false); // shows only
        QCOMPARE(changed.count(), 1);
        QVERIFY(!h.check->value());
        focus(h.check->control());
        QTest::keyClick(h.check->control(), Qt::Key_Space);
        QCOMPARE(changed.count(), 2);
        // The spy starts after the Space toggle, so only the commit on leaving is counted; it
        // carries the checked state as 1.
        QSignalSpy committed(h.check, &CheckField::committed);
        focus(h.after);
        QCOMPARE(committed.count(), 1);
        QCOMPARE(committed.front().front().toInt(), 1);
    }

    void codeBoxKeepsItsCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The code filter upper-cases a to d and keeps digits, * and #.
        QTest::newRow("upper-cased a-d") << "1b*#"
                                         << "1B*#";
        QTest::newRow("others dropped") << "Ee+ 2"
                                        << "2";
        // Seventeen typed characters; the last is refused by the 16-character limit.
        QTest::newRow("at most 16") << "12345678901234567"
                                    << "1234567890123456";
    }
    void codeBoxKeepsItsCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Harness h;
        focus(h.code->box());
        QTest::keyClicks(h.code->box(), typed);
        QCOMPARE(h.code->box()->text(), shown);
    }

    void pastedCodeIsFilteredToSixteen() {
        Harness h;
        QSignalSpy changed(h.code, &CodeField::changed);
        // Filtering keeps 1, 2, A to D and then sixteen 9s, 22 characters in all, so cutting to 16
        // leaves 12ABCD followed by ten 9s.
        QApplication::clipboard()->setText("12ab-cd XYZ 9999999999999999");
        focus(h.code->box());
        h.code->box()->paste();
        QCOMPARE(h.code->box()->text(), QString("12ABCD9999999999"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.back().front().toString(), QString("12ABCD9999999999"));
    }

    void loadedCodeIsShownAsItIs() {
        Harness h;
        QSignalSpy changed(h.code, &CodeField::changed);
        // setText goes round the typing filter, so the E that typing would drop stays, yet the
        // change handling still runs once.
        h.code->box()->setText("12E45");
        QCOMPARE(h.code->box()->text(), QString("12E45"));
        QCOMPARE(changed.count(), 1); // the program's own change runs the change handling
    }
};

QTEST_MAIN(TestSettingFields)
#include "tst_setting_fields.moc"
