/*
 * Tests the language dialog through Qt Test's data-driven slots. Each slot builds a Session,
 * constructs LanguageForm on it, and drives the combo box and the buttons it finds by object name.
 * It then checks the session's Chinese flag, the global help file choice, the dialog result and
 * changed(). The help service is process-wide, so the OK and Cancel tests set its file before
 * building the form; otherwise an earlier test could decide the outcome. The keyboard tests show
 * the form and wait for it to become active first, because focus checks only hold in an active
 * window.
 */
#include "platform/help_service.h"
#include "shell/language_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace karvo;

namespace {
// Collects the item texts in index order, so a comparison checks both the entries and their order.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
// Looks up by object name, so these tests rely on the form naming its buttons CmdOK, CmdCancel and
// CmdHelp.
QPushButton* button(QDialog& d, const char* name) {
    return d.findChild<QPushButton*>(name);
}
} // namespace

class TestLanguageForm : public QObject {
    Q_OBJECT
private slots:
    void loadsInTheLanguageInForce_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("captions");
        // Each row gives the list entries, the shown entry and the captions. Both rows put English
        // at index 0 and Chinese at index 1, and the ok() rows rely on that. The list is written
        // in the language in force, and its current entry is that language.
        QTest::newRow("English") << false << QStringList{"English", "Chinese"} << "English"
                                 << QStringList{"Language File Setup", "Language Mode", "&OK", "&Cancel"};
        QTest::newRow("Chinese") << true << QStringList{"英文", "中文"} << "中文"
                                 << QStringList{"语言文件设置", "语言模式", "确定(&O)", "取消(&C)"};
    }
    void loadsInTheLanguageInForce() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(QStringList, captions);
        Session state;
        state.languageChinese = chinese;
        LanguageForm form(state);
        QCOMPARE(itemsOf(form.comLanguage()), items);
        QCOMPARE(form.comLanguage()->currentText(), shown);
        // The four captions are compared as one list, so a mismatch reports all of them together.
        QCOMPARE((QStringList{form.windowTitle(), form.findChild<QLabel*>("labLanguage")->text(),
                              button(form, "CmdOK")->text(), button(form, "CmdCancel")->text()}),
                 captions);
        // The Help button exists on the form but must stay hidden.
        QVERIFY(button(form, "CmdHelp")->isHidden());
        QCOMPARE(form.objectName(), QString("LanguageForm"));
    }

    // OK: the language chosen, its help file, and whether it changed.
    void ok_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("chineseAfter");
        QTest::addColumn<bool>("changed");
        // choice is the combo index (0 English, 1 Chinese); changed is expected only when that
        // index differs from the starting language.
        QTest::newRow("English kept") << false << 0 << false << false;
        QTest::newRow("Chinese kept") << true << 1 << true << false;
        QTest::newRow("English to Chinese") << false << 1 << true << true;
        QTest::newRow("Chinese to English") << true << 0 << false << true;
    }
    void ok() {
        QFETCH(bool, chinese);
        QFETCH(int, choice);
        QFETCH(bool, chineseAfter);
        QFETCH(bool, changed);
        Session state;
        state.languageChinese = chinese;
        // The help file is set to the opposite of the expected outcome. Then the last check can
        // only pass if OK selects it again, even in the rows where the language is kept.
        platform::help().selectHelpFile(!chineseAfter);
        LanguageForm form(state);
        form.comLanguage()->setCurrentIndex(choice);
        button(form, "CmdOK")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(state.languageChinese, chineseAfter);
        QCOMPARE(form.changed(), changed);
        // The help file is chosen again on every OK.
        QCOMPARE(platform::help().helpFileChinese(), chineseAfter);
    }

    void cancelAndCloseBoxKeepTheLanguage_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseBoxKeepTheLanguage() {
        QFETCH(bool, closeBox);
        Session state;
        state.languageChinese = false;
        // English is in force with the English help file; the test then picks Chinese and leaves
        // without OK, so nothing may move.
        platform::help().selectHelpFile(false);
        LanguageForm form(state);
        form.show();
        form.comLanguage()->setCurrentIndex(1);
        // Closing a visible QDialog rejects it, so the close box must end the same way as Cancel.
        if (closeBox)
            form.close();
        else
            button(form, "CmdCancel")->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!state.languageChinese);
        QVERIFY(!form.changed());
        QVERIFY(!platform::help().helpFileChinese());
    }

    void enterAndEscapeInTheListCloseNothing() {
        Session state;
        LanguageForm form(state);
        form.show();
        // Key clicks and hasFocus() only behave as a user would see them once the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.comLanguage()->hasFocus());
        // Qt separates Return from the keypad Enter, so both are sent. Neither, nor Escape, may
        // close the dialog while the list has focus.
        QTest::keyClick(form.comLanguage(), Qt::Key_Return);
        QTest::keyClick(form.comLanguage(), Qt::Key_Enter);
        QTest::keyClick(form.comLanguage(), Qt::Key_Escape);
        QVERIFY(form.isVisible());
        // Tab order: the list, OK, Cancel; Enter presses the button that has the focus.
        QTest::keyClick(form.comLanguage(), Qt::Key_Tab);
        QVERIFY(button(form, "CmdOK")->hasFocus());
        QTest::keyClick(button(form, "CmdOK"), Qt::Key_Tab);
        QVERIFY(button(form, "CmdCancel")->hasFocus());
        // Escape on the Cancel button is ignored as well; only Return on the focused Cancel
        // closes, and it rejects.
        QTest::keyClick(button(form, "CmdCancel"), Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QTest::keyClick(button(form, "CmdCancel"), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void enterOnOkAccepts() {
        Session state;
        LanguageForm form(state);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.comLanguage()->setCurrentIndex(1);
        button(form, "CmdOK")->setFocus();
        // Return on the focused OK accepts, writing the chosen Chinese into the session and
        // reporting a change.
        QTest::keyClick(button(form, "CmdOK"), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QVERIFY(state.languageChinese);
        QVERIFY(form.changed());
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestLanguageForm)
#include "tst_language_form.moc"
