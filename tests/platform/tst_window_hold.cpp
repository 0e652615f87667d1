// A window is held while a box of its own stands: its end, asked for meanwhile, waits until the
// last box (or wait of its own) has returned, and the code that opened the box finds the window
// still there. Boxes are the real ones, answered from a script.
#include "platform/dialogs.h"

#include "support/scripted_dialogs.h"

#include <QPointer>
#include <QtTest>

#include <optional>

using namespace karvo;
using platform::MsgButton;

namespace {

platform::MsgSpec box(const QString& text) {
    platform::MsgSpec spec;
    spec.text = text;
    spec.title = "KARVO";
    spec.buttons = {MsgButton::Ok};
    return spec;
}

} // namespace

class TestWindowHold : public QObject {
    Q_OBJECT
private slots:
    // The window's close is asked for from an event that arrives while a box stands ("outer"), or
    // while a second box stands over the first ("inner"), or while a wait of the window's own holds
    // it; the window closes only once the last of them has returned, and is deleted only after the
    // code that opened the first box has gone on.
    void theEndWaitsForTheLastBox_data() {
        QTest::addColumn<QString>("askedIn");
        QTest::addColumn<bool>("ownWait");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no box") << "" << false << QStringList{"closed"};
        QTest::newRow("under a box") << "outer" << false
                                     << QStringList{"still up", "closed", "outer returned"};
        QTest::newRow("under a box over a box")
            << "inner" << false
            << QStringList{"still up", "inner returned, still up", "closed", "outer returned"};
        QTest::newRow("under a box inside a wait of its own")
            << "outer" << true << QStringList{"still up", "outer returned", "wait over", "closed"};
    }
    void theEndWaitsForTheLastBox() {
        QFETCH(QString, askedIn);
        QFETCH(bool, ownWait);
        QFETCH(QStringList, expected);
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPointer<QWidget> alive(window);
        test::ScriptedDialogs dialogs;
        QStringList seen;
        const auto endNow = [&] {
            platform::WhenWindowFree(window, [&] {
                seen << "closed";
                window->close();
            });
            // An event loop runs on, as under a real box.
            QTest::qWait(30);
            seen << (alive && window->isVisible() ? "still up" : "gone under the box");
        };
        if (!askedIn.isEmpty())
            dialogs.expectMessage("outer", MsgButton::Ok);
        if (askedIn == "inner")
            dialogs.expectMessage("inner", MsgButton::Ok);
        dialogs.whileOpen("outer", [&] {
            if (askedIn == "inner") {
                platform::ask(box("inner"), window);
                seen << (alive && window->isVisible() ? "inner returned, still up" : "gone under the box");
            } else if (askedIn == "outer") {
                endNow();
            }
        });
        dialogs.whileOpen("inner", endNow);

        {
            std::optional<platform::WindowHold> wait;
            if (ownWait)
                wait.emplace(window);
            if (askedIn.isEmpty()) {
                platform::WhenWindowFree(window, [&] {
                    seen << "closed";
                    window->close();
                });
            } else {
                platform::ask(box("outer"), window);
                seen << (alive ? "outer returned" : "outer returned into a deleted window");
            }
            if (ownWait)
                seen << (alive && window->isVisible() ? "wait over" : "gone in the wait");
        }
        QVERIFY(alive); // deleted later, by the loop the test runs on
        QTRY_VERIFY(alive.isNull());
        KARVO_VERIFY_DIALOGS(dialogs);
        QCOMPARE(seen, expected);
    }

    // What waits for a window that has gone meanwhile is dropped.
    void nothingRunsForAWindowGoneMeanwhile() {
        auto* window = new QWidget;
        bool ran = false;
        {
            const platform::WindowHold hold(window);
            platform::WhenWindowFree(window, [&] { ran = true; });
            delete window;
        }
        QVERIFY(!ran);
        QWidget other;
        platform::WhenWindowFree(&other, [&] { ran = true; });
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestWindowHold)
#include "tst_window_hold.moc"
