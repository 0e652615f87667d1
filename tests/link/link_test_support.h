#pragma once

#include "link/link_exchange.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "support/scripted_dialogs.h"
#include "transfer/connect_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <type_traits>

namespace karvo::test {

// Answers the link's boxes through a ScriptedDialogs, with two additions the link needs: a box can
// be held open while the event loop goes on (as a real modal box would), and the port failure box,
// whose text is the system's own description, is answered by its icon and title.
class LinkDialogs final : public platform::DialogSeam {
public:
    explicit LinkDialogs(ScriptedDialogs& script) : script_(script) { platform::setDialogSeam(this); }
    ~LinkDialogs() override { platform::setDialogSeam(&script_); }

    // While a box with this text is open, `whileOpen` runs (it may spin the event loop).
    void whileOpen(const QString& text, std::function<void()> action) {
        script_.whileOpen(text, std::move(action));
    }
    void expectPortFailure(int count = 1) { portFailuresExpected_ += count; }
    const QStringList& portFailures() const { return portFailures_; }

    platform::MsgButton ask(const platform::MsgSpec& spec, QWidget* parent) override {
        if (spec.icon == platform::MsgIcon::Exclamation && spec.title == "Error" &&
            spec.buttons == QList<platform::MsgButton>{platform::MsgButton::Ok}) {
            portFailures_ << spec.text;
            if (portFailuresExpected_ > 0)
                --portFailuresExpected_;
            else
                unexpected_ << "unexpected port failure \"" + spec.text + "\"";
            // The real box, as the user meets it: it takes the focus and gives it back.
            script_.showAndAnswer(spec, parent, platform::MsgButton::Ok);
            return platform::MsgButton::Ok;
        }
        return script_.ask(spec, parent);
    }
    std::optional<QString> chooseFile(const platform::FileSpec& spec, QWidget* parent) override {
        return script_.chooseFile(spec, parent);
    }
    int exec(QDialog& dialog) override { return script_.exec(dialog); }

    bool done(QString* why) const {
        QString scriptWhy;
        const bool scriptDone = script_.done(&scriptWhy);
        QStringList problems = unexpected_;
        if (!scriptDone)
            problems << scriptWhy;
        if (portFailuresExpected_ > 0)
            problems << QString("%1 port failure box(es) never shown").arg(portFailuresExpected_);
        *why = problems.join("; ");
        return problems.isEmpty();
    }

private:
    ScriptedDialogs& script_;
    int portFailuresExpected_ = 0;
    QStringList portFailures_;
    QStringList unexpected_;
};

// Notes the help pages that would open, under the shipped help folder, instead of opening them.
class RecordingHelp : public platform::HelpService {
public:
    RecordingHelp() {
        setRoot(QDir::cleanPath(qEnvironmentVariable("KARVO_TEST_DATA") + "/../../../help"));
        platform::setHelpService(this);
    }
    ~RecordingHelp() override { platform::setHelpService(nullptr); }
    QStringList opened;

protected:
    void openUrl(const QUrl& url) override { opened << QDir(root()).relativeFilePath(url.toLocalFile()); }
};

// Clicks OK in the read/write window and runs the event loop until the window has closed.
inline void clickOkAndWait(QDialog& dialog, int limitMs = 20000) {
    auto* form = qobject_cast<ConnectForm*>(&dialog);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    form->cmdOK->click();
    if (form->exchangeBusy())
        loop.exec();
}

// An exchange as the program runs it, with every reply time-out stretched far beyond any delay a
// busy machine adds: a box that comes was brought by what the radio answered, not by a time-out.
template <class Exchange> class WithoutTimeOut : public Exchange {
public:
    using Exchange::Exchange;
    static constexpr int StretchedTimeoutMs = 10 * 60 * 1000;

protected:
    LinkStepPlan plan(int step) const override {
        LinkStepPlan p = Exchange::plan(step);
        if (p.timeoutMs > 0)
            p.timeoutMs = StretchedTimeoutMs;
        return p;
    }
};

// Starts `exchange` after `delayMs` and gives the questions it asked by the time the first came (none
// where it did not start, or nothing came within 20 s).
inline QList<LinkQuestion::Kind> QuestionsUpToTheFirst(LinkExchange& exchange, int delayMs) {
    QList<LinkQuestion::Kind> asked;
    const QMetaObject::Connection c = QObject::connect(&exchange, &LinkExchange::question, &exchange,
                                                       [&asked](const LinkQuestion& q) { asked << q.kind; });
    if (exchange.start(delayMs))
        Q_UNUSED(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 20000)); // the caller compares
    QObject::disconnect(c);
    return asked;
}

inline void msleepLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the command's exchange has ended, at most `ms` milliseconds.
template <class Command> bool waitForExchangeEnd(Command& command, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        auto* ex = command.exchange();
        if (ex && ex->state() == std::remove_pointer_t<decltype(ex)>::State::Ended)
            return true;
    }
    return false;
}

} // namespace karvo::test

#define KARVO_VERIFY_LINK_DIALOGS(seam)                                                                      \
    do {                                                                                                     \
        QString why_;                                                                                        \
        QVERIFY2((seam).done(&why_), qPrintable(why_));                                                      \
    } while (0)
