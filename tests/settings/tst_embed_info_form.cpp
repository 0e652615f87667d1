/*
 * Tests the embedded-message editor, whose lines map to 32-byte slots from 0x300 on, each padded
 * with 0xFF. The Fixture opens the form over a test image: setLine seeds a slot before the form
 * opens, bytes reads a slot back, and leave moves the focus to Close, after which the edited line
 * shows as stored. The tests cover loading up to the fill byte, the 32-character limit,
 * single-byte characters only, Enter moving on, the captions and the context menu.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "settings/embed_info_form.h"
#include "support/editor_fixture.h"
#include "support/recording_workbench.h"

#include "program/program_fixture.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace karvo;
using test::bytesAt;

namespace {

struct Fixture : test::EditorFixture<EmbedInfoForm> {
    using EditorFixture::EditorFixture;
    void open() { openAs(EntryEmbedInfo); }
    // Writes exactly 32 bytes at base and fills every position past the given bytes with 0xFF, so
    // "OLD" at 0x320 becomes 4F 4C 44 followed by 29 bytes of FF.
    void setLine(int base, const QByteArray& bytes) {
        for (int i = 0; i < 32; ++i)
            state.document.image.set(base + i, i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0xFF);
    }
    QLineEdit* line(int i) const { return form->txtMsg(i); }
    QByteArray bytes(int line) const { return bytesAt(state.document.image, 0x300 + 32 * line, 32); }
    void leave() { focus(form->closeButton()); }
    static void focus(QWidget* w) { test::focus(w); }
};

// Pads to 32 bytes with 0xFF; "HELLO" becomes 5 bytes followed by 27 bytes of FF.
QByteArray filled(const QByteArray& b) {
    return b + QByteArray(32 - b.size(), '\xFF');
}

} // namespace

class TestEmbedInfoForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    void storeAndLoad() {
        Fixture f;
        f.setLine(0x320, "OLD");
        f.open();
        QCOMPARE(f.line(1)->text(), QString("OLD"));
        f.focus(f.line(0));
        QTest::keyClicks(f.line(0), "HELLO");
        f.focus(f.line(1));
        QTest::keyClick(f.line(1), Qt::Key_End);
        // Three backspaces erase all of "OLD", and the emptied line then stores as 32 bytes of FF.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.line(1), Qt::Key_Backspace);
        f.leave();
        QCOMPARE(f.bytes(0), filled("HELLO"));
        QCOMPARE(f.bytes(1), QByteArray(32, '\xFF'));
    }

    void loadStopsAtTheFillByte() {
        Fixture f;
        // The slot reads A, B, then FF, then C; the form shows the text only up to the first FF.
        f.setLine(0x300, QByteArray::fromHex("4142FF43"));
        f.open();
        QCOMPARE(f.line(0)->text(), QString("AB"));
        f.leave(); // untouched: the bytes after the fill byte stay
        QCOMPARE(f.bytes(0), QByteArray::fromHex("4142FF43") + QByteArray(28, '\xFF'));
    }

    void fullLineLoadsWhole() {
        Fixture f;
        const QByteArray full = QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUV");
        // A line of exactly 32 bytes has no fill byte and still loads whole; focusing it and
        // leaving stores it unchanged.
        f.setLine(0x300, full);
        f.setLine(0x320, "X");
        f.open();
        QCOMPARE(f.line(0)->text(), QString(full));
        QCOMPARE(f.line(1)->text(), QString("X"));
        f.focus(f.line(0));
        f.leave();
        QCOMPARE(f.bytes(0), full);
        QCOMPARE(f.bytes(1), filled("X"));
    }

    void typingStopsAt32() {
        Fixture f;
        f.open();
        f.focus(f.line(0));
        QTest::keyClicks(f.line(0), QString(32, 'a'));
        // The cursor goes to the end without selecting, so B would be appended if there were room;
        // at 32 characters it is refused.
        f.line(0)->end(false);
        QTest::keyClick(f.line(0), Qt::Key_B);
        QCOMPARE(f.line(0)->text(), QString(32, 'a'));
        // With two characters selected, Z replaces them: 32 - 2 + 1 gives "Z" followed by 30 a's,
        // and a backspace then leaves 30.
        f.line(0)->setSelection(0, 2);
        QTest::keyClicks(f.line(0), "Z");
        QCOMPARE(f.line(0)->text(), "Z" + QString(30, 'a'));
        QTest::keyClick(f.line(0), Qt::Key_Backspace);
        QCOMPARE(f.line(0)->text().size(), 30);
    }

    // What is shown is what is stored: one byte per character (Latin-1), nothing without a
    // single-byte code, never more than 32, pasted text included.
    void singleByteCharactersOnly() {
        Fixture f;
        f.setLine(0x320, QByteArray::fromHex("E9"));
        f.open();
        QCOMPARE(f.line(1)->text(), QString("é"));
        f.focus(f.line(0));
        // The Chinese characters have no Latin-1 code and are dropped, which leaves "Grüße  " (7
        // characters), and the x's fill only the remaining 25 of the 32.
        QGuiApplication::clipboard()->setText(QString("Grüße 中文 ") + QString(40, 'x'));
        f.line(0)->paste();
        QCOMPARE(f.line(0)->text(), QString("Grüße  ") + QString(25, 'x'));
        QTest::sendKeyEvent(QTest::Click, f.line(0), Qt::Key_unknown, QString("中"), Qt::NoModifier);
        QCOMPARE(f.line(0)->text().size(), 32);
        f.leave();
        QCOMPARE(f.bytes(0), QByteArray("Gr\xFC\xDF"
                                        "e  ") +
                                 QByteArray(25, 'x'));
        QCOMPARE(f.line(0)->text(), QString("Grüße  ") + QString(25, 'x'));
    }

    void enterStoresAndMovesOn() {
        Fixture f;
        f.setLine(0x320, "TWO");
        f.open();
        QVERIFY(f.line(0)->hasFocus());
        QTest::keyClicks(f.line(0), "ONE");
        QTest::keyClick(f.line(0), Qt::Key_Return);
        QTRY_VERIFY(f.line(1)->hasFocus());
        QCOMPARE(f.bytes(0), filled("ONE"));
        QCOMPARE(f.line(1)->selectedText(), QString("TWO"));
        QTest::keyClick(f.line(1), Qt::Key_Return);
        QTRY_VERIFY(f.form->closeButton()->hasFocus());
        QCOMPARE(f.line(0)->property("helpContext").toInt(), 4800);
    }

    void captions() {
        // The form is built in each language in turn; both captions are checked, and in neither
        // language is the Help button visible.
        for (bool chinese : {false, true}) {
            Fixture f(chinese);
            f.open();
            QCOMPARE(f.form->windowTitle(), chinese ? QString(" 嵌入信息") : QString(" Embedded Message"));
            QCOMPARE(f.form->closeButton()->text(), chinese ? QString("关闭(&C)") : QString("&Close"));
            QVERIFY(!f.form->findChild<QPushButton*>("cmdHelp")->isVisible());
        }
    }
    // The message boxes keep their context menu.
    void contextMenuStays() {
        Fixture f;
        f.open();
        QLineEdit* line = f.line(0);
        // A mouse context-menu event is sent straight to the line; a popup appearing shows the
        // menu is still given, and closing it leaves no popup standing.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), line->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(line, &menu);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }
};

KARVO_PROGRAM_TEST_MAIN(TestEmbedInfoForm)
#include "tst_embed_info_form.moc"
