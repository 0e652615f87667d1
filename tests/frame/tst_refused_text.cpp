// A field that refuses its text keeps the window open against the one activation that was taking
// the focus away from it, and against nothing after it, in any editor built on the frame's fields.
#include "frame/editor_window.h"
#include "frame/fields.h"
#include "platform/dialogs.h"

#include "support/editor_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/user_input.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;

namespace {

// The code the box last took.
QString accepted;

// A box that takes a code of three characters or more; a shorter one is refused with a box, and
// the box then gets back the code it held, the focus and its whole text selected.
class ThreeCharacters : public CodeField {
public:
    explicit ThreeCharacters(QLineEdit* box)
        : CodeField(box, 8, [](QChar c) { return c.isDigit() ? c : QChar(); }) {
        setCommitOnLeave(true);
        accepted = box->text();
    }
    void commit() override {
        if (box()->text().size() >= 3) {
            accepted = box()->text();
            return;
        }
        refuse();
        platform::MsgSpec spec;
        spec.text = QStringLiteral("Too short.");
        platform::ask(spec, box());
        box()->setText(accepted);
        takeFocusBack();
    }
};

// An editor of the frame's parts: the checked box, a check box and the Close button.
class CheckedEditor : public EditorWindow {
public:
    explicit CheckedEditor(const EditorContext& context)
        : EditorWindow(context, EntryEmbedInfo, StringId::WindowEmbeddedMessage) {
        auto* box = new QLineEdit("123", this);
        box->setObjectName("code");
        code = new ThreeCharacters(box);
        other = new QCheckBox("other", this);
        auto* column = static_cast<QBoxLayout*>(layout());
        column->insertWidget(0, box);
        column->insertWidget(1, other);
    }
    ThreeCharacters* code;
    QCheckBox* other;
};

struct Fixture : test::EditorFixture<CheckedEditor> {
    void open() { openAs(EntryEmbedInfo); }
};

// What took the focus away from the refused box.
enum class First { ClickOnClose, PressOnCloseReleasedOnTheBox, CloseKey, ClickOnOther };

} // namespace

class TestRefusedText : public QObject {
    Q_OBJECT
private slots:
    void onlyTheActionThatLeftTheFieldIsDropped_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("byKey");
        const struct {
            const char* name;
            First first;
        } firsts[] = {{"a click on Close", First::ClickOnClose},
                      {"a press on Close released on the box", First::PressOnCloseReleasedOnTheBox},
                      {"Alt+C", First::CloseKey},
                      {"a click on the check box", First::ClickOnOther}};
        for (const auto& f : firsts)
            for (bool byKey : {false, true})
                QTest::addRow("%s, then %s", f.name, byKey ? "Alt+C" : "a click on Close")
                    << int(f.first) << byKey;
    }
    void onlyTheActionThatLeftTheFieldIsDropped() {
        QFETCH(int, first);
        QFETCH(bool, byKey);
        Fixture f;
        f.open();
        QLineEdit* box = f.form->code->box();
        QPushButton* close = f.form->closeButton();
        test::focus(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_4);

        test::ScriptedDialogs dialogs;
        dialogs.expectMessage("Too short.", MsgButton::Ok, test::ScriptedDialogs::Press::Mouse);
        switch (First(first)) {
        case First::ClickOnClose:
            QTest::mouseClick(close, Qt::LeftButton);
            break;
        case First::PressOnCloseReleasedOnTheBox:
            dialogs.whileOpen("Too short.", [] {
                QWidget* shown = QApplication::activeModalWidget();
                QVERIFY(shown);
                QTest::mouseRelease(shown, Qt::LeftButton);
            });
            QTest::mousePress(close, Qt::LeftButton);
            break;
        case First::CloseKey: // the button is clicked a moment later, as it shows itself pressed
            QTest::keyClick(box, Qt::Key_C, Qt::AltModifier);
            break;
        case First::ClickOnOther:
            QTest::mouseClick(f.form->other, Qt::LeftButton);
            break;
        }
        QTRY_VERIFY(dialogs.done());
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString("123"));
        QVERIFY(f.windows.isOpen(EntryEmbedInfo)); // the activation that caused the mark did nothing

        QTest::qWait(20);
        QTest::keyClicks(box, "4567");
        test::closeByKeyOrClick(box, close, byKey);
        QTRY_VERIFY(!f.windows.isOpen(EntryEmbedInfo));
        QCOMPARE(accepted, QString("4567"));
        KARVO_VERIFY_DIALOGS(dialogs);
    }
};

QTEST_MAIN(TestRefusedText)
#include "tst_refused_text.moc"
