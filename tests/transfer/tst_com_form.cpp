#include "link/link_guard.h"
#include "link/link_test_support.h"
#include "platform/port_resolver.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/status_bar.h"
#include "support/port_locks.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"
#include "transfer/com_form.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

using namespace karvo;
using namespace karvo::test;

namespace {

QString missingPath(int port) {
    return QStringLiteral("/nonexistent/karvo-com%1").arg(port);
}

// No port of this machine takes part: every port number leads nowhere unless a test maps it.
void mapAllPortsNowhere() {
    for (int n = 1; n <= ComForm::PortCount; ++n)
        qputenv(platform::PortResolver::overrideVariable(n), missingPath(n).toLocal8Bit());
}

QList<int> enabledPorts(const ComForm& form) {
    QList<int> ports;
    for (int i = 0; i < ComForm::PortCount; ++i)
        if (form.optPort[static_cast<std::size_t>(i)]->isEnabled())
            ports << i + 1;
    return ports;
}

QList<int> checkedPorts(const ComForm& form) {
    QList<int> ports;
    for (int i = 0; i < ComForm::PortCount; ++i)
        if (form.optPort[static_cast<std::size_t>(i)]->isChecked())
            ports << i + 1;
    return ports;
}

// A probe line that notes the line settings the radio's side sees while "ATI1" goes out.
class WatchedProbe : public ProbePort {
public:
    explicit WatchedProbe(const SimRadio& radio) : radio_(radio) {}
    bool write(const QByteArray& bytes, int timeoutMs) override {
        const bool written = ProbePort::write(bytes, timeoutMs);
        if (bytes.startsWith("ATI1"))
            seen = radio_.currentLineSettings();
        return written;
    }
    SimRadio::LineSettings seen;

private:
    const SimRadio& radio_;
};

// A probe line that notes every write and every hold, so a test sees which ports waited whatever
// the load: a probe waits only while its text goes out and in the hold after it.
class HoldingProbe : public ProbePort {
public:
    bool open(const QString& device) override {
        current_ = device;
        return ProbePort::open(device);
    }
    bool write(const QByteArray& bytes, int timeoutMs) override {
        writes << current_;
        return ProbePort::write(bytes, timeoutMs);
    }
    void hold(int ms) override {
        holds << qMakePair(current_, ms);
        ProbePort::hold(ms);
    }
    QStringList writes;
    QList<QPair<QString, int>> holds;

private:
    QString current_;
};

// A probe line whose write fails on one device, after that device has opened.
class FailingWriteProbe : public ProbePort {
public:
    explicit FailingWriteProbe(QString failOn) : failOn_(std::move(failOn)) {}
    bool open(const QString& device) override {
        current_ = device;
        const bool opened = ProbePort::open(device);
        if (opened)
            opened_ << device;
        return opened;
    }
    bool write(const QByteArray& bytes, int timeoutMs) override {
        if (current_ == failOn_)
            return false;
        return ProbePort::write(bytes, timeoutMs);
    }
    QStringList opened_;

private:
    QString failOn_;
    QString current_;
};

} // namespace

// The port dialog: the probe of every port, the choice, OK and Cancel.
class TestComForm : public QObject {
    Q_OBJECT
private slots:
    void init() { mapAllPortsNowhere(); }

    void probeSpeaksAt19200EightNoneOne() {
        SimRadio radio;
        radio.attachAsPort(5);
        Session st;
        auto probe = std::make_unique<WatchedProbe>(radio);
        WatchedProbe* watched = probe.get();
        ComForm form(st, nullptr, std::move(probe));
        QTRY_COMPARE(radio.received(), QByteArray("ATI1\r"));
        QCOMPARE(watched->seen.baud, 19200);
        QCOMPARE(watched->seen.dataBits, 8);
        QVERIFY(!watched->seen.parity);
        QCOMPARE(watched->seen.stopBits, 1);
    }

    void portsThatOpenAreOfferedAndTheOthersDisabled() {
        SimRadio radio;
        radio.attachAsPort(3);
        Session st;
        st.comPort = 1;
        auto probe = std::make_unique<HoldingProbe>();
        HoldingProbe* holding = probe.get();
        QElapsedTimer t;
        t.start();
        ComForm form(st, nullptr, std::move(probe));
        const qint64 loadMs = t.elapsed();
        QCOMPARE(enabledPorts(form), QList<int>{3});
        // The current port stays selected even though its probe failed.
        QCOMPARE(checkedPorts(form), QList<int>{1});
        QCOMPARE(form.optPort[2]->toolTip(), radio.devicePath());
        QCOMPARE(form.optPort[3]->toolTip(), missingPath(4));
        QTRY_COMPARE(radio.received(), QByteArray("ATI1\r"));
        // Only the port that opened waited, for what the write had left of the probe's wait; the
        // nineteen others took no wait.
        QCOMPARE(holding->writes, QStringList{radio.devicePath()});
        QCOMPARE(holding->holds.size(), 1);
        QCOMPARE(holding->holds.at(0).first, radio.devicePath());
        QVERIFY(holding->holds.at(0).second <= ComForm::ProbeWaitMs);
        QVERIFY2(loadMs >= ComForm::ProbeWaitMs - 5, qPrintable(QString::number(loadMs)));
        // Nothing is left open: the exchanges can open the port at once.
        platform::SerialPort link;
        QVERIFY(link.open(radio.devicePath()));
    }

    // Another program's claim on a port keeps the probe off its line, whatever form it takes: a lock
    // file however old, under the port's name or, for a port named through a link, under the
    // device's own name, the kernel's advisory lock on the device alone, or the line's exclusive mode,
    // which the superuser would otherwise open through. The port is offered
    // disabled, the other program's claim stays as it made it, and the next port is probed.
    void aPortHeldByAnotherProgramIsLeftAloneAndOfferedDisabled_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a lock file under the port's name") << "port name";
        QTest::newRow("a lock file under the device's own name, the port named through a link")
            << "device name";
        QTest::newRow("flock on the device alone") << "flock";
        QTest::newRow("the line made exclusive") << "exclusive";
    }
    void aPortHeldByAnotherProgramIsLeftAloneAndOfferedDisabled() {
        QFETCH(QString, how);
        SimRadio held, next;
        held.attachAsPort(3);
        next.attachAsPort(4);
        // The radio's name for its line is a link to the pseudo-terminal.
        const QString ownName = QFileInfo(held.devicePath()).canonicalFilePath();
        QVERIFY(QFileInfo(held.devicePath()).isSymLink() && ownName.startsWith("/dev/"));
        std::optional<HeldPort> mark;
        std::optional<ClaimedLine> other;
        if (how == "flock" || how == "exclusive") {
            other.emplace(ownName, how == "flock" ? ClaimedLine::How::Flock : ClaimedLine::How::Exclusive);
            QVERIFY(other->claimed());
        } else {
            mark.emplace(qtLockPath(how == "port name" ? held.devicePath() : ownName));
            QVERIFY2(mark->marked(), qPrintable(mark->lockPath()));
        }
        const SimRadio::LineSettings lineBefore = held.currentLineSettings();
        Session st;
        ComForm form(st, nullptr);
        QCOMPARE(enabledPorts(form), QList<int>{4});
        QTRY_COMPARE(next.received(), QByteArray("ATI1\r"));
        QVERIFY(held.received().isEmpty());
        QCOMPARE(held.currentLineSettings().baud, lineBefore.baud);
        QCOMPARE(held.currentLineSettings().stopBits, lineBefore.stopBits);
        if (mark)
            QVERIFY(mark->untouched());
    }

    void withNoPortAllOptionsAreDisabledAndOkKeepsTheCurrentPort() {
        Session st;
        st.comPort = 7;
        MainStatusBar bar;
        bar.setPortPanel(7);
        auto probe = std::make_unique<HoldingProbe>();
        HoldingProbe* holding = probe.get();
        ComForm form(st, nullptr, std::move(probe));
        // No port waited: none was written to, none was held.
        QVERIFY(holding->writes.isEmpty());
        QVERIFY(holding->holds.isEmpty());
        QVERIFY(enabledPorts(form).isEmpty());
        QCOMPARE(checkedPorts(form), QList<int>{7});
        int panelPort = 0;
        form.setPortPanel = [&](int n) {
            panelPort = n;
            bar.setPortPanel(n);
        };
        form.cmdOK->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(st.comPort, 7);
        QCOMPARE(panelPort, 7);
        QCOMPARE(bar.panelText(1), QString("COM7"));
    }

    void aProbeThatFailsAfterOpeningDoesNotDisableHigherPorts() {
        SimRadio failing, next;
        failing.attachAsPort(3);
        next.attachAsPort(4);
        auto probe = std::make_unique<FailingWriteProbe>(failing.devicePath());
        FailingWriteProbe* line = probe.get();
        Session st;
        ComForm form(st, nullptr, std::move(probe));
        QCOMPARE(enabledPorts(form), QList<int>{4});
        QCOMPARE(line->opened_, QStringList({failing.devicePath(), next.devicePath()}));
        QVERIFY(!line->isOpen());
        QTRY_COMPARE(next.received(), QByteArray("ATI1\r"));
        QVERIFY(failing.received().isEmpty());
    }

    void okTakesTheChosenPortIntoComPortAndThePanel_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("English") << false << "COM 12"
                                 << "Communication Port"
                                 << "&OK"
                                 << "&Cancel";
        QTest::newRow("Chinese") << true << "通信口 12"
                                 << "通信端口"
                                 << "确定(&O)"
                                 << "取消(&C)";
    }

    void okTakesTheChosenPortIntoComPortAndThePanel() {
        QFETCH(bool, chinese);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        SimRadio three, twelve;
        three.attachAsPort(3);
        twelve.attachAsPort(12);
        Session st;
        st.comPort = 3;
        st.languageChinese = chinese;
        MainStatusBar bar;
        bar.setPortPanel(3);
        ScriptedDialogs script;
        script.expectDialog("ComForm", [&](QDialog& d) {
            auto& form = static_cast<ComForm&>(d);
            QCOMPARE(enabledPorts(form), QList<int>({3, 12}));
            QCOMPARE(checkedPorts(form), QList<int>{3});
            QCOMPARE(form.windowTitle(), title);
            QCOMPARE(form.frmPort->title(), title);
            QCOMPARE(form.cmdOK->text(), ok);
            QCOMPARE(form.cmdCancel->text(), cancel);
            QVERIFY(form.cmdHelp->isHidden());
            QCOMPARE(form.optPort[11]->text(), caption);
            form.show();
            QTest::mouseClick(form.optPort[11], Qt::LeftButton);
            QCOMPARE(checkedPorts(form), QList<int>{12});
            QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        });
        ComForm::Show(st, nullptr, [&](int n) { bar.setPortPanel(n); });
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(st.comPort, 12);
        QCOMPARE(bar.panelText(1), QString("COM12"));
    }

    void cancelTheCloseBoxAndEscChangeNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
    }

    void cancelTheCloseBoxAndEscChangeNothing() {
        QFETCH(QString, how);
        SimRadio three, twelve;
        three.attachAsPort(3);
        twelve.attachAsPort(12);
        Session st;
        st.comPort = 3;
        MainStatusBar bar;
        bar.setPortPanel(3);
        bool panelSet = false;
        ScriptedDialogs script;
        script.expectDialog("ComForm", [&](QDialog& d) {
            auto& form = static_cast<ComForm&>(d);
            form.show();
            QTest::mouseClick(form.optPort[11], Qt::LeftButton);
            // Neither Esc nor Enter closes the dialog.
            QTest::keyClick(&form, Qt::Key_Escape);
            QTest::keyClick(form.optPort[11], Qt::Key_Return);
            QVERIFY(form.isVisible());
            if (how == "cancel")
                QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
            else
                form.close();
            QVERIFY(!form.isVisible());
        });
        ComForm::Show(st, nullptr, [&](int n) {
            panelSet = true;
            bar.setPortPanel(n);
        });
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(st.comPort, 3);
        QVERIFY(!panelSet);
        QCOMPARE(bar.panelText(1), QString("COM3"));
        platform::SerialPort link;
        QVERIFY(link.open(three.devicePath()));
    }

    // While an exchange talks to the radio the probes would stall it and write into its port.
    void notShownWhileAnExchangeHoldsTheLink() {
        SimRadio three;
        three.attachAsPort(3);
        Session st;
        st.comPort = 3;
        ScriptedDialogs script;
        int exchange = 0;
        QVERIFY(LinkGuard::acquire(&exchange));
        ComForm::Show(st, nullptr, [](int) { QFAIL("the panel changed"); });
        LinkGuard::release(&exchange);
        KARVO_VERIFY_DIALOGS(script);
        QTest::qWait(50);
        QVERIFY(three.received().isEmpty());
        QCOMPARE(st.comPort, 3);

        script.expectDialog("ComForm", [](QDialog& d) { static_cast<ComForm&>(d).cmdCancel->click(); });
        ComForm::Show(st, nullptr, {});
        KARVO_VERIFY_DIALOGS(script);
    }

    void hiddenHelpButtonOpensTheCommPortPage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << false << "KARVO_e/html/commport.htm";
        QTest::newRow("Chinese") << true << "KARVO_c/html/commport.htm";
    }
    void hiddenHelpButtonOpensTheCommPortPage() {
        QFETCH(bool, chinese);
        QFETCH(QString, page);
        RecordingHelp help;
        Session st;
        st.languageChinese = chinese;
        ComForm form(st);
        form.cmdHelp->click();
        QCOMPARE(help.opened, QStringList{page});
    }

    // Ports 1-5 down the first column, 6-10 down the second and so on; no option covers another
    // and each lies inside the frame above the buttons.
    void optionsStandInFourColumnsOfFive() {
        Session st;
        ComForm form(st);
        const auto rectOf = [&form](int port) {
            return form.optPort[static_cast<std::size_t>(port - 1)]->geometry();
        };
        for (int port = 1; port <= ComForm::PortCount; ++port) {
            const QRect r = rectOf(port);
            QCOMPARE(form.optPort[static_cast<std::size_t>(port - 1)]->parentWidget(), form.frmPort);
            QVERIFY2(form.frmPort->rect().contains(r), qPrintable(QString::number(port)));
            if ((port - 1) % 5 != 0) {
                QCOMPARE(r.x(), rectOf(port - 1).x());
                QVERIFY(r.top() > rectOf(port - 1).bottom());
            } else if (port > 1) {
                QCOMPARE(r.y(), rectOf(1).y());
                QVERIFY(r.left() > rectOf(port - 5).left());
            }
            // What an option draws (the circle and its text) fits its place and meets no other; COM 10's
            // place reaches under COM 15, which lies above it.
            const auto drawnOf = [&](int n) {
                return QRect(rectOf(n).topLeft(), form.optPort[static_cast<std::size_t>(n - 1)]->sizeHint());
            };
            QVERIFY2(drawnOf(port).width() <= r.width(), qPrintable(QString::number(port)));
            for (int other = 1; other < port; ++other)
                QVERIFY2(!drawnOf(port).intersects(drawnOf(other)),
                         qPrintable(QString("%1 %2").arg(port).arg(other)));
        }
        QVERIFY(form.frmPort->geometry().bottom() < form.cmdOK->geometry().top());
        QVERIFY(form.rect().contains(form.frmPort->geometry()));
        QVERIFY(form.rect().contains(form.cmdHelp->geometry()));
    }
};

QTEST_MAIN(TestComForm)
#include "tst_com_form.moc"
