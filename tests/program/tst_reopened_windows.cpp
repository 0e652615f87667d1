// A window that Close All or the language switch closed opens again as on its first opening: its
// first control has the keyboard, and nothing of the focus, page or cell box it was left with is
// kept. Every editor, through the whole program, driven with the keys and the mouse.
#include "channels/channel_edit_form.h"
#include "model/radio_image.h"
#include "signalling/dtmf_form.h"
#include "signalling/fleetcall_form.h"

#include "program/program_fixture.h"
#include "support/user_input.h"

#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace karvo {
namespace {

// Bytes an entry stores, at an address.
using Stores = QList<QPair<int, QByteArray>>;

// One editor: how the user opens it, where its first opening puts the keyboard, keys typed there
// with what they store, and how the focus is left further down or a cell box left open.
struct WindowCase {
    const char* name;
    int entry;
    const char* opener; // the Edit menu's item; none for the channel editor
    const char* firstControl;
    int tabsOn; // Tab presses from the first control that leave the focus in a later control
    QList<QKeyCombination> typed; // keys into the first control, ending with the one that leaves it
    Stores stores;                // what those keys store; nothing else changes
    int gridPage = -1;            // the page of the grid whose cell box can be left open, if any
    QList<QKeyCombination> cellKeys = {};
    Stores cellStores = {};
};

const std::vector<WindowCase>& windowCases() {
    static const std::vector<WindowCase> table = {
        {"optional features",
         EntryOptional,
         "MnuEditOptionalFeatures",
         "txtTOT",
         4,
         {Qt::Key_9, Qt::Key_0, Qt::Key_Tab},
         {{0x130, QByteArray::fromHex("06")}}},
        {"key assignment",
         EntryKeyAssign,
         "MnuEditKeyAssignment",
         "cboKey0",
         1,
         {Qt::Key_Home, Qt::Key_Tab},
         {{0x11D, QByteArray::fromHex("ff")}}},
        {"scan",
         EntryScan,
         "MnuEditScanInformation",
         "cboPriority",
         3,
         {Qt::Key_Home, Qt::Key_Tab},
         {{0x160, QByteArray::fromHex("00")}}},
        {"DTMF",
         EntryDtmf,
         "MnuEditDTMF",
         "txtDTMFSpeed",
         3,
         {Qt::Key_9, Qt::Key_Tab},
         {{0x110, QByteArray::fromHex("01")}},
         2,
         {Qt::Key_4, Qt::Key_2},
         {{addr::autodialEntry(1), QByteArray("42") + QByteArray(addr::AutodialEntryLength - 2, ' ')}}},
        {"FleetCall",
         EntryFleetcall,
         "MnuEditFleetCall",
         "txtFleet",
         3,
         {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Tab},
         {{0x170, QByteArray::fromHex("33")}},
         1,
         {Qt::Key_2, Qt::Key_0, Qt::Key_0},
         {{addr::fleetListEntry(1), QByteArray::fromHex("650000")}}},
        {"test frequency",
         EntryTestChannel,
         "MnuEditTestFrequency",
         "msgTestFreq",
         1,
         {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Return},
         {{0x280, QByteArray::fromHex("00000015")}},
         0,
         {Qt::Key_1, Qt::Key_4, Qt::Key_5},
         {{0x280, QByteArray::fromHex("00005014")}}},
        {"embedded message",
         EntryEmbedInfo,
         "MnuEditEmbeddedMessage",
         "txtMsg0",
         1,
         {Qt::Key_H, Qt::Key_I, Qt::Key_Tab},
         {{0x300, QByteArray("hi") + QByteArray(30, '\xFF')}}},
        // The channel box takes a channel number and stores nothing; its Close stores nothing
        // either. Keys that went into a list instead stored a tone or a busy code.
        {"channel editor",
         EntryChannelEdit,
         nullptr,
         "txtChannel",
         3,
         {Qt::Key_Home, Qt::ShiftModifier | Qt::Key_End, Qt::Key_4},
         {}},
    };
    return table;
}

// How the window was closed before it opens again.
enum Way { CloseAll, CloseAllLanguageSame, LanguageChanged, CloseAllLanguageChanged, FileNew };

const char* wayName(Way w) {
    switch (w) {
    case CloseAll:
        return "Close All";
    case CloseAllLanguageSame:
        return "Close All, language OK unchanged";
    case LanguageChanged:
        return "language changed";
    case CloseAllLanguageChanged:
        return "Close All, language changed";
    case FileNew:
        return "File New";
    }
    return "";
}

// Channel 1 with every setting: 146.52 MHz both ways, QT 100.0 decode, D023N encode, busy lock
// and SP unmute on their last codes, compander, beat shift, scan add and auto-dial 8.
constexpr const char* FullRecord = "00206514 00206514 E803 1380 F9 CF B0 FF";

// The image with these stores made.
RadioImage withStores(RadioImage image, const Stores& stores) {
    for (const auto& [address, bytes] : stores)
        for (int i = 0; i < bytes.size(); ++i)
            image.set(address + i, static_cast<std::uint8_t>(bytes[i]));
    return image;
}

void activate(test::Running& p) {
    QApplication::setActiveWindow(&p.window());
    QVERIFY(QTest::qWaitForWindowActive(&p.window()));
}

QWidget* keyboard(test::Running& p) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : &p.window();
}

void chooseByKeys(test::Running& p, Qt::Key menu, Qt::Key item) {
    activate(p);
    QTest::keyClick(keyboard(p), menu, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), item);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void pressKeys(const QList<QKeyCombination>& keys) {
    for (QKeyCombination k : keys)
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
}

// The addresses where two images differ, for a failure message.
QString differences(const RadioImage& a, const RadioImage& b) {
    QStringList out;
    for (int address = 0; address < addr::ImageSize; ++address)
        if (a.at(address) != b.at(address))
            out << QString("%1: %2 != %3")
                       .arg(address, 3, 16, QChar('0'))
                       .arg(a.at(address), 2, 16, QChar('0'))
                       .arg(b.at(address), 2, 16, QChar('0'));
    return out.join(", ");
}

#define COMPARE_IMAGES(actual, expected)                                                                     \
    QVERIFY2((actual) == (expected), qPrintable(differences(actual, expected)))

// Opens the window as the user does: its Edit menu item, or for the channel editor the table's
// Channel Edit button, with the table shown first.
QWidget* openWindow(test::Running& p, const WindowCase& c) {
    if (c.opener) {
        p.trigger(c.opener);
    } else {
        p.trigger("MnuEditChannelInformation");
        activate(p);
        QTest::mouseClick(p.channels().channelEditButton(), Qt::LeftButton);
    }
    activate(p);
    QMdiSubWindow* frame = p.window().childWindows().subWindow(c.entry);
    if (!frame)
        return nullptr;
    [&] { QTRY_COMPARE(p.window().mdiArea()->activeSubWindow(), frame); }();
    return frame->widget();
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

} // namespace

class TestReopenedWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { test::removeSettings(); }

    // Every editor x every way it is closed x the focus left further down or a grid's cell box
    // left open: opened again, its first control has the keyboard, and keys typed there store
    // what they store on a first opening, and nothing else.
    void aReopenedWindowStartsAsOnItsFirstOpening_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("cellBox");
        for (int i = 0; i < int(windowCases().size()); ++i) {
            const WindowCase& c = windowCases()[std::size_t(i)];
            for (Way w : {CloseAll, CloseAllLanguageSame, LanguageChanged, CloseAllLanguageChanged, FileNew})
                for (bool box : {false, true})
                    if (!box || c.gridPage >= 0)
                        QTest::addRow("%s, %s, %s", c.name, wayName(w),
                                      box ? "cell box open" : "focus further down")
                            << i << int(w) << box;
        }
    }
    void aReopenedWindowStartsAsOnItsFirstOpening() {
        QFETCH(int, window);
        QFETCH(int, way);
        QFETCH(bool, cellBox);
        const WindowCase& c = windowCases()[std::size_t(window)];
        QTemporaryDir dir;
        test::Running p;
        RadioImage image = test::programmedImage(code::ModelF8, 0x01, {{1, FullRecord}});
        image.set(0x11D, 1);
        image.set(0x160, 1);
        p.script.expectFile(test::writeDataFile(dir.filePath("reopen.dat"), image));
        p.trigger("MnuFileOpen");
        p.grid().setCurrentGridCell(1, ColRxFreq);

        // The first opening puts the keyboard in the first control.
        QWidget* form = openWindow(p, c);
        QVERIFY(form);
        QTRY_COMPARE(focusName(), QString(c.firstControl));

        if (cellBox) {
            auto* tabs = form->findChild<QTabWidget*>("SSTab1");
            if (tabs) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.gridPage).center());
            }
            pressKeys(c.cellKeys);
            QVERIFY(QApplication::focusWidget()->inherits("QLineEdit"));
        } else {
            for (int i = 0; i < c.tabsOn; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(focusName() != c.firstControl);
        }

        switch (Way(way)) {
        case CloseAll:
        case CloseAllLanguageSame:
        case CloseAllLanguageChanged:
            chooseByKeys(p, Qt::Key_W, Qt::Key_W);
            QVERIFY(!p.windowMenu().entry(c.entry).visible);
            if (way == CloseAll)
                break;
            p.script.expectDialog("LanguageForm", test::chooseLanguage(way == CloseAllLanguageChanged));
            chooseByKeys(p, Qt::Key_S, Qt::Key_L);
            break;
        case LanguageChanged:
            p.script.expectDialog("LanguageForm", test::chooseLanguage(true));
            chooseByKeys(p, Qt::Key_S, Qt::Key_L);
            break;
        case FileNew:
            p.script.expectMessage("All data will be cleared.", platform::MsgButton::Ok);
            chooseByKeys(p, Qt::Key_F, Qt::Key_N);
            break;
        }
        KARVO_VERIFY_DIALOGS(p.script);
        if (cellBox && way != FileNew) // the entry typed into the box is kept
            COMPARE_IMAGES(p.state.document.image, withStores(image, c.cellStores));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        form = openWindow(p, c);
        QVERIFY(form);
        QTRY_COMPARE(focusName(), QString(c.firstControl));
        if (auto* tabs = form->findChild<QTabWidget*>("SSTab1"))
            QCOMPARE(tabs->currentIndex(), 0);
        const RadioImage before = p.state.document.image;
        pressKeys(c.typed);
        if (c.entry == EntryChannelEdit) {
            auto* editor = static_cast<ChannelEditForm*>(form);
            QCOMPARE(editor->channelBox()->text(), QString("4"));
            QCOMPARE(editor->channel(), 4);
            QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!p.windowMenu().isOpen(EntryChannelEdit));
        }
        (void)QTest::qWaitFor([&] { return p.state.document.image == withStores(before, c.stores); }, 1000);
        COMPARE_IMAGES(p.state.document.image, withStores(before, c.stores));

        // Showing the grid's page gives the grid the keys, as on a first opening.
        auto* tabs = form->findChild<QTabWidget*>("SSTab1");
        if (cellBox && tabs) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.gridPage).center());
            pressKeys(c.cellKeys);
            QVERIFY(QApplication::focusWidget()->inherits("QLineEdit"));
            COMPARE_IMAGES(p.state.document.image, withStores(withStores(before, c.stores), c.cellStores));
        }
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // The channel table's Channel Edit button opens the editor in its channel box however the
    // editor was left with the focus in a list: still open (the language dialog answered OK with
    // the language unchanged, another window in front), hidden with the table by the table's close
    // box, or unloaded by the table's Close button. The keys typed next pick a channel and store
    // nothing, and an untouched Close stores nothing.
    void theChannelEditButtonOpensTheChannelBox_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"language OK unchanged", "another window in front", "table's close box",
                                "table's Close button"})
            QTest::newRow(way) << QString(way);
    }
    void theChannelEditButtonOpensTheChannelBox() {
        QFETCH(QString, way);
        QTemporaryDir dir;
        test::Running p;
        const RadioImage image = test::programmedImage(code::ModelF8, 0x01, {{1, FullRecord}});
        p.script.expectFile(test::writeDataFile(dir.filePath("reopen.dat"), image));
        p.trigger("MnuFileOpen");
        p.grid().setCurrentGridCell(1, ColRxFreq);
        const WindowCase& c = windowCases().back();
        QVERIFY(openWindow(p, c));
        QTRY_COMPARE(focusName(), QString("txtChannel"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("ComDecode"));

        if (way == "language OK unchanged") {
            p.script.expectDialog("LanguageForm", test::chooseLanguage(false));
            chooseByKeys(p, Qt::Key_S, Qt::Key_L);
            QVERIFY(p.windowMenu().isOpen(EntryChannelEdit));
            QCOMPARE(focusName(), QString("ComDecode")); // nothing closed: the list keeps it
        } else if (way == "another window in front") {
            p.trigger("MnuEditOptionalFeatures");
        } else if (way == "table's close box") {
            test::clickCloseBox(p.channelFrame());
            QTRY_VERIFY(!p.channelFrame()->isVisible());
        } else {
            QTest::mouseClick(p.channels().closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!p.windowMenu().isOpen(EntryChannelEdit));
        }
        KARVO_VERIFY_DIALOGS(p.script);

        QWidget* form = openWindow(p, c);
        QVERIFY(form);
        QTRY_COMPARE(focusName(), QString("txtChannel"));
        auto* editor = static_cast<ChannelEditForm*>(form);
        QCOMPARE(editor->channel(), 1);
        pressKeys(c.typed);
        QCOMPARE(editor->channel(), 4);
        QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!p.windowMenu().isOpen(EntryChannelEdit));
        COMPARE_IMAGES(p.state.document.image, image);
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // The channel table is only hidden, never unloaded, but it too opens again as on its first
    // opening: the grid has the keyboard and no cell editor is left standing, whichever editor was
    // open and however the table was put away. What was typed into the box is stored first.
    void theChannelTableOpensAgainWithoutItsCellEditor_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("column");
        for (const char* way : {"Close All", "table's close box", "table's Close button"})
            for (int column : {int(ColRxFreq), int(ColPower)})
                QTest::addRow("%s, %s", way, column == ColRxFreq ? "RX box typed" : "power list")
                    << QString(way) << column;
    }
    void theChannelTableOpensAgainWithoutItsCellEditor() {
        QFETCH(QString, way);
        QFETCH(int, column);
        QTemporaryDir dir;
        test::Running p;
        const RadioImage image = test::programmedImage(code::ModelF8, 0x01, {{1, FullRecord}});
        p.script.expectFile(test::writeDataFile(dir.filePath("reopen.dat"), image));
        p.trigger("MnuFileOpen");
        activate(p);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&p.grid()));
        QWidget* editor = column == ColRxFreq ? static_cast<QWidget*>(p.channels().inputBox())
                                              : static_cast<QWidget*>(p.channels().inputList());
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, p.grid().cellRect(1, column).center());
        QTRY_VERIFY(editor->isVisible() && editor->hasFocus());
        if (column == ColRxFreq)
            pressKeys({Qt::Key_1, Qt::Key_4, Qt::Key_7});

        if (way == "Close All")
            chooseByKeys(p, Qt::Key_W, Qt::Key_W);
        else if (way == "table's close box")
            test::clickCloseBox(p.channelFrame());
        else
            QTest::mouseClick(p.channels().closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!p.channelFrame()->isVisible());
        if (column == ColRxFreq) // what was typed is kept
            QCOMPARE(p.cell(1, ColRxFreq), QString("147.00000"));
        const RadioImage before = p.state.document.image;

        p.trigger("MnuEditChannelInformation");
        activate(p);
        QTRY_VERIFY(p.channelFrame()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&p.grid()));
        QVERIFY(p.channels().inputBox()->isHidden());
        QVERIFY(p.channels().inputList()->isHidden());
        QCOMPARE(p.state.document.image, before);

        // A cell opens its box as on a first opening, and Enter stores the entry.
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, p.grid().cellRect(3, ColRxFreq).center());
        QTRY_VERIFY(p.channels().inputBox()->isVisible() && p.channels().inputBox()->hasFocus());
        pressKeys({Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Return});
        QTRY_COMPARE(p.cell(3, ColRxFreq), QString("150.00000"));
        QCOMPARE(p.state.document.image.at(0x030), quint8(0x00));
        QCOMPARE(p.state.document.image.at(0x033), quint8(0x15));
        KARVO_VERIFY_DIALOGS(p.script);
    }
};

} // namespace karvo

KARVO_PROGRAM_TEST_MAIN(karvo::TestReopenedWindows)
#include "tst_reopened_windows.moc"
