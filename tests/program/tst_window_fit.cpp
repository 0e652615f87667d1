/*
 * Checks that every window and dialog of the program shows whole and fits its texts, in English
 * and in Chinese, on one 1280 x 1024 screen at 96 dpi under the offscreen platform. windows()
 * builds one Row per window, and each Row's opener brings the window up, either through the
 * program's own menu actions or by constructing the form directly, and hands each widget to a
 * Check callback. The test slot presets the language setting, starts a Running program, runs the
 * row's opener and gathers the WindowFitProblems of every checked widget against the area
 * workAreaOf picks for it. main writes the screen description before QApplication exists, because
 * the platform is chosen when the application starts.
 */
#include "program_fixture.h"

#include "link/link_exchange.h"
#include "link/radio_info_exchange.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "support/window_fit.h"
#include "transfer/connect_form.h"
#include "transfer/dov_info_form.h"
#include "tuning/fake_tuning_link.h"
#include "tuning/level_capture_form.h"
#include "tuning/point_value_form.h"
#include "tuning/test_form.h"

#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>

#include <functional>

using namespace karvo;
using namespace karvo::test;

namespace {

// Where the program's windows must show whole: the screen's free area for a window of its own,
// the main window's child area for a child window.
QRect workAreaOf(const QWidget& window) {
    // A child window's widget sits in a QMdiSubWindow, so its limit is the MDI area's viewport, in
    // the viewport's own coordinates starting at 0,0; any other window is measured against its
    // screen's available geometry.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        return frame->mdiArea()->viewport()->rect();
    return window.screen()->availableGeometry();
}

using Check = std::function<void(QWidget&)>;

// Shows a window of its own, checks it and closes it.
void checkShown(QWidget& window, const Check& check) {
    window.show();
    // A window that is never exposed only produces a warning, and the check still runs on it.
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("%s was not exposed", qPrintable(window.objectName()));
    check(window);
}

// A modal dialog the program opens through the dialog seam: checked while it stands.
void expectChecked(Running& r, const QString& name, const Check& check) {
    // The check runs inside the script's handler, while the modal dialog stands, and the rejection
    // then lets the program's call return; the expectation has to be registered before the trigger
    // that opens the dialog, as every dialog row below does it.
    r.script.expectDialog(name, [check](QDialog& d) {
        checkShown(d, check);
        d.reject();
    });
}

// Opens a child window through the program and checks its content.
void checkChild(Running& r, int index, const Check& check) {
    QMdiSubWindow* frame = r.openChild(index);
    QVERIFY(frame);
    QTRY_VERIFY(frame->isVisible());
    // qWait processes pending events for 20 ms before the content is measured.
    QTest::qWait(20);
    check(*frame->widget());
}

// Channels with every column filled: DTMF optional signalling and PTT ID On.
void programChannels(Running& r) {
    RadioImage& im = r.state.document.image;
    // Only channels 1, 2 and 16 get records; every other channel keeps what the image already
    // held.
    im.set(addr::PttIdType, 0); // DTMF
    im.write(addr::channelRecord(1), recordBytes("00206514 00206514 9e02 9e02 83 df b1 f8"));
    im.write(addr::channelRecord(2), recordBytes("00501345 00501345 4f28 1334 d1 df b1 f8"));
    im.write(addr::channelRecord(16), recordBytes("00501345 00501345 ffff ffff 89 da b0 f8"));
}

// The boxes with the longest texts the program shows, and the short completion boxes whose
// caption must still fit.
QList<platform::MsgSpec> messageBoxes(Running& r, bool zh) {
    QList<platform::MsgSpec> specs{LinkErrorBox(zh), ModelWarningBox(zh), TestFreqMismatchSpec(zh),
                                   CompletionBox(zh ? "读取完毕" : "Reading Completed"),
                                   CompletionBox(zh ? "写入完毕" : "Writing Completed")};
    // The ones the program builds as it goes, answered by the script and taken from it.
    r.script.clear();
    r.trigger("MnuFileExit");
    // The priority channel is flagged invalid before Write is triggered, so the write goes down
    // the path that builds its own message box.
    r.state.session.priorityChannelInvalid = true;
    r.trigger("MnuProgramWrite");
    platform::HelpService::ShowOpenFailure("/usr/share/karvo/help/KARVO_e/html/chinfo.htm", zh);
    for (const platform::MsgSpec& spec : r.script.messages())
        specs << spec;
    // Cleared again so the script holds none of these messages while the boxes are being checked.
    r.script.clear();
    return specs;
}

// One window to check: its name becomes part of the data tag, and its opener brings the window up
// inside a Running program and passes it, or each of its screens, to the check.
struct Row {
    const char* name;
    std::function<void(Running&, const Check&)> open;
};

QList<Row> windows() {
    QList<Row> rows;
    for (const auto& [name, index] : childWindowList()) {
        // The index is copied into a plain local so that the lambda can capture it by value.
        const int k = index;
        rows.append({name, [k](Running& r, const Check& check) { checkChild(r, k, check); }});
    }
    rows.append({"channel table after a transfer", [](Running& r, const Check& check) {
                     programChannels(r);
                     // The channels are filled first, then the grid is refreshed and laid out as
                     // after a transfer, so the table is measured at its post-transfer size with
                     // every column filled.
                     r.program->refreshChannelGrid();
                     r.program->layoutAfterTransfer();
                     checkChild(r, EntryChannel, check);
                 }});
    rows.append({"main window", [](Running& r, const Check& check) { check(r.window()); }});
    rows.append({"model dialog", [](Running& r, const Check& check) {
                     expectChecked(r, "ModelTypeForm", check);
                     r.trigger("MnuModelInformation");
                 }});
    rows.append({"memory map", [](Running& r, const Check& check) {
                     expectChecked(r, "CPUForm", check);
                     r.trigger("MnuProgramMemoryMap");
                 }});
    rows.append({"port dialog", [](Running& r, const Check& check) {
                     expectChecked(r, "ComForm", check);
                     r.trigger("MnuSetupCommunicationPort");
                 }});
    rows.append({"language dialog", [](Running& r, const Check& check) {
                     expectChecked(r, "LanguageForm", check);
                     r.trigger("MnuSetupLanguageFileSetup");
                 }});
    rows.append({"print dialog", [](Running& r, const Check& check) {
                     expectChecked(r, "frmPrintList", check);
                     r.program->print();
                 }});
    rows.append({"tuning-data window", [](Running& r, const Check& check) {
                     expectChecked(r, "FrmTest", check);
                     r.trigger("MnuProgramTestMode");
                 }});
    rows.append({"read/write window", [](Running& r, const Check& check) {
                     // The session is set to read mode before the form is built from it.
                     r.state.session.transferMode = TransferMode::Read;
                     ConnectForm form(r.state.document, r.state.session, r.state.testMode, *r.program,
                                      &r.window());
                     checkShown(form, check);
                 }});
    rows.append({"radio information", [](Running& r, const Check& check) {
                     DOVInfoForm form(r.state.session, r.state.document, r.state.testMode, &r.window());
                     checkShown(form, check);
                 }});
    rows.append({"About box", [](Running& r, const Check& check) {
                     r.trigger("MnuHelpAbout");
                     QWidget* about = nullptr;
                     // The About box is found among the top-level widgets by its object name and
                     // visibility; if no such widget turns up, the QVERIFY below fails the row.
                     for (QWidget* w : QApplication::topLevelWidgets())
                         if (w->objectName() == "AboutForm" && w->isVisible())
                             about = w;
                     QVERIFY(about);
                     QVERIFY(QTest::qWaitForWindowExposed(about));
                     check(*about);
                     about->close();
                 }});
    rows.append(
        {"test console and tuning screens", [](Running& r, const Check& check) {
             r.state.testMode.testChannels[0] = {"146.52000", "146.55000"};
             FakeTuningLink link;
             QPrinter printer;
             {
                 tuning::TestForm console(r.state.document, r.state.session, r.state.testMode, link, printer);
                 checkShown(console, check);
             }
             // Items 1 to 16 are tried; Open may return null for an item, and that screen is then
             // skipped.
             for (int item = 1; item <= 16; ++item) {
                 std::unique_ptr<tuning::TuningScreen> values(
                     tuning::PointValueForm::Open(r.state.document, r.state.session.languageChinese,
                                                  r.state.testMode, item, false, 1, link));
                 if (values)
                     checkShown(*values, check);
                 std::unique_ptr<tuning::TuningScreen> level(tuning::LevelCaptureForm::Open(
                     r.state.document, r.state.session.languageChinese, r.state.testMode, item, 1, link));
                 if (level)
                     checkShown(*level, check);
             }
         }});
    rows.append({"message boxes", [](Running& r, const Check& check) {
                     for (const platform::MsgSpec& spec : messageBoxes(r, r.state.session.languageChinese)) {
                         const std::unique_ptr<QMessageBox> box =
                             platform::BuildMessageBox(spec, &r.window());
                         // The object name carries the first 30 characters of the box's text, so
                         // problem lines and grab files say which box they are about.
                         box->setObjectName("box \"" + spec.text.left(30) + "\"");
                         checkShown(*box, check);
                     }
                 }});
    return rows;
}

} // namespace

// Every window and dialog of the program, in both languages, in the fonts the program draws with.
class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    // Each window gets two rows, one per language, tagged for example "main window en" and "main
    // window zh".
    void everyWindowFitsItsTexts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("chinese");
        const QList<Row> rows = windows();
        for (int i = 0; i < rows.size(); ++i)
            for (bool chinese : {false, true})
                QTest::addRow("%s %s", rows[i].name, chinese ? "zh" : "en") << i << chinese;
    }

    void everyWindowFitsItsTexts() {
        QFETCH(int, row);
        QFETCH(bool, chinese);
        // The language is preset before Running is constructed, so the program starts up in that
        // language.
        presetSettings({{"Language", chinese ? "1" : "0"}});
        Running r;
        QVERIFY(QTest::qWaitForWindowExposed(&r.window()));
        QStringList problems;
        int checked = 0;
        // When KARVO_GRAB_DIR is set, each checked widget is saved as a PNG named from the data
        // tag, the running count and the first 20 characters of its object name, with every
        // character other than letters, digits, dot and hyphen turned into an underscore; "main
        // window en", count 1, "MainForm" gives "main_window_en-1-MainForm.png".
        const QString grabs = qEnvironmentVariable("KARVO_GRAB_DIR");
        windows()[row].open(r, [&](QWidget& w) {
            ++checked;
            // Pictures to look at, when asked for.
            if (!grabs.isEmpty())
                w.grab().save(grabs + '/' +
                              QStringLiteral("%1-%2-%3.png")
                                  .arg(QTest::currentDataTag())
                                  .arg(checked)
                                  .arg(w.objectName().left(20))
                                  .replace(QRegularExpression("[^A-Za-z0-9.-]"), "_"));
            for (const QString& p : WindowFitProblems(w, workAreaOf(w)))
                problems << w.objectName() + ": " + p;
        });
        // At least one check must have run, so a row whose window never came up fails instead of
        // passing with no problems.
        QVERIFY(checked > 0);
        QVERIFY2(problems.isEmpty(), qPrintable("\n" + problems.join('\n')));
    }
};

// A plain desktop of 1280 x 1024 at 96 dpi, under the offscreen platform.
int main(int argc, char** argv) {
    QTemporaryDir config;
    // XDG_CONFIG_HOME points at the temporary directory, which QTemporaryDir removes when main
    // returns.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString screens = config.filePath("screens.json");
    QFile json(screens);
    if (json.open(QIODevice::WriteOnly))
        json.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                       "logicalDpi": 96, "dpr": 1}]})");
    json.close();
    // The offscreen platform reads the screen from the configfile option, so the variable is set
    // before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"
