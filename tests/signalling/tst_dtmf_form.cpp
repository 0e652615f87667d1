/*
 * Drives the DTMF editor form through real keyboard, mouse, wheel and clipboard input, and checks
 * both what its controls show and the bytes written into the radio image. Fixture opens the form
 * over an AppState whose image can be preset with set or fill and read back with at or bytesAt.
 * The form has three pages in SSTab1: the encode fields, the decode codes with the stun type, and
 * the autodial grid with its cell editor. The tests pin down these rules: loading writes nothing,
 * boxes store only when left, steps never store, codes that are too short are refused with
 * "Invalid Data." and the old code comes back selected, and the grid editor stores as keys are
 * typed while Esc restores the bytes held when it was placed.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "signalling/dtmf_form.h"
#include "signalling/signal_widgets.h"
#include "support/recording_workbench.h"

#include "support/editor_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"
#include "support/wheel_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::focus;
using karvo::test::hex;
using karvo::test::typeAndLeave;
using platform::MsgButton;

namespace {

using Bytes = QList<QPair<int, int>>;

// open shows the form as the EntryDtmf window. page switches SSTab1 directly, and that also
// changes which controls are tab stops, as pagesSetTheTabStops shows.
struct Fixture : test::EditorFixture<DTMFForm> {
    using EditorFixture::EditorFixture;
    void open() { openAs(EntryDtmf); }
    void page(int p) { form->SSTab1()->setCurrentIndex(p); }
};

// Finds one of the six stepped fields by the object name of its box. Any other name gives nullptr,
// which the caller's QVERIFY catches.
SteppedField* numeric(DTMFForm* form, const QString& name) {
    for (SteppedField* s : {form->txtDTMFSpeed(), form->txtFstDigitTime(), form->txtFstDigitDelay(),
                            form->txtTone(), form->txtDCodeAssign(), form->txtAutoResetTimer()})
        if (s->box()->objectName() == name)
            return s;
    return nullptr;
}

} // namespace

class TestDtmfForm : public QObject {
    Q_OBJECT
private slots:

    // What every control shows after the load, and that the load writes nothing.
    void loadShowsEveryField_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QStringList>("texts");  // speed, digit time, delay, tone, D code, ID, timer, stun
        QTest::addColumn<QList<int>>("lists");   // group, call alert, transpond, stun type
        QTest::addColumn<QList<bool>>("checks"); // side tone, clear, stun type enabled
        QTest::addColumn<QString>("autodial1");
        // An empty byte list leaves the fixture's image as it is; the expected texts are what the
        // form shows for it.
        QTest::newRow("default") << Bytes{} << QStringList{"6", "0", "100", "0", "D Code", "000", "10", ""}
                                 << QList<int>{0, 1, 0, 0} << QList<bool>{true, false, false} << "";
        // Filling the encode bytes, the ten ID-code bytes and 0x1FA with 0xFF leaves the numeric
        // boxes showing the default texts. The ID code shows empty and the group, call alert and
        // transpond lists show no selection (-1), so 0xFF counts as no value rather than as an
        // index.
        Bytes ff;
        for (int a = 0x110; a <= 0x11A; ++a)
            ff << qMakePair(a, 0xFF);
        for (int a = 0x120; a <= 0x129; ++a)
            ff << qMakePair(a, 0xFF);
        ff << qMakePair(0x1FA, 0xFF);
        QTest::newRow("all 0xFF") << ff << QStringList{"6", "0", "100", "0", "D Code", "", "10", ""}
                                  << QList<int>{-1, -1, -1, 0} << QList<bool>{true, false, false} << "";
        // Values outside a field's range show an empty box or no list selection, while tone byte 3
        // shows "1000". The two stun bytes show as "9A", which enables the stun type. In the first
        // autodial entry, the blank bytes at 0x202 and 0x204 are left out of the cell text.
        QTest::newRow("odd bytes") << Bytes{{0x110, 7},   {0x111, 9},   {0x112, 5},    {0x113, 3},
                                            {0x114, 17},  {0x115, 0},   {0x116, 0x45}, {0x117, 20},
                                            {0x118, 7},   {0x119, 2},   {0x11A, 5},    {0x120, '1'},
                                            {0x121, '2'}, {0x122, 'A'}, {0x1F0, '9'},  {0x1F1, 0x41},
                                            {0x1FA, 1},   {0x200, '1'}, {0x201, '2'},  {0x202, 0x20},
                                            {0x203, '3'}, {0x204, 0x20}}
                                   << QStringList{"", "", "", "1000", "", "12", "", "9A"}
                                   << QList<int>{-1, -1, 2, 1} << QList<bool>{false, true, true}
                                   << "123\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF\u00FF";
        // Each in-range byte maps to its own text; for example, 0x112 = 17 shows a delay of "170",
        // 0x114 = 16 shows "16s", and 0x117 = 0 shows the timer as "Off". The loaded stun code
        // "*#1" enables the stun type.
        QTest::newRow("in range") << Bytes{{0x110, 3},    {0x111, 2},   {0x112, 17},  {0x114, 16},
                                           {0x116, 0x2A}, {0x117, 0},   {0x118, 2},   {0x119, 1},
                                           {0x11A, 1},    {0x1F0, '*'}, {0x1F1, '#'}, {0x1F2, '1'}}
                                  << QStringList{"15", "500", "170", "0", "16s", "000", "Off", "*#1"}
                                  << QList<int>{6, 0, 1, 0} << QList<bool>{true, true, true} << "";
    }
    void loadShowsEveryField() {
        QFETCH(Bytes, bytes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, lists);
        QFETCH(QList<bool>, checks);
        Fixture f;
        f.set(bytes);
        // A copy taken before open, compared at the end to prove that loading writes nothing back.
        const RadioImage before = f.state.document.image;
        f.open();
        DTMFForm* d = f.form;
        const QStringList shown{d->txtDTMFSpeed()->box()->text(),      d->txtFstDigitTime()->box()->text(),
                                d->txtFstDigitDelay()->box()->text(),  d->txtTone()->box()->text(),
                                d->txtDCodeAssign()->box()->text(),    d->txtIDCode()->box()->text(),
                                d->txtAutoResetTimer()->box()->text(), d->txtStunCode()->box()->text()};
        QCOMPARE(shown, texts);
        const QList<int> indexes{d->cboGroupCode()->listIndex(), d->cboCallAlert()->listIndex(),
                                 d->cboTranspond()->listIndex(), d->cboStunType()->listIndex()};
        QCOMPARE(indexes, lists);
        const QList<bool> ticks{d->chkDTMFSideTone()->value(), d->chkClear()->value(),
                                d->cboStunType()->control()->isEnabled()};
        QCOMPARE(ticks, checks);
        // The stun type label is enabled and disabled together with its list.
        QCOMPARE(d->lblStunType()->isEnabled(), checks[2]);
        QTEST(d->msgAutodial()->cell(1, 1), "autodial1");
        QVERIFY(f.state.document.image == before);
    }

    // Captions and list texts in both languages; the stun types stay English.
    void captionsFollowTheLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("captions");
        // "TX/RX Inhibit" is the same in both rows because the stun type items are not translated.
        QTest::newRow("English")
            << false
            << QStringList{
                   "DTMF",   "Encode", "Decode", "Autodial Memory", "DTMF Speed [digit/s]", "Stun Code",
                   "&Close", "No.",    "Off",    "TX/RX Inhibit"};
        QTest::newRow("Chinese")
            << true
            << QStringList{"DTMF(双音多频)", "编码", "解码", "自动拨号存储器", "DTMF速率[数字/秒]", "遥毙码",
                           "关闭(&C)",       "编号", "关",   "TX/RX Inhibit"};
    }
    void captionsFollowTheLanguage() {
        QFETCH(bool, chinese);
        Fixture f(chinese);
        f.open();
        DTMFForm* d = f.form;
        const QStringList shown{d->windowTitle(),
                                d->SSTab1()->tabText(0),
                                d->SSTab1()->tabText(1),
                                d->SSTab1()->tabText(2),
                                d->findChild<QLabel*>("lblDTMFSpeed")->text(),
                                d->findChild<QLabel*>("lblStunCode")->text(),
                                d->closeButton()->text(),
                                d->msgAutodial()->cornerLabel()->text(),
                                d->cboGroupCode()->list()->itemText(0),
                                d->cboStunType()->list()->itemText(1)};
        QTEST(shown, "captions");
        QVERIFY(!d->findChild<QPushButton*>("cmdHelp")->isVisible());
        // Each control carries its help context as a dynamic "helpContext" property.
        QCOMPARE(d->txtIDCode()->control()->property("helpContext").toInt(), 4507);
        QCOMPARE(d->msgAutodial()->property("helpContext").toInt(), 4515);
    }

    // Typing and leaving a box stores it; one row per kind of field (the rules are the model's).
    void leavingABoxStoresIt_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("stored");
        // Each row gives the text typed, the text shown after leaving, and the byte stored. For
        // example, delay 155 shows 150 and stores 15, timer 20 is held at 15, "07" keeps its
        // leading zero, the ID code stores its first character's byte, and stun letters are
        // upper-cased.
        QTest::newRow("speed 9") << "txtDTMFSpeed"
                                 << "9"
                                 << "8" << 0x110 << 1;
        QTest::newRow("digit time 5000") << "txtFstDigitTime"
                                         << "5000"
                                         << "1000" << 0x111 << 3;
        QTest::newRow("delay 155") << "txtFstDigitDelay"
                                   << "155"
                                   << "150" << 0x112 << 15;
        QTest::newRow("tone 499") << "txtTone"
                                  << "499"
                                  << "100" << 0x113 << 1;
        QTest::newRow("D code 16") << "txtDCodeAssign"
                                   << "16"
                                   << "16s" << 0x114 << 16;
        QTest::newRow("D code letter") << "txtDCodeAssign"
                                       << "d"
                                       << "D Code" << 0x114 << 0;
        QTest::newRow("timer 20") << "txtAutoResetTimer"
                                  << "20"
                                  << "15" << 0x117 << 15;
        QTest::newRow("timer 07") << "txtAutoResetTimer"
                                  << "07"
                                  << "07" << 0x117 << 7;
        QTest::newRow("ID code") << "txtIDCode"
                                 << "123"
                                 << "123" << 0x120 << 0x31;
        QTest::newRow("stun letters") << "txtStunCode"
                                      << "ab12"
                                      << "AB12" << 0x1F0 << 0x41;
    }
    void leavingABoxStoresIt() {
        QFETCH(QString, box);
        Fixture f;
        f.open();
        // 0x114 is changed after open, so the form still shows the loaded D code. The byte now
        // differs from what the D code rows store, including 0 for "d", which proves a write
        // happened.
        f.set({{0x114, 5}});
        auto* edit = f.form->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Picks the page that holds the box, either page 0 or page 1, so that the box is visible
        // and can take the focus.
        f.page(edit->isVisibleTo(f.form->SSTab1()->widget(0)) ? 0 : 1);
        QFETCH(QString, typed);
        typeAndLeave(f, edit, typed);
        QTEST(edit->text(), "shown");
        QFETCH(int, address);
        QTEST(f.at(address), "stored");
    }

    // Steps change text and up-down value only; the store follows the leaving.
    void stepsNeverWriteTheImage_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        // Steps wrap at the ends: delay 1000 up gives 100, timer 15 up gives "Off", and the D code
        // wraps between "D Code" and "16s". The button can step by a different amount than the
        // key, as speed 10 up by button gives 15.
        QTest::newRow("delay up wraps") << "txtFstDigitDelay"
                                        << "1000" << false << true << "100";
        QTest::newRow("delay down wraps") << "txtFstDigitDelay"
                                          << "100" << false << false << "1000";
        QTest::newRow("delay button up 5") << "txtFstDigitDelay"
                                           << "170" << true << true << "220";
        QTest::newRow("speed key down wraps") << "txtDTMFSpeed"
                                              << "6" << false << false << "15";
        QTest::newRow("speed button up") << "txtDTMFSpeed"
                                         << "10" << true << true << "15";
        QTest::newRow("D code down wraps") << "txtDCodeAssign"
                                           << "D Code" << false << false << "16s";
        QTest::newRow("D code button up wraps") << "txtDCodeAssign"
                                                << "16s" << true << true << "D Code";
        QTest::newRow("timer up wraps") << "txtAutoResetTimer"
                                        << "15" << false << true << "Off";
        QTest::newRow("timer button down at 1") << "txtAutoResetTimer"
                                                << "1" << true << false << "Off";
    }
    void stepsNeverWriteTheImage() {
        QFETCH(QString, box);
        QFETCH(QString, start);
        Fixture f;
        f.open();
        SteppedField* field = numeric(f.form, box);
        QVERIFY(field);
        f.page(box == "txtAutoResetTimer" ? 1 : 0);
        // "D Code" is reached by typing "d", as the leavingABoxStoresIt rows show.
        typeAndLeave(f, field->box(), start == "D Code" ? "d" : start);
        // The snapshot is taken after the start value is stored, so only the step itself is
        // measured.
        const RadioImage before = f.state.document.image;
        focus(field->box());
        QFETCH(bool, button);
        QFETCH(bool, up);
        if (button)
            test::clickArrow(field->upDown(), up);
        else
            QTest::keyClick(field->box(), up ? Qt::Key_Up : Qt::Key_Down);
        QTEST(field->box()->text(), "shown");
        // After a step the whole text is selected, so the next key typed replaces it.
        QCOMPARE(field->box()->selectedText(), field->box()->text());
        QVERIFY(f.state.document.image == before);
    }

    // Steps count from the up-down value, not from typing not yet committed.
    void aStepStartsFromTheUpDownValue() {
        Fixture f;
        f.open();
        QLineEdit* box = f.form->txtFstDigitDelay()->box();
        focus(box);
        box->selectAll();
        QTest::keyClicks(box, "500");
        QTest::keyClick(box, Qt::Key_Up);
        // The box was loaded showing 100. Up steps from that up-down value to 150 and ignores the
        // 500 typed but not yet committed, and the byte stays at 10 until the box is left, when
        // 150 is stored as 15.
        QCOMPARE(box->text(), QString("150"));
        QCOMPARE(f.at(0x112), 10);
        focus(f.form->closeButton());
        QCOMPARE(f.at(0x112), 15);
    }

    // Pasted text follows the typed rules: digits only, cut at the field's length.
    void pastedTextObeysTheKeyRules_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("delay digits cut at 4") << "txtFstDigitDelay"
                                               << "-12x34567"
                                               << "1234";
        QTest::newRow("ID code digits cut at 10") << "txtIDCode"
                                                  << "12-34 5678901234"
                                                  << "1234567890";
        QTest::newRow("stun upper-cased and cut") << "txtStunCode"
                                                  << "ab*#cd1234xyz99"
                                                  << "AB*#CD1234";
        QTest::newRow("D code letter") << "txtDCodeAssign"
                                       << "d7"
                                       << "D";
    }
    void pastedTextObeysTheKeyRules() {
        QFETCH(QString, box);
        Fixture f;
        f.open();
        auto* edit = f.form->findChild<QLineEdit*>(box);
        // Picks the page that holds the box, either page 0 or page 1, so that the box can take the
        // focus.
        f.page(edit->isVisibleTo(f.form->SSTab1()->widget(0)) ? 0 : 1);
        focus(edit);
        edit->selectAll();
        QFETCH(QString, pasted);
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        QTEST(edit->text(), "shown");
        focus(f.form->closeButton());
        QCOMPARE(f.at(0x1FA), 0); // the stun type is never written by a code
    }

    // "Invalid Data." once, the old code back, the focus kept; the close button does not close.
    void aShortCodeIsRefusedOnce_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("old");
        QTest::addColumn<int>("address");
        QTest::newRow("ID code 12") << "txtIDCode"
                                    << "12"
                                    << "000" << 0x120;
        QTest::newRow("ID code empty") << "txtIDCode"
                                       << ""
                                       << "000" << 0x120;
        QTest::newRow("stun code 2") << "txtStunCode"
                                     << "12"
                                     << "" << 0x1F0;
    }
    void aShortCodeIsRefusedOnce() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, old);
        QFETCH(int, address);
        Fixture f;
        f.open();
        f.page(1);
        // ScriptedDialogs answers the expected message box with OK. done reports any dialog that
        // did not match the script, with the reason in why.
        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok);
        auto* edit = f.form->findChild<QLineEdit*>(box);
        focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // With nothing to type, Backspace deletes the selected text and leaves the box empty.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::mouseClick(f.form->closeButton(), Qt::LeftButton);
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
        QCOMPARE(dialogs.messages().front().title, QString("Error"));
        QCOMPARE(dialogs.messages().front().icon, platform::MsgIcon::Critical);
        QCOMPARE(edit->text(), old);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(f.windows.isOpen(EntryDtmf));
        // Only the first byte is checked: the old ID code "000" leaves '0', and the old empty stun
        // code leaves 0xFF.
        QCOMPARE(bytesAt(f.state.document.image, address, 1),
                 old.isEmpty() ? hex("ff") : old.left(1).toLatin1());
    }

    // A refused code clicked away from shows one box, never a chain of them with the other code
    // box, and comes back selected: what is typed next replaces it. Codes loaded too short are
    // not refused while the user leaves them untouched.
    void refusedCodeComesBackSelected() {
        Fixture f;
        // The ID code is loaded too short ("1" followed by 0xFF), and the stun code holds a single
        // '9'.
        f.set({{0x120, '1'}, {0x121, 0xFF}, {0x1F0, '9'}});
        f.open();
        f.page(1);
        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok);
        QLineEdit* id = f.form->txtIDCode()->box();
        QLineEdit* stun = f.form->txtStunCode()->box();
        focus(stun);
        focus(id);
        // Passing through both boxes without typing refuses nothing and leaves the stun bytes as
        // loaded.
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 2), hex("39ff"));
        QTest::keyClicks(id, "12");
        QTest::mouseClick(stun, Qt::LeftButton);
        QTRY_VERIFY(id->hasFocus());
        // Gives the stun box time to lose the focus again, which must not raise a second message.
        QTest::qWait(20);
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
        QCOMPARE(dialogs.messages().size(), std::size_t(1));
        QCOMPARE(id->text(), QString("1"));
        QCOMPARE(id->selectedText(), QString("1"));
        // The old "1" came back selected, so "123" replaces it rather than being appended.
        QTest::keyClicks(id, "123");
        focus(f.form->closeButton());
        QCOMPARE(bytesAt(f.state.document.image, 0x120, 3), QByteArray("123"));
    }

    // "Invalid Data." with the real box: after OK the old code is back whole selected with the
    // focus in its box, so the next typing replaces it, however the box was left and answered.
    // The old code is the loaded one or one typed and accepted before.
    void invalidDataGivesTheOldCodeBackSelected_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Bytes>("loaded");
        QTest::addColumn<QString>("accepted"); // typed and accepted first; empty: the loaded code
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("stored");
        // Ten bytes per code: the retyped text followed by 0xFF padding, matching the ten bytes
        // compared at the end.
        const QByteArray id123 = QByteArray("123") + QByteArray(7, '\xff');
        const QByteArray stun678 = QByteArray("678") + QByteArray(7, '\xff');
        // Each case is run three ways: leaving by Tab, or clicking Close and answering OK by Enter
        // or by the mouse. The old code is either the one loaded (a short "12" counts as loaded)
        // or one typed and accepted first.
        for (const char* way : {"Tab", "Close, OK by Enter", "Close, OK by mouse"}) {
            QTest::addRow("ID loaded 000, %s", way) << "txtIDCode" << Bytes{} << ""
                                                    << "000"
                                                    << "1" << way << "123" << 0x120 << id123;
            QTest::addRow("ID loaded 12, %s", way)
                << "txtIDCode" << Bytes{{0x120, '1'}, {0x121, '2'}, {0x122, 0xFF}} << ""
                << "12"
                << "5" << way << "123" << 0x120 << id123;
            QTest::addRow("ID typed 456, %s", way) << "txtIDCode" << Bytes{} << "456"
                                                   << "456"
                                                   << "78" << way << "123" << 0x120 << id123;
            QTest::addRow("stun loaded *#1, %s", way)
                << "txtStunCode" << Bytes{{0x1F0, '*'}, {0x1F1, '#'}, {0x1F2, '1'}} << ""
                << "*#1"
                << "6" << way << "678" << 0x1F0 << stun678;
            QTest::addRow("stun typed 123, %s", way) << "txtStunCode" << Bytes{} << "123"
                                                     << "123"
                                                     << "67" << way << "678" << 0x1F0 << stun678;
        }
    }
    void invalidDataGivesTheOldCodeBackSelected() {
        QFETCH(QString, box);
        QFETCH(Bytes, loaded);
        QFETCH(QString, accepted);
        QFETCH(QString, old);
        QFETCH(QString, refused);
        QFETCH(QString, way);
        QFETCH(QString, retyped);
        QFETCH(int, address);
        QFETCH(QByteArray, stored);
        Fixture f;
        f.set(loaded);
        f.open();
        f.page(1);
        auto* edit = f.form->findChild<QLineEdit*>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // End and then Shift+Home select the whole text, so what is typed next replaces it.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(edit->selectedText(), edit->text());
        // Tab stores the accepted code and Backtab returns to the box; the accepted code then
        // comes back selected and becomes the old code for the refusal that follows.
        if (!accepted.isEmpty()) {
            QTest::keyClicks(edit, accepted);
            QTest::keyClick(edit, Qt::Key_Tab);
            QTRY_VERIFY(!edit->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), accepted);
        }

        test::ScriptedDialogs dialogs;
        // Only the rows whose way ends in "mouse" answer the message box with the mouse; the
        // others use a key.
        const bool byMouse = way.endsWith("mouse");
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok,
                              byMouse ? test::ScriptedDialogs::Press::Mouse
                                      : test::ScriptedDialogs::Press::Key);
        QTest::keyClicks(edit, refused);
        if (way == "Tab")
            QTest::keyClick(edit, Qt::Key_Tab);
        else
            QTest::mouseClick(f.form->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), old);
        QCOMPARE(edit->selectedText(), old);
        QTest::qWait(20); // nothing later takes the selection away
        QCOMPARE(edit->selectedText(), old);
        QVERIFY(f.windows.isOpen(EntryDtmf));
        KARVO_VERIFY_DIALOGS(dialogs);

        // Typing into whatever has the focus, rather than into edit, proves that the focus really
        // came back to the box.
        QTest::keyClicks(QApplication::focusWidget(), retyped);
        QCOMPARE(edit->text(), retyped);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(bytesAt(f.state.document.image, address, 10), stored);
        KARVO_VERIFY_DIALOGS(dialogs);
    }

    // A refused code whose box was left by a change of page: after OK the box's page is shown
    // again, the box has the focus with the old code selected, and what is typed next goes there.
    void aRefusedCodeBringsItsPageBack_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("way");
        // Four ways of leaving the page: clicking tab 0 or tab 2, or turning the wheel either way
        // over the tab strip.
        for (const char* way : {"click on Encode", "click on Autodial Memory", "wheel up over the tabs",
                                "wheel down over the tabs"}) {
            QTest::addRow("ID, %s", way) << "txtIDCode"
                                         << "123" << way;
            QTest::addRow("stun, %s", way) << "txtStunCode"
                                           << "*#1" << way;
        }
    }
    void aRefusedCodeBringsItsPageBack() {
        QFETCH(QString, box);
        QFETCH(QString, old);
        QFETCH(QString, way);
        Fixture f;
        f.set({{0x120, '1'},
               {0x121, '2'},
               {0x122, '3'},
               {0x123, 0xFF},
               {0x1F0, '*'},
               {0x1F1, '#'},
               {0x1F2, '1'}});
        f.open();
        f.page(1);
        QTabWidget* tabs = f.form->SSTab1();
        QTabBar* strip = tabs->tabBar();
        auto* edit = f.form->findChild<QLineEdit*>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
        // "45" replaces the selected old code and is too short for both the ID and the stun box.
        QTest::keyClicks(edit, "45");

        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok);
        if (way == "click on Encode")
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
        else if (way == "click on Autodial Memory")
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
        else
            QVERIFY(test::turnWheel(strip, way.contains("up") ? 1 : -1));
        QTRY_VERIFY(dialogs.done());
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::qWait(20); // nothing later takes the page or the focus away
        // Both the tab strip and the tab widget report page 1 again after OK.
        QCOMPARE(strip->currentIndex(), 1);
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), old);
        QCOMPARE(edit->selectedText(), old);
        KARVO_VERIFY_DIALOGS(dialogs);

        QTest::keyClicks(QApplication::focusWidget(), "678");
        QCOMPARE(edit->text(), QString("678"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!edit->hasFocus());
        // The retyped "678" is followed by 0xFF padding, at 0x120 for the ID code or 0x1F0 for the
        // stun code.
        QCOMPARE(bytesAt(f.state.document.image, box == "txtIDCode" ? 0x120 : 0x1F0, 4),
                 QByteArray("678\xff"));
    }

    // A stun code that becomes valid enables the stun type, and Tab from the code goes there, as
    // it would had the list been enabled before; Enter goes the same way. An emptied code disables
    // it again and Tab passes it by.
    void tabReachesTheStunTypeEnabledByTheCode_data() {
        QTest::addColumn<Qt::Key>("key");
        // Enter has to leave the stun box exactly as Tab does.
        QTest::newRow("Tab") << Qt::Key_Tab;
        QTest::newRow("Enter") << Qt::Key_Return;
    }
    void tabReachesTheStunTypeEnabledByTheCode() {
        QFETCH(Qt::Key, key);
        Fixture f;
        f.open();
        f.page(1);
        QLineEdit* stun = f.form->txtStunCode()->box();
        QWidget* stunType = f.form->cboStunType()->control();
        // The stun type starts disabled because the default stun code is empty.
        QVERIFY(!stunType->isEnabled());
        QTest::mouseClick(stun, Qt::LeftButton);
        QTRY_VERIFY(stun->hasFocus());
        QTest::keyClicks(stun, "12#");
        QCOMPARE(stun->text(), QString("12#"));
        QTest::keyClick(stun, key);
        QTRY_VERIFY(!stun->hasFocus());
        // The stun type was enabled while the box was being left, so the focus moves onto it.
        QCOMPARE(QApplication::focusWidget(), stunType);
        QVERIFY(stunType->isEnabled());
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 4), QByteArray("12#\xff"));

        QTest::keyClick(stunType, Qt::Key_Backtab);
        QTRY_VERIFY(stun->hasFocus());
        QTest::keyClick(stun, Qt::Key_Backspace);
        QCOMPARE(stun->text(), QString());
        QTest::keyClick(stun, key);
        QTRY_VERIFY(!stun->hasFocus());
        QVERIFY(!stunType->isEnabled());
        // With the stun type disabled again, the focus skips it and lands on Close.
        QCOMPARE(QApplication::focusWidget(), f.form->closeButton());
    }

    void stunCodeEnablesTheStunType() {
        Fixture f;
        f.open();
        f.page(1);
        QLineEdit* stun = f.form->txtStunCode()->box();
        typeAndLeave(f, stun, "1a#");
        QVERIFY(f.form->cboStunType()->control()->isEnabled());
        // The code is stored upper-cased, followed by 0xFF padding up to ten bytes.
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 10), hex("3141 23ff ffff ffff ffff"));
        typeAndLeave(f, stun, "");
        QVERIFY(!f.form->cboStunType()->control()->isEnabled());
        QVERIFY(!f.form->lblStunType()->isEnabled());
        // An emptied code stores ten 0xFF bytes and disables both the list and its label.
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 10), QByteArray(10, char(0xFF)));
    }

    // An untouched stun code of bytes the box cannot type is not erased by passing through it;
    // a code the user types replaces it.
    void anOddStunCodeSurvivesPassingThrough() {
        Fixture f;
        // The box cannot type these bytes, so the test checks that simply passing the focus
        // through it writes nothing.
        f.set({{0x1F0, 'X'}, {0x1F1, 'Y'}, {0x1F2, 'Z'}});
        f.open();
        f.page(1);
        focus(f.form->txtStunCode()->box());
        focus(f.form->closeButton());
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 4), QByteArray("XYZ\xff"));
        typeAndLeave(f, f.form->txtStunCode()->box(), "123");
        QCOMPARE(bytesAt(f.state.document.image, 0x1F0, 4), QByteArray("123\xff"));
    }

    // Lists write only when left; no selection writes nothing (transpond: 0xFF).
    void listsStoreWhenLeft() {
        Fixture f;
        // 0x116 to 0x119 start at 0xFF, so no list has a selection and the transpond list shows
        // none.
        f.fill(0x116, 0x119, 0xFF);
        f.open();
        f.page(1);
        for (ListField* l : {f.form->cboGroupCode(), f.form->cboCallAlert(), f.form->cboTranspond()}) {
            focus(l->control());
            focus(f.form->closeButton());
        }
        // Leaving a list that has no selection writes nothing, so all four bytes stay 0xFF.
        QCOMPARE(bytesAt(f.state.document.image, 0x116, 4), hex("ff ff ff ff"));
        for (auto [l, index] : {std::pair{f.form->cboGroupCode(), 5}, std::pair{f.form->cboCallAlert(), 0}}) {
            focus(l->control());
            test::chooseByKeys(l->list(), index);
            // Choosing an item does not write while the list keeps the focus, so the byte at 0x118
            // is still 0xFF here.
            QCOMPARE(f.at(0x118), 0xFF);
            focus(f.form->closeButton());
        }
        // Only after leaving are the choices stored: group index 5 gives 0x23 at 0x116, and call
        // alert index 0 gives 2 at 0x118.
        QCOMPARE(f.at(0x116), 0x23);
        QCOMPARE(f.at(0x118), 2);
    }

    // Esc gives the entry back its bytes as they were when the editor was placed, whatever the
    // entry rules would make of the text shown.
    void escGivesBackTheLoadedBytes_data() {
        QTest::addColumn<QByteArray>("loaded");
        // Neither entry is what storing the shown text would produce, so Esc has to restore these
        // exact 16 bytes.
        QTest::newRow("1 then 0xFF") << (QByteArray("1") + QByteArray(15, '\xFF'));
        QTest::newRow("1X3") << (QByteArray("1X3") + QByteArray(13, ' '));
    }
    void escGivesBackTheLoadedBytes() {
        QFETCH(QByteArray, loaded);
        Fixture f;
        // One byte per call, filling the first autodial entry from 0x200.
        for (int i = 0; i < loaded.size(); ++i)
            f.set({{0x200 + i, static_cast<unsigned char>(loaded[i])}});
        f.open();
        f.page(2);
        EntryGrid* grid = f.form->msgAutodial();
        const QString shown = grid->cell(1, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
        CellEditor* editor = f.form->txtAutodial();
        QVERIFY(editor->hasFocus());
        QTest::keyClicks(editor, "7");
        // The first key typed replaces the whole entry at once, padded with blanks to 16 bytes.
        QCOMPARE(bytesAt(f.state.document.image, 0x200, 16), QByteArray("7") + QByteArray(15, ' '));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(bytesAt(f.state.document.image, 0x200, 16), loaded);
        QCOMPARE(grid->cell(1, 1), shown);
    }

    // Delete and Ctrl+A are editing keys, not refused characters, in every box and the editor.
    void editingKeysWork() {
        Fixture f;
        f.open();
        QLineEdit* delay = f.form->txtFstDigitDelay()->box();
        focus(delay);
        test::typeAndDeleteFirst(delay, "155");
        QCOMPARE(delay->text(), QString("55"));
        f.page(1);
        QLineEdit* id = f.form->txtIDCode()->box();
        focus(id);
        test::typeAndDeleteFirst(id, "123");
        QCOMPARE(id->text(), QString("23"));
        QTest::keyClicks(id, "4");
        QLineEdit* stun = f.form->txtStunCode()->box();
        focus(stun);
        QTest::keyClicks(stun, "12345");
        QTest::keyClick(stun, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(stun->selectedText(), QString("12345"));
        QTest::keyClicks(stun, "987");
        QCOMPARE(stun->text(), QString("987"));
        // "23" with "4" typed in front is stored as "423" when the focus moves to the stun box.
        QCOMPARE(bytesAt(f.state.document.image, 0x120, 3), QByteArray("423"));
        f.page(2);
        EntryGrid* grid = f.form->msgAutodial();
        // The autodial entries sit 16 bytes apart starting at 0x200, so row 4 is at 0x230.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 1).center());
        CellEditor* editor = f.form->txtAutodial();
        QTest::keyClicks(editor, "123");
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString("23"));
        // The editor writes while typing, padded with blanks, so deleting the first character
        // leaves "23 " in the first three bytes.
        QCOMPARE(bytesAt(f.state.document.image, 0x230, 3), QByteArray("23 "));
    }

    // Alt+C leaves the focused box as a click on Close does: a refused code keeps the window open
    // with the old code selected; then Close goes through.
    void closeKeyWithARefusedCode() {
        Fixture f;
        f.set({{0x120, '1'}, {0x121, '2'}, {0x122, '3'}});
        f.open();
        f.page(1);
        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok);
        QLineEdit* id = f.form->txtIDCode()->box();
        focus(id);
        QTest::keyClicks(id, "45");
        // Alt+C goes to whatever has the focus, as a user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(dialogs.done());
        QVERIFY(f.windows.isOpen(EntryDtmf));
        // The box gives the focus back as its window goes, which may take an event or two.
        QTRY_VERIFY(id->hasFocus());
        QCOMPARE(id->selectedText(), QString("123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!f.windows.isOpen(EntryDtmf));
        // The window closes on the second Alt+C with the loaded code still stored, because the
        // refused "45" was never written.
        QCOMPARE(bytesAt(f.state.document.image, 0x120, 3), QByteArray("123"));
    }

    // A code refused by a press on Close whose release the box took, as a real box takes the
    // mouse: that Close is not carried out, and the mark it left cancels nothing else. A valid
    // code and one Close then close the window, by the mouse or by Alt+C.
    void aRefusalCancelsOnlyTheCloseThatCausedIt_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("byKey");
        // Each code box is paired with each way of closing: a click on Close or Alt+C.
        for (const char* box : {"txtIDCode", "txtStunCode"})
            for (bool byKey : {false, true})
                QTest::addRow("%s, then %s", box, byKey ? "Alt+C" : "a click on Close")
                    << box << (QString(box) == "txtIDCode" ? 0x120 : 0x1F0) << byKey;
    }
    void aRefusalCancelsOnlyTheCloseThatCausedIt() {
        QFETCH(QString, box);
        QFETCH(int, address);
        QFETCH(bool, byKey);
        Fixture f;
        f.set({{0x120, '1'}, {0x121, '2'}, {0x122, '3'}, {0x1F0, '7'}, {0x1F1, '8'}, {0x1F2, '9'}});
        f.open();
        f.page(1);
        auto* edit = f.form->findChild<QLineEdit*>(box);
        QPushButton* close = f.form->closeButton();
        focus(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_4);

        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Invalid Data.", MsgButton::Ok, test::ScriptedDialogs::Press::Mouse);
        // While the message box is up, the lambda sends it the mouse release that belongs to the
        // press on Close. Close therefore sees a press but no release.
        dialogs.whileOpen("Invalid Data.", [] {
            QWidget* shown = QApplication::activeModalWidget();
            QVERIFY(shown);
            QTest::mouseRelease(shown, Qt::LeftButton); // the release the press on Close began
        });
        QTest::mousePress(close, Qt::LeftButton);
        KARVO_VERIFY_DIALOGS(dialogs);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(f.windows.isOpen(EntryDtmf));
        // The refused "4" left the loaded code in the image.
        QCOMPARE(bytesAt(f.state.document.image, address, 3), QByteArray(box == "txtIDCode" ? "123" : "789"));

        QTest::qWait(20); // the user takes a moment before going on
        QTest::keyClicks(edit, "456");
        // One Close has to be enough here, which shows that the unfinished press left nothing
        // behind to cancel it.
        test::closeByKeyOrClick(edit, close, byKey);
        QTRY_VERIFY(!f.windows.isOpen(EntryDtmf));
        QCOMPARE(bytesAt(f.state.document.image, address, 3), QByteArray("456"));
        KARVO_VERIFY_DIALOGS(dialogs);
    }

    // The worked example: 5 on the grid over entry 3 holding 123, then Esc.
    void gridKeyReplacesTheEntryAndEscBringsItBack() {
        Fixture f;
        f.set({{0x220, '1'}, {0x221, '2'}, {0x222, '3'}});
        f.fill(0x223, 0x22F, 0x20);
        f.open();
        f.page(2);
        EntryGrid* grid = f.form->msgAutodial();
        focus(grid);
        // Row 3 holds "123", whose 16 bytes start at 0x220.
        grid->setCurrentGridCell(3, 1);
        // A dial key pressed on the grid opens the editor, and that key replaces the entry.
        QTest::keyClick(grid, Qt::Key_5);
        CellEditor* editor = f.form->txtAutodial();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QString("5"));
        QCOMPARE(grid->cell(3, 1), QString("5"));
        QCOMPARE(bytesAt(f.state.document.image, 0x220, 16), QByteArray("5") + QByteArray(15, ' '));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(grid->cell(3, 1), QString("123"));
        QCOMPARE(bytesAt(f.state.document.image, 0x220, 16), QByteArray("123") + QByteArray(13, ' '));
        // Esc hides the editor and keeps row 3 current.
        QCOMPARE(grid->currentGridRow(), 3);
    }

    // Placing the editor, by a click or Enter, and leaving it untouched stores nothing: odd bytes stay.
    void placingTheEditorStoresNothing() {
        Fixture f;
        // Bytes the editor would not produce, a blank inside the entry and 0x7E, so any write
        // would change them.
        f.set({{0x210, '1'}, {0x211, '2'}, {0x212, 0x20}, {0x213, '3'}, {0x214, 0x7E}});
        f.open();
        f.page(2);
        const RadioImage before = f.state.document.image;
        EntryGrid* grid = f.form->msgAutodial();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
        QVERIFY(f.form->txtAutodial()->isVisible());
        QCOMPARE(grid->currentGridRow(), 2);
        QTest::keyClick(f.form->txtAutodial(), Qt::Key_Return);
        // Enter on an untouched editor moves down a row without storing anything.
        QCOMPARE(grid->currentGridRow(), 3);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(f.form->txtAutodial(), Qt::Key_Escape);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(5, 1).center());
        focus(f.form->closeButton());
        QVERIFY(!f.form->txtAutodial()->isVisible());
        QVERIFY(f.state.document.image == before);
    }

    // The editor stores into the row it was opened on, and Enter moves down except on row 8.
    void editorKeysAndEnter_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("rowAfter");
        // Letters are upper-cased, other characters are dropped and at most 16 are kept. Enter
        // moves down a row except on row 8, where the row stays the same.
        QTest::newRow("row 1 digits and letters") << 1 << "1a*#"
                                                  << "1A*#" << 2;
        QTest::newRow("row 8 stays") << 8 << "99"
                                     << "99" << 8;
        QTest::newRow("others dropped, 16 at most") << 4 << "12x34e5678901234567"
                                                    << "1234567890123456" << 5;
    }
    void editorKeysAndEnter() {
        QFETCH(int, row);
        QFETCH(QString, keys);
        Fixture f;
        f.open();
        f.page(2);
        f.form->ShowAutodialEditor(row, 1);
        CellEditor* editor = f.form->txtAutodial();
        QTest::keyClicks(editor, keys);
        QFETCH(QString, stored);
        // The entry's address comes from addr::autodialEntry, and the expected bytes are padded
        // with blanks to 16.
        const int at = addr::autodialEntry(row);
        QCOMPARE(bytesAt(f.state.document.image, at, 16),
                 stored.toLatin1() + QByteArray(16 - static_cast<int>(stored.size()), ' '));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f.form->msgAutodial()->cell(row, 1), stored);
        QTEST(f.form->msgAutodial()->currentGridRow(), "rowAfter");
        // After Enter the focus returns to the grid.
        QVERIFY(f.form->msgAutodial()->hasFocus());
    }

    void clearingAnEntryEmptiesIt() {
        Fixture f;
        f.set({{0x200, '7'}});
        f.fill(0x201, 0x20F, 0x20);
        f.open();
        f.page(2);
        f.form->ShowAutodialEditor(1, 1);
        QTest::keyClick(f.form->txtAutodial(), Qt::Key_Backspace);
        // An emptied entry is stored as sixteen 0xFF bytes, not as blanks.
        QCOMPARE(bytesAt(f.state.document.image, 0x200, 16), QByteArray(16, char(0xFF)));
    }

    void gridShiftKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        // Only * and # open the editor among the shifted keys; % and the letter e open nothing and
        // write nothing.
        QTest::newRow("Shift+3") << "#" << true;
        QTest::newRow("Shift+8") << "*" << true;
        QTest::newRow("Shift+5") << "%" << false;
        QTest::newRow("letter e") << "e" << false;
    }
    void gridShiftKeys() {
        QFETCH(QString, text);
        Fixture f;
        f.open();
        f.page(2);
        const RadioImage before = f.state.document.image;
        EntryGrid* grid = f.form->msgAutodial();
        focus(grid);
        // Key_unknown carries only the text, so the grid has to decide from the character rather
        // than the key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::ShiftModifier, text);
        QApplication::sendEvent(grid, &press);
        QFETCH(bool, opens);
        QCOMPARE(f.form->txtAutodial()->isVisible(), opens);
        if (opens)
            QCOMPARE(f.form->txtAutodial()->text(), text);
        else
            QVERIFY(f.state.document.image == before);
    }

    // A paste into the editor keeps the dial characters only, upper-cased, 16 at most.
    void pasteIntoTheGridEditor() {
        Fixture f;
        f.open();
        f.page(2);
        f.form->ShowAutodialEditor(2, 1);
        QApplication::clipboard()->setText("ab-12 34 xyz 5678901234567");
        QTest::keyClick(f.form->txtAutodial(), Qt::Key_V, Qt::ControlModifier);
        // The blanks, the dash and x, y, z are dropped, letters are upper-cased, and the result is
        // cut at 16 characters.
        QCOMPARE(f.form->txtAutodial()->text(), QString("AB12345678901234"));
        f.form->txtAutodial()->selectAll();
        f.form->txtAutodial()->paste();
        // A second paste over the selected text gives the same result rather than growing it.
        QCOMPARE(f.form->txtAutodial()->text(), QString("AB12345678901234"));
        // Row 2's entry starts at 0x210.
        QCOMPARE(bytesAt(f.state.document.image, 0x210, 16), QByteArray("AB12345678901234"));
    }

    // Enter on the tab strip moves to the next control of the tab order.
    void enterOnTheTabStripMovesOn() {
        Fixture f;
        f.open();
        QTabBar* strip = f.form->SSTab1()->tabBar();
        focus(strip);
        QTest::keyClick(strip, Qt::Key_Return);
        QTRY_VERIFY(!strip->hasFocus());
        // Enter moves the focus on to a control inside the form, not out of it.
        QVERIFY(f.form->isAncestorOf(QApplication::focusWidget()));
    }

    // Page 1 makes the stun boxes tab stops, page 2 the grid.
    void pagesSetTheTabStops() {
        Fixture f;
        f.open();
        // The form opens on page 0, where neither the stun box nor the grid is a tab stop.
        QVERIFY(!(f.form->txtStunCode()->control()->focusPolicy() & Qt::TabFocus));
        QVERIFY(!(f.form->msgAutodial()->focusPolicy() & Qt::TabFocus));
        f.page(1);
        QVERIFY(f.form->txtStunCode()->control()->focusPolicy() & Qt::TabFocus);
        QVERIFY(f.form->cboStunType()->control()->focusPolicy() & Qt::TabFocus);
        f.page(2);
        QVERIFY(!(f.form->txtStunCode()->control()->focusPolicy() & Qt::TabFocus));
        QVERIFY(f.form->msgAutodial()->focusPolicy() & Qt::TabFocus);
    }
};

// QTEST_MAIN creates a QApplication because the form is a widget.
QTEST_MAIN(TestDtmfForm)
#include "tst_dtmf_form.moc"
