/*
 * Tests the key-assignment editor, whose two lists show the bytes at 0x11D and 0x11E of the radio
 * image as items. Opening only reads the bytes. A list stores its item's byte once the user has
 * chosen it and the focus leaves. Return stores the choice and moves the focus on, while a
 * KeyPicture follows the key being edited. Further tests check the picture's red marking and the
 * Chinese texts, and that a language change unloads the window so the next opening lists the new
 * language.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "settings/key_assign.h"
#include "support/editor_fixture.h"
#include "support/recording_workbench.h"

#include "program/program_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace karvo;

namespace {

// Opens KeyAssign through the shared editor fixture; list(i) reaches the combo box inside key
// field i, where i is 0 or 1 for the bytes at 0x11D and 0x11E.
struct Fixture : test::EditorFixture<KeyAssign> {
    using EditorFixture::EditorFixture;
    void open() { openAs(EntryKeyAssign); }
    QComboBox* list(int i) const { return form->cboKey(i)->list(); }
    static void focus(QWidget* w) { test::focus(w); }
};

// Share of strongly red pixels in a band of the picture's rows (fractions of its height).
double redShare(const QImage& image, double from, double to) {
    int red = 0, all = 0;
    // Row bounds truncate height times fraction: for a 100-row picture, 0.50 to 0.58 covers rows
    // 50 to 57.
    for (int y = int(image.height() * from); y < int(image.height() * to); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++all;
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    // An empty band yields 0 instead of dividing by zero.
    return all ? double(red) / all : 0;
}

} // namespace

class TestKeyAssign : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    // stored byte -> item shown -> byte written once the list has had the focus.
    void loadAndLeave_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("written");
        QTest::newRow("unset") << 0xFF << "None" << 0xFF;
        QTest::newRow("0") << 0 << "Autodial" << 0;
        // Bytes 0 and 1 show the same item, so the loaded 1 survives a visit with no choice; only
        // the re-choice below turns it into 0.
        QTest::newRow("1") << 1 << "Autodial" << 1; // untouched: nothing stored
        QTest::newRow("10") << 10 << "Squelch Off Momentary" << 10;
        // A byte with no matching item shows empty text and is kept as loaded.
        QTest::newRow("12 no item") << 12 << "" << 12;
        QTest::newRow("254 no item") << 254 << "" << 254;
    }
    void loadAndLeave() {
        QFETCH(int, byte);
        for (int i = 0; i < 2; ++i) {
            Fixture f;
            f.state.document.image.set(0x11D + i, static_cast<std::uint8_t>(byte));
            f.open();
            QTEST(f.list(i)->currentText(), "shown");
            QCOMPARE(f.at(0x11D + i), byte); // loading writes nothing
            f.focus(f.list(i));
            f.focus(f.form->closeButton());
            QTEST(f.at(0x11D + i), "written");
            // Chosen again by the user, the item's byte is stored.
            if (byte == 1) {
                f.focus(f.list(i));
                // Down then Up returns to Autodial by keyboard, which counts as a user choice.
                QTest::keyClick(f.list(i), Qt::Key_Down);
                QTest::keyClick(f.list(i), Qt::Key_Up);
                f.focus(f.form->closeButton());
                QCOMPARE(f.at(0x11D + i), 0);
            }
        }
    }

    void enterStoresAndMovesOn() {
        Fixture f;
        f.open();
        QVERIFY(f.list(0)->hasFocus());
        QCOMPARE(f.form->picKey()->key(), 0);
        // Choosing index 6 by keys writes nothing yet; the unset 0xFF stays until Return.
        test::chooseByKeys(f.list(0), 6);
        QCOMPARE(f.at(0x11D), 0xFF);
        // Return stores the choice, moves the focus to the second list and switches the picture to
        // key 1. On the last list, Return moves on to the close button and leaves the picture at
        // key 1.
        QTest::keyClick(f.list(0), Qt::Key_Return);
        QTRY_VERIFY(f.list(1)->hasFocus());
        QCOMPARE(f.at(0x11D), 6);
        QCOMPARE(f.form->picKey()->key(), 1);
        test::chooseByKeys(f.list(1), 10);
        QTest::keyClick(f.list(1), Qt::Key_Return);
        QTRY_VERIFY(f.form->closeButton()->hasFocus());
        QCOMPARE(f.at(0x11E), 10);
        QCOMPARE(f.form->picKey()->key(), 1);
        // Each control carries its own help context number.
        QCOMPARE(f.list(1)->property("helpContext").toInt(), 4302);
        QCOMPARE(f.list(0)->property("helpContext").toInt(), 4301);
        QCOMPARE(f.form->closeButton()->property("helpContext").toInt(), 4300);
    }

    // The picture marks the upper key for PF1 and the lower key for PF2, in red.
    void pictureMarksTheKey() {
        KeyPicture picture;
        picture.resize(picture.sizeHint());
        // Before any key is set, the picture has no red pixel at all.
        QVERIFY(redShare(picture.grab().toImage(), 0, 1) == 0);
        picture.setKey(0);
        const QImage pf1 = picture.grab().toImage();
        picture.setKey(1);
        const QImage pf2 = picture.grab().toImage();
        // A marked band needs over 2% red pixels and the unmarked band under 0.5%.
        QVERIFY(redShare(pf1, 0.50, 0.58) > 0.02);
        QVERIFY(redShare(pf1, 0.60, 0.67) < 0.005);
        QVERIFY(redShare(pf2, 0.60, 0.67) > 0.02);
        QVERIFY(redShare(pf2, 0.50, 0.58) < 0.005);
    }

    void chineseItems() {
        // Fixture(true) opens the window in Chinese: twelve items per list, the second label still
        // reads PF2, and the help button is hidden.
        Fixture f(true);
        f.open();
        QCOMPARE(f.form->windowTitle(), QString("键设定"));
        QCOMPARE(f.list(0)->count(), 12);
        QCOMPARE(f.list(0)->itemText(0), QString("无"));
        QCOMPARE(f.list(1)->itemText(11), QString("暂时删除"));
        QCOMPARE(f.form->findChild<QLabel*>("lblKey1")->text(), QString("PF2"));
        QVERIFY(!f.form->findChild<QPushButton*>("cmdHelp")->isVisible());
    }

    // A language change unloads the window; the next opening lists the new language.
    void languageChangeReloadsTheItems() {
        test::Running p;
        p.trigger("MnuEditKeyAssignment");
        auto* form = qobject_cast<KeyAssign*>(p.windowMenu().window(EntryKeyAssign));
        QVERIFY(form);
        QCOMPARE(form->cboKey(0)->list()->itemText(1), QString("Autodial"));
        // The script answers the language dialog with the Chinese choice.
        p.script.expectDialog("LanguageForm", test::chooseLanguage(true));
        p.trigger("MnuSetupLanguageFileSetup");
        QTRY_VERIFY(!p.windowMenu().isLoaded(EntryKeyAssign));
        p.trigger("MnuEditKeyAssignment");
        form = qobject_cast<KeyAssign*>(p.windowMenu().window(EntryKeyAssign));
        QVERIFY(form);
        QCOMPARE(form->cboKey(0)->list()->itemText(1), QString("自动拨号"));
    }
};

KARVO_PROGRAM_TEST_MAIN(TestKeyAssign)
#include "tst_key_assign.moc"
