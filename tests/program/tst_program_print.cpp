#include "model/data_file.h"
#include "platform/dialogs.h"
#include "print/print_list_form.h"
#include "program_fixture.h"
#include "shell/file_commands.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>
#include <QWindow>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Press = ScriptedDialogs::Press;

namespace {

const QString FileNotWritten = QStringLiteral("The file could not be written; the report was not saved.");
const QString PrinterMissing = QStringLiteral(
    "You must install a printer before printing.\nTo install a printer, click \"Start\", point to "
    "\"Settings\", select \"Printers\", and then double-click \"Add Printer\".");

// The user in the print window: Space ticks the first box, which has the focus, then OK by its
// access key or the mouse. Runs once the window has come up and taken the keys.
void printFromTheWindow(PrintListForm& form, Press press) {
    QTimer::singleShot(0, &form, [&form, press] {
        const bool ready = QTest::qWaitFor([&form] {
            return QApplication::activeWindow() == &form && QApplication::focusWidget() == form.printItem(0);
        });
        if (!ready) {
            form.reject();
            return;
        }
        QTest::keyClick(form.printItem(0), Qt::Key_Space);
        if (press == Press::Key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        else
            QTest::mouseClick(form.okButton(), Qt::LeftButton, {}, form.okButton()->rect().center());
    });
}

// The real boxes and windows, no script: the user prints from the print window and answers the
// box that comes, by keys or the mouse, as each takes the keys.
class UserAtTheWindows : public QObject {
public:
    explicit UserAtTheWindows(Press press) : press_(press) {
        connect(&poll_, &QTimer::timeout, this, &UserAtTheWindows::look);
        poll_.start(5);
    }
    QStringList boxes; // the texts of the boxes answered

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal || seen_.contains(modal))
            return;
        seen_ << modal;
        if (auto* form = qobject_cast<PrintListForm*>(modal)) {
            printFromTheWindow(*form, press_);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (press_ == Press::Key && QApplication::focusWidget() == ok)
                QTest::keyClick(ok, Qt::Key_Return);
            else if (ok)
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        }
    }
    Press press_;
    QTimer poll_;
    QList<QPointer<QWidget>> seen_;
};

} // namespace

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

    // A failure box of a print, a save or an open, answered by key or by mouse: the keys go back
    // to the main window, on the widget that had them, and a key typed there reaches it. The print
    // comes from the print window itself, shown modal, through the program's boxes as scripted and
    // through the real ones; ten times over, as what gives the keys back may be late.
    void theKeysComeBackAfterAFailureBox_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<bool>("scripted");
        const QList<QPair<const char*, bool>> ways = {
            {"print, file not written", true},  {"print, no printer", true},
            {"save, file not written", true},   {"open, wrong file type", true},
            {"print, file not written", false}, {"print, no printer", false}};
        for (const auto& [failure, scripted] : ways)
            for (Press press : {Press::Key, Press::Mouse})
                QTest::addRow("%s, by %s, %s", failure, press == Press::Key ? "key" : "mouse",
                              scripted ? "scripted box" : "real box")
                    << QString(failure) << int(press) << scripted;
    }
    void theKeysComeBackAfterAFailureBox() {
        QFETCH(QString, failure);
        QFETCH(int, pressed);
        QFETCH(bool, scripted);
        const Press press = Press(pressed);
        Running p;
        QTemporaryDir dir;
        // A file that cannot be written: a folder has its name.
        const QString folder = dir.filePath("report.pdf");
        QVERIFY(QDir().mkpath(folder));
        QPrinter& printer = p.program->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(failure == "print, no printer" ? QString() : folder);
        const QString unwritable = dir.filePath("no folder/radio.dat");
        const QString saveError =
            WriteDataFileTo(unwritable, p.state.document.image).value_or(platform::FileError{}).text(false);
        QVERIFY(!saveError.isEmpty());
        const QString wrongType = dir.filePath("wrong.dat");
        QFile bad(wrongType);
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a data file") > 0);
        bad.close();

        p.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QTRY_VERIFY(QApplication::focusWidget());
        QPointer<QWidget> before = QApplication::focusWidget();
        QVERIFY(before->window() == &p.window());
        const QString boxText = failure == "print, file not written" ? FileNotWritten
                                : failure == "print, no printer"     ? PrinterMissing
                                : failure == "save, file not written"
                                    ? saveError
                                    : QStringLiteral("Incorrect File Type.");

        for (int run = 1; run <= 10; ++run) {
            const QString where = QString("run %1").arg(run);
            std::unique_ptr<UserAtTheWindows> user;
            if (scripted) {
                p.script.clear();
                if (failure.startsWith("print"))
                    p.script.expectDialog("frmPrintList", [press](QDialog& d) {
                        printFromTheWindow(static_cast<PrintListForm&>(d), press);
                        d.exec();
                    });
                else
                    p.script.expectFile(failure.startsWith("save") ? unwritable : wrongType);
                p.script.expectMessage(boxText, MsgButton::Ok, press);
            } else {
                platform::setDialogSeam(nullptr);
                user = std::make_unique<UserAtTheWindows>(press);
            }
            if (failure.startsWith("print"))
                p.press(QKeySequence("Ctrl+P"));
            else if (failure.startsWith("save"))
                p.trigger("MnuFileSaveAs");
            else
                p.trigger("MnuFileOpen");
            if (scripted) {
                QString why;
                QVERIFY2(p.script.done(&why), qPrintable(where + ": " + why));
            } else {
                platform::setDialogSeam(&p.script);
                QCOMPARE(user->boxes, QStringList{boxText});
            }
            QVERIFY2(QTest::qWaitFor([&] { return QApplication::activeWindow() == &p.window(); }),
                     qPrintable(where + ": no window is active"));
            QVERIFY2(QTest::qWaitFor([&] { return QApplication::focusWidget() == before; }),
                     qPrintable(where + ": the focus is on " +
                                (QApplication::focusWidget()
                                     ? QString(QApplication::focusWidget()->metaObject()->className())
                                     : QString("nothing"))));
            // A key typed goes where the system sends keys, and reaches that widget.
            QWindow* keysGoTo = QGuiApplication::focusWindow();
            QVERIFY2(keysGoTo, qPrintable(where));
            KeyCounter counter;
            before->installEventFilter(&counter);
            QTest::keyClick(keysGoTo, Qt::Key_Right);
            before->removeEventFilter(&counter);
            QVERIFY2(counter.presses == 1, qPrintable(where));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramPrint)
#include "tst_program_print.moc"
