/*
 * Opens each of the four radio-wide editors through its Edit menu command in a running program,
 * once in English and once in Chinese, and checks the window that appears. Each data row names the
 * menu command, the window-menu entry, the expected object name and the Close button's help
 * context. Every pass builds a fresh test::Running, so no window or language carries over between
 * passes. The checks cover the entry's registration, caption and layout, and then confirm that
 * Close unloads the window.
 */
#include "settings/embed_info_form.h"
#include "settings/key_assign.h"
#include "settings/scan_form.h"
#include "settings/test_channel_form.h"

#include "program/program_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

using namespace karvo;

// The four editors as the program opens them from the Edit menu.
class TestRadioWideEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    void openedFromTheEditMenu_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("closeHelp");
        QTest::newRow("scan") << "MnuEditScanInformation" << int(EntryScan) << "ScanForm" << 4400;
        QTest::newRow("keys") << "MnuEditKeyAssignment" << int(EntryKeyAssign) << "KeyAssign" << 4300;
        QTest::newRow("test frequency")
            << "MnuEditTestFrequency" << int(EntryTestChannel) << "TestChannelForm" << 4700;
        QTest::newRow("message") << "MnuEditEmbeddedMessage" << int(EntryEmbedInfo) << "EmbedInfoForm"
                                 << 4800;
    }
    void openedFromTheEditMenu() {
        QFETCH(QString, menu);
        QFETCH(int, entry);
        QFETCH(int, closeHelp);
        for (bool chinese : {false, true}) {
            test::Running p;
            // Set before the trigger, so the window is built with the language its caption is
            // compared against below.
            p.state.session.languageChinese = chinese;
            p.trigger(menu);
            QWidget* form = p.windowMenu().window(entry);
            QVERIFY(form);
            QTEST(form->objectName(), "window");
            QVERIFY(p.windowMenu().isOpen(entry));
            QVERIFY(p.entryVisible(entry));
            QVERIFY(p.entryChecked(entry));
            // The expected caption's string id is WindowChannelInformation moved forward by the
            // entry index, shown with one leading space and the string's own surrounding spaces
            // trimmed.
            QCOMPARE(
                p.entryCaption(entry),
                " " + str(static_cast<StringId>(static_cast<int>(StringId::WindowChannelInformation) + entry),
                          chinese)
                          .trimmed());
            // Full size at once, every control inside, no caption cut.
            QVERIFY(form->width() >= form->sizeHint().width());
            QVERIFY(form->height() >= form->sizeHint().height());
            for (auto* w : form->findChildren<QWidget*>()) {
                // Hidden children and separate top-level windows are skipped, because their
                // geometry does not lie inside the form.
                if (!w->isVisible() || w->isWindow())
                    continue;
                // Maps the child's origin into form coordinates so that nested children are
                // measured against the form's own rectangle.
                const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
                QVERIFY2(form->rect().contains(r), qPrintable(w->objectName()));
                // One pixel of slack allows for rounding between a label's hint and its laid-out
                // width.
                if (auto* l = qobject_cast<QLabel*>(w))
                    QVERIFY2(l->sizeHint().width() <= l->width() + 1, qPrintable(l->objectName()));
            }
            auto* close = form->findChild<QPushButton*>("cmdClose");
            QCOMPARE(close->property("helpContext").toInt(), closeHelp);
            close->click();
            // After Close the entry is not even loaded, so the window is discarded rather than
            // hidden.
            QVERIFY(!p.windowMenu().isLoaded(entry));
            QVERIFY(!p.windowMenu().isOpen(entry));
            QVERIFY(!p.entryVisible(entry));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestRadioWideEditors)
#include "tst_radio_wide_editors.moc"
