#include "program_fixture.h"

#include "link/link_test_support.h"
#include "support/sim_radio.h"
#include "transfer/connect_form.h"

#include <QEventLoop>
#include <QSignalSpy>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {

// Return or keypad Enter on whatever has the focus.
void pressEnter(bool keypad) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, keypad ? Qt::Key_Enter : Qt::Key_Return,
                    keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

} // namespace

// Keys that work alike in every window of the program.
class TestProgramKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void enterStartsTheReadFromTheFocusedOk_data() {
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Return") << false;
        QTest::newRow("keypad Enter") << true;
    }
    // The read/write window is no dialog on the original platform: its OK answers Enter all the same.
    void enterStartsTheReadFromTheFocusedOk() {
        QFETCH(bool, keypad);
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, {{2, SimplexQtRecord}});
        Running p;
        LinkDialogs seam(p.script);
        p.script.expectDialog("ConnectForm", [keypad](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(QApplication::focusWidget(), form.cmdOK);
            QEventLoop loop;
            QObject::connect(&d, &QDialog::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            pressEnter(keypad);
            QVERIFY(form.exchangeBusy());
            loop.exec();
        });
        p.script.expectMessage("Reading Completed", MsgButton::Ok);
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QVERIFY(p.state.document.image == radio.memory());
    }

    void keysWorkAfterAPortLostInARead_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("told"); // the port's box; %1 is the device
        QTest::newRow("English") << false << "The device %1 has been removed.";
        QTest::newRow("Chinese") << true << QString::fromUtf8("设备 %1 已被移除。");
    }
    // The line goes in the middle of a read driven from the keyboard: the port's box says so in the
    // program's language; after OK on it the read/write window is gone and the main window has the
    // keyboard, so its keys work at once.
    void keysWorkAfterAPortLostInARead() {
        QFETCH(bool, chinese);
        QFETCH(QString, told);
        presetSettings({{"Language", chinese ? "1" : "0"}});
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, {{2, SimplexQtRecord}});
        radio.script(SimRadio::Msg::Read, 5, SimRadio::Reply::lineGone());
        Running p;
        LinkDialogs seam(p.script);
        seam.expectPortFailure();
        p.script.expectDialog("ConnectForm", [](QDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QEventLoop loop;
            QObject::connect(&d, &QDialog::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            QCOMPARE(QApplication::focusWidget(), static_cast<ConnectForm&>(d).cmdOK);
            pressEnter(false);
            loop.exec();
        });
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(seam.portFailures(), QStringList{told.arg(radio.devicePath())});
        QCOMPARE(p.state.document.image.at(addr::channelRecord(2)), std::uint8_t(0xFF)); // not replaced

        QTRY_COMPARE(QApplication::activeWindow(), &p.window());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == &p.window());
        p.script.expectFile(std::nullopt);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.files().size(), std::size_t(1));
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Return") << false;
        QTest::newRow("keypad Enter") << true;
    }
    void enterPressesTheFocusedButton() {
        QFETCH(bool, keypad);
        Running p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));

        // In a child window: the channel table's Close hides it.
        QPushButton* close = p.channels().closeButton();
        close->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(close->hasFocus());
        pressEnter(keypad);
        QVERIFY(!p.channelFrame()->isVisible());
        QVERIFY(!p.windowMenu().isOpen(EntryChannel));

        // In a dialog whose default is OK: Enter on the focused Cancel cancels.
        const QByteArray modelBefore = QByteArray(1, char(p.state.document.image.modelCode()));
        bool cancelled = false;
        p.script.expectDialog("ModelTypeForm", [&](QDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.findChild<QComboBox*>("cboModelType")->setCurrentIndex(1);
            auto* cancel = d.findChild<QPushButton*>("cmdCancel");
            QSignalSpy clicked(cancel, &QPushButton::clicked);
            cancel->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(cancel->hasFocus());
            pressEnter(keypad);
            cancelled = clicked.count() == 1 && d.result() == QDialog::Rejected;
        });
        p.trigger("MnuModelInformation");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(cancelled);
        QCOMPARE(QByteArray(1, char(p.state.document.image.modelCode())), modelBefore);
    }

    void enterInAGridOrFieldIsNoButtonPress() {
        Running p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QSignalSpy edit(p.channels().channelEditButton(), &QPushButton::clicked);
        p.grid().setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(p.grid().hasFocus());
        pressEnter(false);
        QCOMPARE(edit.count(), 0);
        // The grid's own Enter opened its in-place editor on the current cell.
        QTRY_VERIFY(p.channels().findChild<QLineEdit*>("txtInputBox")->isVisible());
    }

    // Alt+E is both the Edit menu's key and the channel table's Channel Edit key: the menu bar's
    // key wins, every time.
    void altEOpensTheEditMenuEveryTime() {
        Running p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QSignalSpy edit(p.channels().channelEditButton(), &QPushButton::clicked);
        QMenu* menu = p.window().action("MnuEdit")->menu();
        QVERIFY(menu);
        p.grid().setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(p.grid().hasFocus());
        for (int press = 1; press <= 3; ++press) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), qPrintable(QString("press %1").arg(press)));
            QCOMPARE(edit.count(), 0);
            QVERIFY(!p.windowMenu().isOpen(EntryChannelEdit));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p.window(),
                            Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramKeys)

#include "tst_program_keys.moc"
