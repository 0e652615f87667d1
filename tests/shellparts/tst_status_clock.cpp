/*
 * Tests the texts shown by the status bar's date and time panels and the clock that refreshes
 * them. StatusTimeText and StatusDateText are checked as plain functions of a QDateTime.
 * StatusClock gets the current time from a function installed with setNow, emits textsChanged with
 * the date and then the time on start and on each tick, and runs a one-second precise timer.
 * MainStatusBar owns a clock whose texts appear in panels 2 and 3, with the port in panel 1. Every
 * test except timerTicksOnItsOwn installs a fixed time before start, so the results do not depend
 * on when the tests run.
 */
#include "shell/status_bar.h"
#include "shell/status_clock.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace karvo;

class TestStatusClock : public QObject {
    Q_OBJECT
private slots:
    // The rows pin down a 12-hour clock with two-digit hours and AM or PM: hour 0 shows as 12 AM,
    // hour 12 as 12 PM, and hour 13 as 01 PM.
    void timeText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 0, 0) << "12:00:00 AM";
        QTest::newRow("five past midnight") << QTime(0, 5, 0) << "12:05:00 AM";
        QTest::newRow("morning") << QTime(9, 7, 3) << "09:07:03 AM";
        QTest::newRow("last second before noon") << QTime(11, 59, 59) << "11:59:59 AM";
        QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00 PM";
        QTest::newRow("half past twelve") << QTime(12, 30, 0) << "12:30:00 PM";
        QTest::newRow("13:05:09") << QTime(13, 5, 9) << "01:05:09 PM";
        QTest::newRow("last second of the day") << QTime(23, 59, 59) << "11:59:59 PM";
    }
    void timeText() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // The date is fixed, so only the time part is under test.
        QCOMPARE(StatusTimeText(QDateTime(QDate(2011, 3, 7), time)), text);
    }

    // The format is month, day and year, each padded to two digits. The rows show the year printed
    // as its distance from 2000 without being cut short, so 2011 gives 11 and 2105 gives 105.
    void dateText_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("7 March 2011") << QDate(2011, 3, 7) << "03/07/11";
        QTest::newRow("first day of 2000") << QDate(2000, 1, 1) << "01/01/00";
        QTest::newRow("two-digit month and day") << QDate(2026, 12, 14) << "12/14/26";
        QTest::newRow("beyond 2099") << QDate(2105, 10, 31) << "10/31/105";
    }
    void dateText() {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(StatusDateText(QDateTime(date, QTime(12, 0))), text);
    }

    // The clock starts two seconds before midnight, so the single tick below crosses into the next
    // day and both texts change.
    void clockWritesAtStartAndOnEveryTick() {
        QDateTime now(QDate(2011, 3, 7), QTime(23, 59, 58));
        StatusClock clock;
        // The lambda captures now by reference, so later assignments change what the clock reads.
        clock.setNow([&now] { return now; });
        QSignalSpy spy(&clock, &StatusClock::textsChanged);
        clock.start();
        // start emits once straight away, without waiting for the first timer interval.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("03/07/11"));
        QCOMPARE(spy.at(0).at(1).toString(), QString("11:59:58 PM"));
        QVERIFY(clock.timer().isActive());
        QCOMPARE(clock.timer().interval(), 1000);
        QCOMPARE(clock.timer().timerType(), Qt::PreciseTimer);

        // tick is called directly instead of waiting on the timer, so the second emission comes at
        // once and reads the updated now.
        now = now.addSecs(2);
        clock.tick();
        QCOMPARE(spy.at(1).at(0).toString(), QString("03/08/11"));
        QCOMPARE(spy.at(1).at(1).toString(), QString("12:00:00 AM"));
    }

    // No time function is installed, so the real clock and timer are used. The 2500 ms limit
    // leaves room for the emission at start plus one tick after 1000 ms.
    void timerTicksOnItsOwn() {
        StatusClock clock;
        QSignalSpy spy(&clock, &StatusClock::textsChanged);
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 2500);
    }

    // Panel 1 starts as "COM1" and setPortPanel(7) turns it into "COM7". Once the clock has
    // started, panels 2 and 3 hold its date and time texts.
    void statusBarPanels() {
        MainStatusBar bar;
        QCOMPARE(bar.objectName(), QString("StatusBar1"));
        QCOMPARE(bar.panelText(1), QString("COM1"));
        bar.setPortPanel(7);
        QCOMPARE(bar.panelText(1), QString("COM7"));
        bar.clock().setNow([] { return QDateTime(QDate(2011, 3, 7), QTime(12, 30, 0)); });
        bar.clock().start();
        QCOMPARE(bar.panelText(2), QString("03/07/11"));
        QCOMPARE(bar.panelText(3), QString("12:30:00 PM"));
        QCOMPARE(bar.panel(1)->objectName(), QString("Panel1"));
    }

    // Hiding the bar does not stop the clock from updating the time panel.
    void hiddenStatusBarStillKeepsTime() {
        MainStatusBar bar;
        bar.hide();
        QDateTime now(QDate(2011, 3, 7), QTime(8, 0, 0));
        bar.clock().setNow([&now] { return now; });
        bar.clock().start();
        now = now.addSecs(1);
        bar.clock().tick();
        QCOMPARE(bar.panelText(3), QString("08:00:01 AM"));
    }
};

// QTEST_MAIN creates a QApplication because the test uses widgets.
QTEST_MAIN(TestStatusClock)
#include "tst_status_clock.moc"
