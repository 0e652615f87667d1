#include "console_bench.h"
#include "link/link_guard.h"
#include "model/image_defaults.h"
#include "shell/main_toolbar.h"
#include "support/tuning_table_check.h"
#include "tuning/tuning_screen.h"

#include <QComboBox>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::tuning;
using platform::MsgButton;

namespace {

void act(TestForm& f, const QString& action) {
    const QStringList parts = action.split(' ');
    const QString what = parts[0];
    const QString arg = parts.value(1);
    if (what == "channel") {
        const int index = f.ComChannel->findText(arg);
        f.ComChannel->setCurrentIndex(index);
        emit f.ComChannel->activated(index);
    } else if (what == "signal") {
        const int index = arg.toInt() - 1;
        f.ComSignal->setCurrentIndex(index);
        emit f.ComSignal->activated(index);
    } else if (what == "ptt") {
        f.CmdPTT->click();
    } else if (what == "tune") {
        f.LvwTuneSel->setCurrentRow(arg.toInt() - 1);
        f.CmdTune->click();
    }
}

} // namespace

// The console and its screens on the program's own port, through the link's exchange machine.
class TestConsolePort : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    // Every console action's bytes are checked on the console's logic; here one case shows the
    // window's two lists driving a chain of paced messages through the link to the radio, which
    // ends on the signalling chosen.
    void theListsReachTheRadioThroughTheLink() {
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        act(*f, "channel 2");
        b.heard({});
        b.radio.clearLog();
        act(*f, "signal 3");
        const QString bytes = "10 02 06 11 03";
        b.heard(bytes);
        QCOMPARE(b.received(), bytes);
        QCOMPARE(b.radio.signalling(), 3);
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // The main window stays disabled through the console and its exit; the link is the console's
    // while it is open and free once it has gone.
    void theConsoleHoldsTheLinkAndTheMainWindowWaitsForTheExit() {
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QVERIFY(!b.p.window().isEnabled());
        QVERIFY(f->isEnabled());
        QVERIFY(LinkGuard::busy());
        QVERIFY(!b.p.program->radioInfo().StartMainExchange(RadioInfoCommand::Mode::RadioInformation));
        QPointer<TestForm> console(f);
        f->close();
        // While the exit runs, the console is inert and the main window still disabled.
        QVERIFY(f->inert());
        QVERIFY(!b.p.window().isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 3000);
        QVERIFY(b.p.window().isEnabled());
        QVERIFY(!LinkGuard::busy());
        QTRY_COMPARE(b.received(), QString("11 01 45"));
    }

    // A silent radio: the error box, Retry sends the command again, Cancel closes the console
    // and gives the main window back, warning that the radio may have keyed.
    void aSilentRadioAsksRetryOrCancel() {
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        b.radio.script(SimRadio::Msg::Ptt, 1, SimRadio::Reply::silence());
        b.p.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.p.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        // A transmit-on went out and nothing came back: the radio may have keyed.
        b.p.script.expectMessage(TransmittingWarning, MsgButton::Ok);
        b.radio.script(SimRadio::Msg::Ptt, 2, SimRadio::Reply::silence());
        act(*f, "ptt");
        QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 5000);
        QCOMPARE(b.received(), QString("08 0D 08 0D"));
        QVERIFY(b.p.window().isEnabled());
        QVERIFY(!LinkGuard::busy());
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    void aLostPortClosesTheConsole_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("told"); // %1 is the device
        QTest::newRow("English") << false << "The device %1 has been removed.";
        QTest::newRow("Chinese") << true << QString::fromUtf8("设备 %1 已被移除。");
    }
    // A radio that has gone: the port says what happened in the program's language, and the
    // console closes.
    void aLostPortClosesTheConsole() {
        QFETCH(bool, chinese);
        QFETCH(QString, told);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        b.p.state.session.languageChinese = chinese;
        b.seam.expectPortFailure();
        const QString device = b.radio.devicePath();
        b.radio.vanish();
        act(*f, "ptt");
        QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 5000);
        QCOMPARE(b.seam.portFailures(), QStringList{told.arg(device)});
        QVERIFY(b.p.window().isEnabled());
        QVERIFY(!LinkGuard::busy());
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // The console and each kind of tuning screen stay above the main window, which they disable:
    // each is a window of its own that has the main window's window (a screen the console's) as
    // its owner, so a click on the main window cannot bury it, and each takes input while the main
    // window takes none. What the window manager makes of it, program.tst_program_stacking shows.
    void theConsoleAndItsScreensStayAboveTheMainWindow_data() {
        QTest::addColumn<int>("item"); // the tuning item whose screen opens; 0 for none
        QTest::newRow("console") << 0;
        QTest::newRow("six-point screen") << 1;
        QTest::newRow("four-point screen") << 3;
        QTest::newRow("single-value screen") << 7;
        QTest::newRow("level capture screen") << 12;
    }
    void theConsoleAndItsScreensStayAboveTheMainWindow() {
        QFETCH(int, item);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TuningScreen> screen;
        if (item) {
            act(*f, QStringLiteral("tune %1").arg(item));
            QTRY_VERIFY_WITH_TIMEOUT(f->screen() != nullptr, 3000);
            screen = f->screen();
            QTRY_VERIFY(screen->isVisible());
        }
        MDIForm1& main = b.p.window();
        QVERIFY(main.windowHandle());
        const auto above = [&](const char* when) {
            QVERIFY2(!main.isEnabled(), when);
            QVERIFY2(f->isVisible(), when);
            QVERIFY2(f->windowHandle() && f->windowHandle()->transientParent() == main.windowHandle(), when);
            // A dialog-type window, which a window manager on X11 hears is transient; not modal.
            QVERIFY2(f->windowType() == Qt::Dialog && !f->isModal() && !f->parentWidget(), when);
            // The console waits while a screen works.
            QVERIFY2(f->isEnabled() == !screen, when);
            if (screen) {
                QVERIFY2(screen->isVisible() && screen->isEnabled(), when);
                // Above the console it disables, and with it above the main window.
                QVERIFY2(screen->windowHandle() &&
                             screen->windowHandle()->transientParent() == f->windowHandle(),
                         when);
                QVERIFY2(screen->windowType() == Qt::Dialog && !screen->isModal() && !screen->parentWidget(),
                         when);
            }
        };
        above("opened");
        QWidget* table = b.p.channels().grid()->viewport();
        QTest::mouseClick(table, Qt::LeftButton, {}, table->rect().center());
        QTest::mouseClick(main.mdiArea()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::qWait(20);
        above("after a click on the main window");

        if (screen) {
            screen->close();
            QTRY_VERIFY_WITH_TIMEOUT(screen.isNull() || !screen->isVisible(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(f->isEnabled(), 3000);
        }
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // Every screen action's bytes are checked on the screen logic; here one case shows a screen
    // opened from the console on the program's port, its PTT button keying the radio and its close
    // box releasing the transmitter before the restore, with the console still holding the link.
    void aScreenOpenedFromTheConsoleRestoresThroughTheLink() {
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        act(*f, "tune 1");
        QTRY_VERIFY_WITH_TIMEOUT(f->screen() != nullptr, 3000);
        const QString opening = "05 06 12 0D 12 0D 07 06";
        b.heard(opening);
        QCOMPARE(b.received(), opening);
        QPointer<TuningScreen> screen(f->screen());
        b.radio.clearLog();
        QPushButton* button = screen->findChild<QPushButton*>("CmdPTT");
        QVERIFY(button);
        button->click();
        b.heard("08 0D");
        QVERIFY(b.radio.transmitting());
        QCOMPARE(b.received(), QString("08 0D"));
        b.radio.clearLog();
        screen->close();
        QTRY_VERIFY_WITH_TIMEOUT(screen.isNull() || !screen->isVisible(), 5000);
        const QString ending = "08 0E 12 0D 12 20 4A 30 0D 30 20 4B 33 0D 33 20 4C 31 0D 31 20 4D 34 0D 34 "
                               "20 4E 32 0D 32 20 4F 32 0E";
        b.heard(ending);
        QCOMPARE(b.received(), ending);
        QVERIFY(!b.radio.transmitting());
        QVERIFY(f->isEnabled());
        QVERIFY(LinkGuard::busy());
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // The console's Print button on the small paper chosen in the print setup, printing what the
    // radio reported: the headings whole and apart, and each value in its own heading's column.
    void thePrintoutKeepsEachValueUnderItsHeading_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void thePrintoutKeepsEachValueUnderItsHeading() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(bool, chinese);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("tuning.pdf");
        ConsoleBench b;
        if (chinese) {
            b.p.script.expectDialog("LanguageForm", chooseLanguage(true));
            b.p.trigger("MnuSetupLanguageFileSetup");
        }
        // The print setup: A6, into a PDF file; then the print dialog is left.
        double sheetRight = 0;
        b.p.script.expectDialog("frmPrintList", [](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("cmdPrintSetup"), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        b.p.script.expectDialog("dlgPrint", [&](QDialog& d) {
            QPrinter* printer = qobject_cast<QPrintDialog*>(&d)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::A6));
            sheetRight = printer->pageLayout().paintRect(QPageLayout::Point).right();
            d.done(QDialog::Accepted);
        });
        b.p.clickToolbar(MainToolbar::PosPrint);
        KARVO_VERIFY_DIALOGS(b.p.script);
        TestForm* f = b.enter();
        QVERIFY(f);
        b.p.script.expectMessage(chinese ? QString("打印输出所有调谐数据。")
                                         : QString("All tuning data print out."),
                                 MsgButton::Ok);
        QTest::mouseClick(f->CmdPrint, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 5000);
        b.heard("08 0E");
        QCOMPARE(b.received(), QString("08 0E"));
        const auto pages = pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        const QStringList faults = TuningTableFaults(pages[0], chinese, sheetRight);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
        // RF High Power: its test point, then Low to High from the dump the radio sent.
        const QList<PdfWord> item = TuningTableLines(pages[0], chinese).at(2);
        QStringList values;
        for (qsizetype i = item.size() - 7; i < item.size(); ++i)
            values << item[i].text;
        const RadioImage& image = b.p.state.document.image;
        QStringList expected{QString::number(b.p.state.testMode.testPointValues[0])};
        for (int a = 0x185; a >= 0x181; --a)
            expected << QString::number(image.at(a));
        QCOMPARE(values, expected << "---");
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }
};

QTEST_MAIN(TestConsolePort)
#include "tst_console_port.moc"
