// The scripted answers to message boxes behave as the real box does for the window behind it: the
// box is modal, takes the activation and the keyboard focus, is answered by a key or the mouse on
// the button asked for, and the window behind gets its activation back afterwards.
#include "platform/dialogs.h"

#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;
using Press = test::ScriptedDialogs::Press;

namespace {

// Notes the focus events a box receives and what the application looked like while a box was up.
struct Watched : QObject {
    QStringList events;
    QString activeDuringBox;
    bool modalDuringBox = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            events << QString(e->type() == QEvent::FocusIn ? "in %1" : "out %1").arg(int(reason));
            if (e->type() == QEvent::FocusOut && reason == Qt::ActiveWindowFocusReason) {
                QWidget* active = QApplication::activeWindow();
                activeDuringBox = active ? active->metaObject()->className() : QString();
                modalDuringBox = QApplication::activeModalWidget() != nullptr;
            }
        }
        return false;
    }
};

platform::MsgSpec question() {
    platform::MsgSpec spec;
    spec.text = "Go on?";
    spec.title = "KARVO";
    spec.icon = platform::MsgIcon::Question;
    spec.buttons = {MsgButton::Yes, MsgButton::No, MsgButton::Cancel};
    spec.defaultButton = MsgButton::Yes;
    return spec;
}

} // namespace

class TestScriptedDialogs : public QObject {
    Q_OBJECT
private slots:
    // Every button is reached by keys and by the mouse; the field behind loses the focus to the box
    // and gets it back once its window is active again, a little later.
    void theBoxTakesTheFocusAndGivesItBack_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("press");
        for (MsgButton b : {MsgButton::Yes, MsgButton::No, MsgButton::Cancel})
            for (Press p : {Press::Key, Press::Mouse})
                QTest::addRow("%d by %s", int(b), p == Press::Key ? "keys" : "mouse") << int(b) << int(p);
    }
    void theBoxTakesTheFocusAndGivesItBack() {
        QFETCH(int, answer);
        QFETCH(int, press);
        QWidget window;
        auto* field = new QLineEdit(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        Watched watch;
        field->installEventFilter(&watch);

        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Go on?", MsgButton(answer), Press(press));
        QCOMPARE(platform::ask(question(), field), MsgButton(answer));
        KARVO_VERIFY_DIALOGS(dialogs);
        QCOMPARE(watch.activeDuringBox, QString("QMessageBox"));
        QVERIFY(watch.modalDuringBox);
        QCOMPARE(QApplication::focusWidget(), nullptr); // the window is not active again yet
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_VERIFY(field->hasFocus());
        const QString out = QString("out %1").arg(int(Qt::ActiveWindowFocusReason));
        const QString in = QString("in %1").arg(int(Qt::ActiveWindowFocusReason));
        QCOMPARE(watch.events, (QStringList{out, in}));
        QCOMPARE(dialogs.messages().size(), std::size_t(1));
        QCOMPARE(dialogs.messages().front().title, QString("KARVO"));
    }

    // A box the script does not expect is still shown, recorded as a failure and answered with
    // Cancel; the next expected one is still answered as scripted.
    void anUnexpectedBoxIsRecordedAndAnswered() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::ScriptedDialogs dialogs;
        QCOMPARE(platform::ask(question(), &window), MsgButton::Cancel);
        QCOMPARE(dialogs.failures().size(), 1);
        QVERIFY(dialogs.failures().front().contains("unexpected message \"Go on?\""));
        dialogs.clear();
        dialogs.expectMessage("Go on?", MsgButton::No);
        QCOMPARE(platform::ask(question(), &window), MsgButton::No);
        KARVO_VERIFY_DIALOGS(dialogs);
    }

    // Two boxes in a row: the window behind the first is not activated over the second.
    void aSecondBoxIsActiveOverTheWindowBehind() {
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Go on?", MsgButton::Cancel);
        dialogs.expectMessage("Go on?", MsgButton::Yes, Press::Mouse);
        QCOMPARE(platform::ask(question(), &window), MsgButton::Cancel);
        QCOMPARE(platform::ask(question(), &window), MsgButton::Yes);
        KARVO_VERIFY_DIALOGS(dialogs);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
};

QTEST_MAIN(TestScriptedDialogs)
#include "tst_scripted_dialogs.moc"
