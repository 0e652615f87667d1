/*
 * Tests the print-list dialog and the printer surface under it through Qt Test. Each case builds
 * an AppState with a chosen number of channel records and a language flag, then either builds a
 * PrintListForm directly or runs PrintListForm::Show. When Show is used, a ScriptedDialogs script
 * answers the form, Qt's print dialog and message boxes in the order they open. The checks cover
 * the captions, tab order, when OK is enabled, the printer-missing box, PDF output read back with
 * pdftotext, behaviour under a file-size limit, and QPrinterSurface's abort and twip measures.
 * initTestCase has to run first, because the full-disk cases depend on the file-size-limit
 * handling it installs.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/qprinter_surface.h"
#include "platform/whole_file.h"
#include "print/print_list_form.h"
#include "support/file_limits.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"
#include "support/sheet_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;
using karvo::platform::MsgButton;
using karvo::test::pdfText;
using karvo::test::ScriptedDialogs;

namespace {

// The printer-missing box's text in the program's language (the plain comma and quotes as ever).
QString printerMissing(bool chinese) {
    // The tests hand this text to expectMessage together with an Ok answer, so it has to match the
    // form's wording character for character, in both languages.
    return chinese
               ? QStringLiteral(
                     "打印之前必须已经安装打印机。\n"
                     "要安装打印机，请单击\"开始\"，指向\"设置\",选定\"打印机\"，然后再双击\"添加打印机\"。")
               : QStringLiteral("You must install a printer before printing.\n"
                                "To install a printer, click \"Start\", point to \"Settings\", select "
                                "\"Printers\", and then double-click \"Add Printer\".");
}

// The box's title is the same caption the form uses as its window title in loads_data.
QString printerMissingTitle(bool chinese) {
    return chinese ? QStringLiteral("打印列表") : QStringLiteral("Print Out List");
}

// How much two prints of one report may differ in size: their dates and times are other characters.
constexpr qint64 PrintSizeMargin = 2048;

// Finds a button by object name rather than by caption, so the same lookup works in both
// languages; the object names, such as cmdOK, are what tie the tests to the form.
QPushButton* button(QDialog& d, const char* name) {
    return d.findChild<QPushButton*>(name);
}

// The fills below run after InitAllFrameData, so they overwrite whatever it left in the sixteen
// channel records. Every record is first set to 0xFF, then the same 16-byte record is written into
// records 1 to count; count 0 leaves all sixteen at 0xFF.
AppState stateWithChannels(int count, bool chinese) {
    AppState s;
    s.document.image.setModelCode(0xF8);
    s.document.image.setBandCode(0x01);
    // Must come after the model and band codes are set and before the channel records are written,
    // so that it cannot undo those writes.
    InitAllFrameData(s.document, s.testMode);
    for (int n = 1; n <= 16; ++n)
        s.document.image.fill(addr::channelRecord(n), 16, 0xFF);
    for (int n = 1; n <= count; ++n) {
        const std::uint8_t record[16] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                                         0x9E, 0x02, 0xFF, 0xFF, 0x00, 0x30, 0xB0, 0xF8};
        s.document.image.write(addr::channelRecord(n), record);
    }
    // This flag picks the language of every caption, message and report text the form produces.
    s.session.languageChinese = chinese;
    return s;
}

// A printer with neither a system printer nor a file chosen.
void clearPrinter(QPrinter& printer) {
    // A PDF format with an empty file name gives neither a system printer nor a file: Show reports
    // a missing printer unless the print setup supplies a file name first.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
}

// The setup dialog's answer: print into this PDF file.
std::function<void(QDialog&)> choosePdf(const QString& path) {
    // The handler works on the print dialog's own printer, which is the printer shared with the
    // form, so the file it sets is where the report is later written.
    return [path](QDialog& d) {
        auto* setup = qobject_cast<QPrintDialog*>(&d);
        // QVERIFY inside the lambda returns only from the lambda; if the dialog is of another
        // type, the failure is recorded and the dialog is left unanswered.
        QVERIFY(setup);
        setup->printer()->setOutputFormat(QPrinter::PdfFormat);
        setup->printer()->setOutputFileName(path);
        // Accepting here stands for the user pressing Print; the setup dialog does not return to
        // the form until it is closed.
        d.done(QDialog::Accepted);
    };
}

} // namespace

class TestPrintListForm : public QObject {
    Q_OBJECT
private slots:
    // Several cases read PDFs back through pdftotext, so its presence is required once, before any
    // case runs.
    void initTestCase() {
        KARVO_REQUIRE_PDFTOTEXT();
        // The program's start-up step for file-size limits, which the full-disk cases meet.
        platform::KeepRunningAtFileSizeLimit();
    }

    // The expected captions are checked in a fixed order: window title, the eight section boxes
    // 0-7, then the five buttons. "&" marks each button's mnemonic letter.
    void loads_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << false
                                 << QStringList{"Print Out List",
                                                " Optional Features",
                                                " Key Assignment",
                                                " Scan Information",
                                                " DTMF",
                                                " FleetCall",
                                                " Test Frequency",
                                                " Embedded Message",
                                                " Channel Information",
                                                "P&rint setup",
                                                "C&lear All",
                                                "Select &All",
                                                "&OK",
                                                "&Cancel"};
        QTest::newRow("Chinese") << true
                                 << QStringList{"打印列表",  " 可选功能",       " 键设定",
                                                " 扫描信息", " DTMF(双音多频)", " FleetCall(队列呼叫)",
                                                " 测试频率", " 嵌入信息",       " 信道信息",
                                                "打印设置",  "全部清除",        "全部选定",
                                                "确定(&O)",  "取消(&C)"};
    }
    // The form is only constructed, never executed, so these checks see its state right after
    // construction.
    void loads() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, captions);
        AppState state = stateWithChannels(0, chinese);
        QPrinter printer;
        PrintListForm form(state.document, state.session, printer);
        QStringList got{form.windowTitle()};
        // printItem takes indices 0 to 7, one per section box, in the order of loads_data.
        for (int k = 0; k < 8; ++k)
            got << form.printItem(k)->text();
        for (const char* name : {"cmdPrintSetup", "cmdClearAll", "cmdSelectAll", "cmdOK", "cmdCancel"})
            got << button(form, name)->text();
        QCOMPARE(got, captions);
        for (int k = 0; k < 8; ++k) {
            QVERIFY(!form.printItem(k)->isChecked());
            // No caption is cut.
            QVERIFY(form.printItem(k)->sizeHint().width() <= form.printItem(k)->width());
        }
        // OK starts disabled because no box is ticked yet.
        QVERIFY(!form.okButton()->isEnabled());
        QVERIFY(button(form, "CmdHelp")->isHidden());
        // The form's size is compared exactly, so any change to its layout has to keep 299 x 303.
        QCOMPARE(form.size(), QSize(299, 303));
        // The form and box 4 are both checked for help context 2500; only this one box is sampled.
        QCOMPARE(form.property("helpContext").toInt(), 2500);
        QCOMPARE(form.printItem(4)->property("helpContext").toInt(), 2500);
    }

    // The focus opens on box 0 and Tab runs in the order of the control table: boxes 0-7, Print
    // setup, Clear All, Select All, OK, Cancel. A disabled OK is passed over.
    void tabOrderFollowsTheControlTable() {
        // The expected Tab order of object names, by which the visited focus widgets are compared.
        const QStringList table{"chkPrintItem0", "chkPrintItem1", "chkPrintItem2", "chkPrintItem3",
                                "chkPrintItem4", "chkPrintItem5", "chkPrintItem6", "chkPrintItem7",
                                "cmdPrintSetup", "cmdClearAll",   "cmdSelectAll",  "cmdOK",
                                "cmdCancel"};
        AppState state = stateWithChannels(0, false);
        QPrinter printer;
        QStringList opening, ticked;
        // Records the focused widget's name and presses Tab, count times over, then records where
        // the focus lands. The result therefore has count + 1 names; with 12 presses and OK
        // disabled, the 12 other controls are visited and the list ends back on chkPrintItem0.
        auto tabRound = [](QStringList& visited, int count) {
            for (int i = 0; i < count; ++i) {
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus);
                visited << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            visited << QApplication::focusWidget()->objectName();
        };
        ScriptedDialogs script;
        script.expectDialog("frmPrintList", [&](QDialog& d) {
            // What exec() does before it waits: the dialog shows and becomes the active window.
            d.show();
            d.activateWindow();
            // Until the window is active, focusWidget is null and key clicks have no target, so
            // the round waits for activation first.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            tabRound(opening, 12);
            // Space on box 0 ticks it, so OK joins the round.
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("chkPrintItem0"));
            // Space toggles the box that has the focus; one ticked box is enough to enable OK.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(static_cast<PrintListForm&>(d).okButton()->isEnabled());
            // With OK now enabled it takes part in the round, so 13 presses pass all thirteen
            // controls and wrap back to box 0.
            tabRound(ticked, 13);
            // Rejecting ends Show without printing, which keeps the printer untouched.
            d.reject();
        });
        // The parent is null; the script answers the modal form from inside Show.
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        KARVO_VERIFY_DIALOGS(script);
        QStringList withoutOk = table;
        withoutOk.removeAll("cmdOK");
        // Expected: the table without cmdOK, followed by the wrap back to box 0.
        QCOMPARE(opening, withoutOk + QStringList{"chkPrintItem0"});
        QCOMPARE(ticked, table + QStringList{"chkPrintItem0"});
    }

    // OK is enabled exactly while at least one box is ticked.
    void okRule_data() {
        // Each step is "all", "clear" or "tick N"; for "tick N" the box index is the text from
        // character 5 on, so "tick 3" gives 3.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("tick one") << QStringList{"tick 3"} << true;
        QTest::newRow("tick and untick") << QStringList{"tick 3", "tick 3"} << false;
        QTest::newRow("two, untick one") << QStringList{"tick 0", "tick 7", "tick 0"} << true;
        QTest::newRow("select all") << QStringList{"all"} << true;
        QTest::newRow("select all, clear all") << QStringList{"all", "clear"} << false;
        QTest::newRow("clear all, select all") << QStringList{"clear", "all"} << true;
        QTest::newRow("select all, untick all eight")
            << QStringList{"all",    "tick 0", "tick 1", "tick 2", "tick 3",
                           "tick 4", "tick 5", "tick 6", "tick 7"}
            << false;
        QTest::newRow("one ticked, select all, clear all") << QStringList{"tick 5", "all", "clear"} << false;
    }
    // Each data row starts from a new form with no box ticked.
    void okRule() {
        QFETCH(QStringList, steps);
        QFETCH(bool, okEnabled);
        AppState state = stateWithChannels(0, false);
        QPrinter printer;
        PrintListForm form(state.document, state.session, printer);
        form.show();
        // The form must be shown and exposed before mouse clicks, because QTest delivers them to a
        // visible widget.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const QString& step : steps) {
            if (step == "all")
                QTest::mouseClick(button(form, "cmdSelectAll"), Qt::LeftButton);
            else if (step == "clear")
                QTest::mouseClick(button(form, "cmdClearAll"), Qt::LeftButton);
            else
                QTest::mouseClick(form.printItem(step.mid(5).toInt()), Qt::LeftButton, {}, QPoint(6, 8));
        }
        QCOMPARE(form.okButton()->isEnabled(), okEnabled);
        // QStringList::endsWith matches the whole last step, so this is true only when "all" came
        // last. For "clear, all", all eight boxes must then be ticked.
        if (steps.endsWith("all"))
            for (int k = 0; k < 8; ++k)
                QVERIFY(form.printItem(k)->isChecked());
    }

    // Esc closes without printing; the next opening starts unticked again.
    void escapeClosesWithoutPrinting() {
        // The printer points at a real file, so a print that ran by mistake would leave the file
        // behind; its absence afterwards shows that nothing printed.
        AppState state = stateWithChannels(4, false);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ScriptedDialogs script;
        script.expectDialog("frmPrintList", [](QDialog& d) {
            // click() toggles the box and emits its signals as a user click would, so OK becomes
            // enabled before Esc is pressed.
            static_cast<PrintListForm&>(d).printItem(2)->click();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // The second dialog comes from the second Show. Finding it unticked shows that ticks do
        // not carry over from one opening to the next.
        script.expectDialog("frmPrintList", [](QDialog& d) {
            auto& form = static_cast<PrintListForm&>(d);
            for (int k = 0; k < 8; ++k)
                QVERIFY(!form.printItem(k)->isChecked());
            QVERIFY(!form.okButton()->isEnabled());
            d.reject();
        });
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        KARVO_VERIFY_DIALOGS(script);
        QVERIFY(!QFile::exists(pdf));
    }

    // Print setup is Qt's print dialog on the shared printer; Cancel changes nothing.
    void printSetupCancelled() {
        // The printer is given a file name up front, so any change made by the setup dialog would
        // show in outputFileName afterwards.
        AppState state = stateWithChannels(0, false);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/tmp/kept.pdf");
        PrintListForm form(state.document, state.session, printer);
        form.printItem(1)->setChecked(true);
        ScriptedDialogs script;
        // Without a handler the script rejects the dialog, as Cancel would.
        script.expectDialog("dlgPrint"); // rejected
        button(form, "cmdPrintSetup")->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(printer.outputFileName(), QString("/tmp/kept.pdf"));
        QVERIFY(form.printItem(1)->isChecked());
        QVERIFY(form.okButton()->isEnabled());
        // result() is still 0 (rejected, its initial value), so cancelling the setup neither
        // accepted nor closed the form.
        QCOMPARE(form.result(), 0);
    }

    // No printer and no PDF chosen: the printer-missing box in the program's language, no
    // document, closed.
    void noPrinterShowsThePrinterMissingBox_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    // Four channels and all boxes ticked make sure that the only thing stopping the print is the
    // missing printer.
    void noPrinterShowsThePrinterMissingBox() {
        QFETCH(bool, chinese);
        AppState state = stateWithChannels(4, chinese);
        QPrinter printer;
        clearPrinter(printer);
        ScriptedDialogs script;
        script.expectDialog("frmPrintList", [](QDialog& d) {
            button(d, "cmdSelectAll")->click();
            button(d, "cmdOK")->click();
        });
        script.expectMessage(printerMissing(chinese), MsgButton::Ok);
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        KARVO_VERIFY_DIALOGS(script);
        // The title, icon and buttons are read from the last message the script recorded, which is
        // the printer-missing box.
        QCOMPARE(script.messages().back().title, printerMissingTitle(chinese));
        QCOMPARE(script.messages().back().icon, platform::MsgIcon::Exclamation);
        QCOMPARE(script.messages().back().buttons, QList<MsgButton>{MsgButton::Ok});
    }

    // A file that cannot be created: no printer could be started either.
    void unwritablePdfShowsThePrinterMissingBox_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    // OK is clicked on a form that was built but never executed, so the message box comes straight
    // from the click.
    void unwritablePdfShowsThePrinterMissingBox() {
        QFETCH(bool, chinese);
        AppState state = stateWithChannels(0, chinese);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be created and the printer cannot start.
        printer.setOutputFileName("/nonexistent-folder/report.pdf");
        PrintListForm form(state.document, state.session, printer);
        form.printItem(0)->setChecked(true);
        ScriptedDialogs script;
        script.expectMessage(printerMissing(chinese), MsgButton::Ok);
        form.okButton()->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().back().title, printerMissingTitle(chinese));
        // The form is accepted even though nothing was printed: OK accepts the form whether or not
        // the printer starts.
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // The whole report through the real QPrinter into a PDF, read back with pdftotext.
    void wholeReportIntoPdf_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << false
                                 << QStringList{"Zarq KARVO Radio Programming Information",
                                                "Model Type",
                                                "KARVO(VHF)",
                                                "136-174MHz",
                                                "Optional Features",
                                                "Time Out Timer(TOT)[s]",
                                                "Squelch Off Momentary",
                                                "Scan Information",
                                                "Selected + Talk Back",
                                                "Autodial Memory",
                                                "FleetCall Baud Rate [bps]",
                                                "Channel 16",
                                                "155.05000",
                                                "Embedded Message",
                                                "Channel Information",
                                                "Channel1",
                                                "Channel16",
                                                "146.52000"};
        QTest::newRow("Chinese") << true
                                 << QStringList{"沃朗 KARVO 对讲机编程信息",
                                                "机型类型",
                                                "文件名",
                                                "可选功能",
                                                "超时定时器(TOT)[秒]",
                                                "瞬时取消静噪",
                                                "扫描信息",
                                                "自动拨号存储器",
                                                "队列表",
                                                "测试频率",
                                                "信道信息",
                                                "信道1",
                                                "信道16",
                                                "接收频率[MHz]"};
    }
    // The printer starts cleared, so the report can only reach a file through the setup dialog
    // that the form's handler opens before OK.
    void wholeReportIntoPdf() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, expected);
        AppState state = stateWithChannels(16, chinese);
        state.document.image.write(addr::EmbeddedMessage,
                                   std::array<std::uint8_t, 5>{'H', 'e', 'l', 'l', 'o'});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        clearPrinter(printer);
        ScriptedDialogs script;
        script.expectDialog("frmPrintList", [pdf](QDialog& d) {
            button(d, "cmdPrintSetup")->click();
            button(d, "cmdSelectAll")->click();
            button(d, "cmdOK")->click();
        });
        // The setup dialog opens inside the form's handler, which is why it is expected second.
        script.expectDialog("dlgPrint", choosePdf(pdf));
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        KARVO_VERIFY_DIALOGS(script);
        QVERIFY(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        for (const QString& line : expected)
            QVERIFY2(text.contains(line), qPrintable("missing in the PDF: " + line));
        QVERIFY(text.contains("Hello"));
        // Eleven pages: seven one-page sections and four pages of channels, nothing after. The
        // footers' narrow blanks do not survive the extraction.
        QCOMPARE(text.count(QChar('\f')), 11);
        const QStringList pages = text.split(QChar('\f'));
        // Page p's footer reads "- p -"; with blanks removed it becomes "-p-", for example "-11-"
        // on the last page. Splitting on the 11 form feeds gives 12 parts, and only the first 11
        // are pages.
        for (int p = 1; p <= 11; ++p)
            QVERIFY2(QString(pages[p - 1]).remove(' ').contains(QString("-%1-").arg(p)),
                     qPrintable(QString::number(p)));
    }

    // A6 chosen in the print setup: the type is made smaller, and on every page of the Chinese
    // report the glyphs of each line end above the next line's, with white between them.
    void shortSheetKeepsLinesApart() {
        KARVO_REQUIRE_PDFTOTEXT();
        AppState state = stateWithChannels(16, true);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        clearPrinter(printer);
        ScriptedDialogs script;
        script.expectDialog("frmPrintList", [](QDialog& d) {
            button(d, "cmdPrintSetup")->click();
            button(d, "cmdSelectAll")->click();
            button(d, "cmdOK")->click();
        });
        script.expectDialog("dlgPrint", [pdf](QDialog& d) {
            // The paper is set before choosePdf accepts the dialog, so both changes reach the
            // shared printer.
            qobject_cast<QPrintDialog*>(&d)->printer()->setPageSize(QPageSize(QPageSize::A6));
            choosePdf(pdf)(d);
        });
        PrintListForm::Show(state.document, state.session, printer, nullptr);
        KARVO_VERIFY_DIALOGS(script);
        const auto pages = test::pdfWords(pdf);
        QCOMPARE(pages.size(), 11);
        for (int p = 0; p < 11; ++p) {
            // PdfLineOf reads the printer after printing, when its paper is A6. The last argument
            // asks that every line be checked, not only the title against the date.
            const QStringList faults = test::PdfGlyphFaults(pages[p], test::PdfLineOf(printer), true);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QString("page %1: ").arg(p + 1) + faults.mid(0, 5).join("\n")));
        }
    }

    // Into a folder whose disk fills up after N bytes: the PDF is either complete (and readable) or
    // absent with the failure box; never a truncated file, nor a copy left beside it. N is a share
    // of the document printed just before with room to spare, give or take a margin.
    void fullDiskLeavesACompletePdfOrNone_data() {
        // Each row's limit is round(whole × share) + offset bytes, where whole is the size of a
        // print made without a limit; complete says whether report.pdf must survive. For example,
        // with whole = 30000, "half" allows 15000 bytes and expects no file and the failure box.
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<double>("share");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("complete");
        QTest::newRow("no room") << false << 0.0 << qint64(0) << false;
        QTest::newRow("1 byte") << true << 0.0 << qint64(1) << false;
        QTest::newRow("an eighth") << false << 0.125 << qint64(0) << false;
        QTest::newRow("a third") << true << 1.0 / 3 << qint64(0) << false;
        QTest::newRow("half") << false << 0.5 << qint64(0) << false;
        QTest::newRow("three quarters") << true << 0.75 << qint64(0) << false;
        QTest::newRow("a little short of the document") << false << 1.0 << -PrintSizeMargin << false;
        QTest::newRow("a little short of the document, Chinese") << true << 1.0 << -PrintSizeMargin << false;
        QTest::newRow("the document and a little") << false << 1.0 << PrintSizeMargin << true;
        QTest::newRow("the document and a little, Chinese") << true << 1.0 << PrintSizeMargin << true;
    }
    void fullDiskLeavesACompletePdfOrNone() {
        QFETCH(bool, chinese);
        QFETCH(double, share);
        QFETCH(qint64, offset);
        QFETCH(bool, complete);
        AppState state = stateWithChannels(16, chinese);
        // The message's bytes print one character each: E9 is "\u00e9", C3 A9 stay two.
        state.document.image.write(addr::EmbeddedMessage,
                                   std::array<std::uint8_t, 7>{0x48, 0xE9, 0x20, 0xC3, 0xA9, 0x21, 0xFF});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        // Given a limit, the FileSizeLimit object exists only inside the inner block around Show,
        // so reading the file back afterwards is not limited.
        auto print = [&](std::optional<qint64> limit) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            ScriptedDialogs script;
            script.expectDialog("frmPrintList", [](QDialog& d) {
                button(d, "cmdSelectAll")->click();
                button(d, "cmdOK")->click();
            });
            // The failure box is expected only in limited runs that are not meant to complete; the
            // first, unlimited print expects none.
            const bool fails = limit && !complete;
            if (fails)
                script.expectMessage(
                    chinese ? QStringLiteral("无法写入文件，报告未保存。")
                            : QStringLiteral("The file could not be written; the report was not saved."),
                    MsgButton::Ok);
            {
                std::optional<test::FileSizeLimit> disk;
                if (limit)
                    disk.emplace(static_cast<rlim_t>(*limit));
                PrintListForm::Show(state.document, state.session, printer, nullptr);
            }
            KARVO_VERIFY_DIALOGS(script);
            if (fails)
                QCOMPARE(script.messages().back().title,
                         chinese ? QString("打印列表") : QString("Print Out List"));
        };
        // The whole document, printed once with room to spare.
        print(std::nullopt);
        // If the unlimited print failed, there is no size to derive the limit from, so the case
        // stops here.
        if (QTest::currentTestFailed())
            return;
        const qint64 whole = QFileInfo(pdf).size();
        // whole has to exceed 6144 bytes so that a limit of whole minus 2048 stays well above zero
        // and apart from the share rows; with whole = 30000 the margin rows allow 27952 and 32048
        // bytes.
        QVERIFY(whole > 3 * PrintSizeMargin);
        // Removing the first PDF lets the limited run start from an empty folder, so the listing
        // below sees only what that run left.
        QVERIFY(QFile::remove(pdf));

        print(qRound64(whole * share) + offset);
        if (QTest::currentTestFailed())
            return;
        // Hidden entries are listed too, so a partial or temporary copy left beside report.pdf
        // fails the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 complete ? QStringList{"report.pdf"} : QStringList{});
        if (!complete)
            return;
        // The two prints may differ only by their date and time characters, which is what the
        // margin allows for.
        QVERIFY2(qAbs(QFileInfo(pdf).size() - whole) < PrintSizeMargin,
                 qPrintable(QString::number(QFileInfo(pdf).size())));
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(QChar('\f')), 11);
        QVERIFY(text.contains(QString::fromUtf8("H\u00e9 \u00c3\u00a9!")));
        // The footer "-11-" on the last part shows that the final page was written whole.
        QVERIFY(QString(text.split(QChar('\f')).at(10)).remove(' ').contains("-11-"));
    }

    // An aborted document leaves no file behind.
    void abortLeavesNoFile() {
        // Exercises QPrinterSurface directly, without the form.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("half.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A surface can also be started on its own: begin, print a text, start a second page, then
        // abort.
        platform::QPrinterSurface surface(printer, false);
        QVERIFY(surface.begin());
        surface.printAt(1000, 1000, "first page");
        surface.newPage();
        // The second page is counted, which shows that real output was already under way when
        // abort was called.
        QCOMPARE(surface.pageNumber(), 2);
        surface.abort();
        // Aborting after output has been written must remove the partly written file.
        QVERIFY(!QFile::exists(pdf));
    }

    // The surface measures in twips: the printable area and a text's width do not depend on the
    // printer's resolution.
    void surfaceMeasuresInTwips() {
        QTemporaryDir dir;
        std::array<double, 2> widths{};
        std::array<std::int64_t, 2> pageWidths{};
        int i = 0;
        // The two modes give the printer different resolutions, so any difference in the measures
        // would show that they depend on resolution.
        for (QPrinter::PrinterMode mode : {QPrinter::ScreenResolution, QPrinter::HighResolution}) {
            QPrinter printer(mode);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QString("m%1.pdf").arg(i)));
            printer.setPageSize(QPageSize(QPageSize::A4));
            platform::QPrinterSurface surface(printer, false);
            QVERIFY(surface.begin());
            surface.setFont(10, false);
            widths[std::size_t(i)] = surface.textWidth("Channel Information");
            pageWidths[std::size_t(i)] = surface.printableWidth();
            surface.end();
            ++i;
        }
        // The allowance of 20 twips is one point.
        QVERIFY(qAbs(pageWidths[0] - pageWidths[1]) <= 20);
        // A4 is about 595 points, or 11906 twips, wide; margins bring the printable width into
        // 10000-12000.
        QVERIFY(pageWidths[1] > 10000 && pageWidths[1] < 12000); // A4 less margins
        // The widths must agree within 10 %, since glyph metrics can round differently at the two
        // resolutions.
        QVERIFY(qAbs(widths[0] - widths[1]) < 0.1 * widths[1]);
        QVERIFY(widths[1] > 1000 && widths[1] < 3000); // 19 characters at 10 points
    }
};

// QTEST_MAIN creates the QApplication that the widgets need, then runs the private slots in order,
// initTestCase first.
QTEST_MAIN(TestPrintListForm)
#include "tst_print_list_form.moc"
