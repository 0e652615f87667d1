#include "print/print_list_form.h"
#include "program_fixture.h"

#include <QCheckBox>

using namespace karvo;
using namespace karvo::test;

class TestProgramPrint : public QObject {
    Q_OBJECT
private slots:
    // Toolbar button 5, the hidden File > Print and Ctrl+P all open a fresh print dialog.
    void printDialogOpens_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("toolbar button 5") << "toolbar";
        QTest::newRow("Ctrl+P") << "keys";
        QTest::newRow("File > Print") << "menu";
    }
    void printDialogOpens() {
        QFETCH(QString, way);
        Running p;
        for (int opening = 0; opening < 2; ++opening) {
            p.script.expectDialog("frmPrintList", [&p](QDialog& d) {
                auto& form = static_cast<PrintListForm&>(d);
                QCOMPARE(form.windowTitle(), QString("Print Out List"));
                QVERIFY(!form.okButton()->isEnabled());
                QVERIFY(!form.printItem(7)->isChecked());
                QCOMPARE(d.parentWidget(), &p.window());
                form.printItem(7)->setChecked(true);
                d.reject();
            });
            if (way == "toolbar")
                p.clickToolbar(MainToolbar::PosPrint);
            else if (way == "keys")
                p.press(QKeySequence("Ctrl+P"));
            else
                p.trigger("MnuFilePrint");
            KARVO_VERIFY_DIALOGS(p.script);
        }
        QVERIFY(p.window().action("MnuFilePrint")->isVisible() == false);
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramPrint)
#include "tst_program_print.moc"
