#include "platform/pacing_timer.h"

#include <QSignalSpy>
#include <QtTest>

#include <vector>

using karvo::platform::PacingTimer;
using namespace std::chrono_literals;

class TestPacingTimer : public QObject {
    Q_OBJECT
private slots:
    void firesOnceNoEarlierThanItsInstant_data() {
        QTest::addColumn<int>("ms");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("5 ms") << 5;
        QTest::newRow("40 ms") << 40;
    }
    void firesOnceNoEarlierThanItsInstant() {
        QFETCH(int, ms);
        PacingTimer timer;
        PacingTimer::Clock::time_point firedAt;
        connect(&timer, &PacingTimer::timeout, this, [&] { firedAt = PacingTimer::Clock::now(); });
        QSignalSpy spy(&timer, &PacingTimer::timeout);
        const auto due = PacingTimer::Clock::now() + std::chrono::milliseconds(ms);
        timer.startAt(due);
        QVERIFY(timer.isActive());
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 2000);
        QVERIFY(firedAt >= due);
        QVERIFY(!timer.isActive());
        QTest::qWait(20);
        QCOMPARE(spy.size(), 1);
    }

    // A pacing that the work on a reply has used up already sends at the next pass, not at once.
    void passedInstantFiresOnTheNextPass() {
        PacingTimer timer;
        QSignalSpy spy(&timer, &PacingTimer::timeout);
        timer.startAt(PacingTimer::Clock::now() - 10ms);
        QCOMPARE(spy.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 1000);
    }

    void stoppedOrSetAgainFiresOnlyAtTheLastInstant() {
        PacingTimer timer;
        QSignalSpy spy(&timer, &PacingTimer::timeout);
        timer.start(5);
        timer.stop();
        QVERIFY(!timer.isActive());
        QTest::qWait(30);
        QCOMPARE(spy.size(), 0);

        // Already expired but not yet reported when it is set again: only the new instant counts.
        // Its one firing comes no earlier than that instant, however late the loop turns.
        std::vector<PacingTimer::Clock::time_point> firedAt;
        connect(&timer, &PacingTimer::timeout, this, [&] { firedAt.push_back(PacingTimer::Clock::now()); });
        timer.startAt(PacingTimer::Clock::now() - 1ms);
        const auto due = PacingTimer::Clock::now() + 30ms;
        timer.startAt(due);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 5000);
        QCOMPARE(firedAt.size(), std::size_t(1));
        QVERIFY(firedAt.front() >= due);
    }
};

QTEST_MAIN(TestPacingTimer)
#include "tst_pacing_timer.moc"
