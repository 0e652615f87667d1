// What the user gets back after a box that a field's commit shows, with the real modal box taking
// the focus from the main window and the window getting its activation back afterwards: the field
// that refused its text holds the focus with the old text selected; a field whose commit only
// warns lets the focus go on to where the user sent it, entered as that move enters it.
#include "frame/editor_window.h"
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "shell/main_window.h"

#include "shell/shell_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <vector>

namespace karvo {
namespace {

using Bytes = test::AddressBytes;

QWidget* child(QWidget* editor, const char* name) {
    auto* w = editor->findChild<QWidget*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The mouse into a box, then its text replaced by keys.
std::function<void(QWidget*)> clickAndType(const char* name, const char* text) {
    return [name, text](QWidget* editor) {
        auto* box = qobject_cast<QLineEdit*>(child(editor, name));
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        test::emptyByKeys(box);
        QTest::keyClicks(box, text);
    };
}

// The DTMF decode page by a click on its tab, then the box.
std::function<void(QWidget*)> decodePageThen(std::function<void(QWidget*)> then) {
    return [then](QWidget* editor) {
        QTabBar* strip = editor->findChild<QTabWidget*>("SSTab1")->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
        QTRY_COMPARE(editor->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
        then(editor);
    };
}

// A key into the focused control.
std::function<void(QWidget*)> key(Qt::Key k) {
    return [k](QWidget*) { QTest::keyClick(QApplication::focusWidget(), k); };
}

void clickTestFreqCell(QWidget* editor, int row, int column) {
    auto* grid = editor->findChild<QTableWidget*>("msgTestFreq");
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The test frequency box opened over record 1's RX cell by a click, then typing.
void typeIntoFirstRxCell(QWidget* editor, const char* text) {
    clickTestFreqCell(editor, 1, 1);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "txtTestFreq");
    QTest::keyClicks(QApplication::focusWidget(), text);
}

struct BoxCase {
    const char* name;
    int entry;
    Bytes loaded;
    std::function<void(QWidget* editor)> edit;  // into the field, and the text typed there
    std::function<void(QWidget* editor)> leave; // how the user leaves the field
    const char* message;
    const char* focus;    // the control that has the focus after the box
    const char* text;     // what that control shows
    const char* selected; // and what of it is selected
};

const std::vector<BoxCase>& cases() {
    static const std::vector<BoxCase> table = {
        {"DTMF ID code refused",
         EntryDtmf,
         {},
         decodePageThen(clickAndType("txtIDCode", "1")),
         key(Qt::Key_Tab),
         "Invalid Data.",
         "txtIDCode",
         "000",
         "000"},
        {"DTMF stun code refused",
         EntryDtmf,
         {{0x1F0, '1'}, {0x1F1, '2'}, {0x1F2, '3'}},
         decodePageThen(clickAndType("txtStunCode", "4")),
         key(Qt::Key_Return),
         "Invalid Data.",
         "txtStunCode",
         "123",
         "123"},
        {"scan priority channel not programmed", EntryScan,
         Bytes{{0x160, 1}, {0x161, 3}} +
             test::channelRecordBytes(3, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         clickAndType("txtPriorityCH", "5"), key(Qt::Key_Tab),
         "Channel must be selected\nfrom the programmed Channel's", "txtLookBackTimeA", "2.00", "2.00"},
        // The window shows a new channel here (no channel table): the entry enables the other
        // controls, and the focus goes on to the TX box, empty.
        {"channel editor, new channel's RX out of band",
         EntryChannelEdit,
         {},
         clickAndType("txtRxFreq", "180"),
         key(Qt::Key_Tab),
         "Frequency is out of range.",
         "txtTxFreq",
         "",
         ""},
        {"channel editor, new channel's RX out of band, Enter",
         EntryChannelEdit,
         {},
         clickAndType("txtRxFreq", "180"),
         key(Qt::Key_Return),
         "Frequency is out of range.",
         "txtTxFreq",
         "",
         ""},
        {"test frequency out of range",
         EntryTestChannel,
         {},
         [](QWidget* editor) { typeIntoFirstRxCell(editor, "500"); },
         key(Qt::Key_Return),
         "Frequency is out of range.",
         "msgTestFreq",
         "",
         ""},
        {"test frequency out of range, a click on another cell",
         EntryTestChannel,
         {},
         [](QWidget* editor) { typeIntoFirstRxCell(editor, "500"); },
         [](QWidget* editor) { clickTestFreqCell(editor, 2, 1); },
         "Frequency is out of range.",
         "txtTestFreq",
         "136.05000",
         "136.05000"},
    };
    return table;
}

} // namespace

class TestBoxesBehindFields : public QObject {
    Q_OBJECT
private slots:
    void focusAndSelectionAfterTheBox_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < cases().size(); ++i)
            QTest::addRow("%s", cases()[i].name) << int(i);
    }
    void focusAndSelectionAfterTheBox() {
        QFETCH(int, row);
        const BoxCase& c = cases()[static_cast<std::size_t>(row)];
        test::ScriptedDialogs dialogs;
        test::Shell s;
        for (const auto& [a, v] : c.loaded)
            s.state.document.image.set(a, static_cast<std::uint8_t>(v));
        s.window->OpenEditor(c.entry);
        auto* form = qobject_cast<EditorWindow*>(s.reg().window(c.entry));
        QVERIFY(form);
        QApplication::setActiveWindow(s.window.get());
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QTRY_COMPARE(s.window->mdiArea()->activeSubWindow(), form->parentWidget());

        c.edit(form);
        dialogs.expectMessage(c.message, platform::MsgButton::Ok);
        c.leave(form);
        // Enter moves on by a Tab sent a moment later: the field still has the focus until then.
        QTRY_VERIFY(!dialogs.messages().empty());
        QTRY_VERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == c.focus,
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QString("no focus")));
        QTest::qWait(20); // nothing later moves the focus or the selection
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused->objectName(), QString(c.focus));
        auto* box = qobject_cast<QLineEdit*>(focused);
        if (auto* list = qobject_cast<QComboBox*>(focused))
            box = list->lineEdit();
        QCOMPARE(box ? box->text() : QString(), QString(c.text));
        QCOMPARE(box ? box->selectedText() : QString(), QString(c.selected));
        KARVO_VERIFY_DIALOGS(dialogs);
        test::Shell::flushDeletes();
    }
};

} // namespace karvo

QTEST_MAIN(karvo::TestBoxesBehindFields)
#include "tst_boxes_behind_fields.moc"
