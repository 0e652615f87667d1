#include "frame/fields.h"
#include "signalling/dtmf_form.h"
#include "signalling/fleetcall_form.h"

#include "shell/shell_fixture.h"
#include "signalling/signal_widgets.h"
#include "support/wheel_input.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace karvo;
using karvo::test::Shell;

// The two signalling editors inside the main window: opened only from their hidden Edit entries'
// code paths and from the Window menu.
class TestSignallingWindows : public QObject {
    Q_OBJECT
private slots:
    void openFromTheHiddenEditEntries_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("caption");
        QTest::newRow("DTMF") << "MnuEditDTMF" << int(EntryDtmf) << false << " DTMF";
        QTest::newRow("DTMF Chinese") << "MnuEditDTMF" << int(EntryDtmf) << true << " DTMF(双音多频)";
        QTest::newRow("FleetCall") << "MnuEditFleetCall" << int(EntryFleetcall) << false << " FleetCall";
    }
    void openFromTheHiddenEditEntries() {
        QFETCH(QString, command);
        QFETCH(int, entry);
        QFETCH(bool, chinese);
        Shell s(chinese);
        QVERIFY(!s.window->action(command)->isVisible());
        s.window->action(command)->trigger();
        auto* editor = qobject_cast<EditorWindow*>(s.reg().window(entry));
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        QVERIFY(s.wm().isOpen(entry));
        QAction* item = s.window->action("MnuWindowSub" + QString::number(entry));
        QVERIFY(item->isVisible());
        QVERIFY(item->isChecked());
        QTEST(item->text(), "caption");
        // Its whole content shows: the frame was sized after the load.
        QPushButton* close = editor->closeButton();
        QVERIFY(editor->rect().contains(QRect(close->mapTo(editor, QPoint(0, 0)), close->size())));

        // Opening again only brings it to the front; the boxes keep their texts.
        const QString boxName = entry == EntryDtmf ? "txtDTMFSpeed" : "txtDelayTime";
        auto* box = editor->findChild<QLineEdit*>(boxName);
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, "12");
        s.window->action(command)->trigger();
        QCOMPARE(s.reg().window(entry), editor);
        QCOMPARE(box->text(), QString("12"));

        // The Window entry brings it back to the front after another window.
        s.window->OpenEditor(EntryOptional);
        item->trigger();
        QTRY_COMPARE(s.window->mdiArea()->activeSubWindow()->widget(), static_cast<QWidget*>(editor));

        // Close unloads it and hides its entry; the next opening loads a new window.
        for (Field* field : editor->findChildren<Field*>())
            field->stopCommitting();
        s.clickClose(entry);
        Shell::flushDeletes();
        QVERIFY(!s.wm().isOpen(entry));
        QVERIFY(!item->isVisible());
        s.window->action(command)->trigger();
        auto* again = s.reg().window(entry);
        QVERIFY(again);
        // The box had the focus: leaving the window for another one committed its 12.
        QCOMPARE(again->findChild<QLineEdit*>(boxName)->text(),
                 entry == EntryDtmf ? QString("10") : QString("12"));
    }

    // A grid's page shown while a box of another page holds the focus: the grid takes the focus,
    // so the keys that follow move in it rather than going nowhere.
    void aGridPageShownTakesTheKeys_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("way");
        for (const char* way : {"click", "wheel"}) {
            QTest::addRow("DTMF, Autodial Memory, %s", way)
                << "MnuEditDTMF" << int(EntryDtmf) << "txtIDCode" << 2 << "msgAutodial" << way;
            QTest::addRow("FleetCall, Fleet List, %s", way)
                << "MnuEditFleetCall" << int(EntryFleetcall) << "txtDelayTime" << 1 << "msgFleetList" << way;
        }
    }
    void aGridPageShownTakesTheKeys() {
        QFETCH(QString, command);
        QFETCH(int, entry);
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, way);
        Shell s(false);
        s.window->action(command)->trigger();
        auto* editor = qobject_cast<EditorWindow*>(s.reg().window(entry));
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        auto* tabs = editor->findChild<QTabWidget*>();
        tabs->setCurrentIndex(page - 1);
        auto* edit = editor->findChild<QLineEdit*>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), edit);

        QTabBar* strip = tabs->tabBar();
        if (way == "click")
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(page).center());
        else
            QVERIFY(test::turnWheel(strip, -1));
        QTRY_COMPARE(tabs->currentIndex(), page);
        auto* entries = editor->findChild<EntryGrid*>(grid);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entries));
        const int row = entries->currentGridRow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(entries->currentGridRow(), row + 1);
    }
};

QTEST_MAIN(TestSignallingWindows)
#include "tst_signalling_windows.moc"
