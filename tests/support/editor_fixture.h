#pragma once

#include "frame/child_windows.h"
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "model/radio_image.h"
#include "support/recording_workbench.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPair>
#include <QPointer>
#include <QtTest>

namespace karvo::test {

// Gives a widget the keyboard focus and waits until it has it.
inline void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

// A radio-settings editor as a child window of a real MDI area, opened by the program's child
// window registry, over the defaults of an F8 (band 01 unless told); `Bench` is the recording
// workbench the editor reports to.
template <class Form, class Bench = RecordingWorkbench> struct EditorFixture {
    AppState state;
    WindowMenu windows{state.session, state.cursor};
    Bench bench;
    QMdiArea mdi;
    ChildWindows registry{windows, &mdi};
    // Gone once the window has unloaded (its Close button or its frame's close).
    QPointer<Form> form;
    QPointer<QMdiSubWindow> frame;

    explicit EditorFixture(bool chinese = false, std::uint8_t band = 0x01) {
        state.session.languageChinese = chinese;
        state.document.image.setBandCode(band);
        state.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state.document, state.testMode);
    }
    ~EditorFixture() {
        if (form) // as the unload does: nothing commits while the window goes
            for (Field* field : form->template findChildren<Field*>())
                field->stopCommitting();
        windows.setHost(nullptr); // the registry goes before the area and its windows
    }
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    // Image bytes as (address, value) pairs.
    void set(const QList<QPair<int, int>>& bytes) {
        for (const auto& [a, v] : bytes)
            state.document.image.set(a, static_cast<std::uint8_t>(v));
    }
    void fill(int first, int last, int v) {
        for (int a = first; a <= last; ++a)
            state.document.image.set(a, static_cast<std::uint8_t>(v));
    }
    int at(int a) const { return state.document.image.at(a); }

    // Opens the editor as the Window menu opens `entry`: created and loaded on first reference,
    // then shown and active.
    void openAs(WindowEntry entry) {
        registry.setFactory(entry, [this] {
            form = new Form(
                EditorContext{state.document, state.session, state.cursor, state.codec, windows, bench});
            return form.data();
        });
        mdi.resize(800, 700);
        mdi.show();
        registry.OpenEditor(entry);
        frame = registry.subWindow(entry);
        QVERIFY(form && frame);
        mdi.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mdi));
        mdi.setActiveSubWindow(frame);
    }
};

// Types over the whole text of a box and leaves it for the Close button (Validate, then LostFocus).
template <class Form, class Bench>
void typeAndLeave(EditorFixture<Form, Bench>& f, QLineEdit* box, const QString& text) {
    focus(box);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
    focus(f.form->closeButton());
}

} // namespace karvo::test
