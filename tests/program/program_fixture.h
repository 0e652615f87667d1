#pragma once

#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/bcd.h"
#include "model/channel_codec.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "platform/text.h"
#include "shell/cpu_form.h"
#include "shell/main_toolbar.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace karvo::test {

// The program keeps its two settings in the user's config folder; every test program points that
// folder at a temporary one before the application starts.
inline QString settingsFile() {
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Zarq/KARVO.conf");
}

inline void removeSettings() {
    QFile::remove(settingsFile());
}

// Leaves the settings as an earlier run would have: value name -> text.
inline void presetSettings(const QList<QPair<QString, QString>>& values) {
    removeSettings();
    QSettings s(settingsFile(), QSettings::IniFormat);
    for (const auto& [name, value] : values)
        s.setValue("BackUp/" + name, value);
    s.sync();
}

inline QString storedSetting(const QString& name) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value("BackUp/" + name, "<missing>").toString();
}

// A channel record as bytes written in hex ("00206514 ..."), blanks ignored.
inline std::vector<std::uint8_t> recordBytes(const char* hex) {
    const QByteArray b = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    return {b.begin(), b.end()};
}

// 146.52 MHz simplex with 67.0 QT both ways, low power, wide.
inline constexpr const char* SimplexQtRecord = "00206514 00206514 9e02 9e02 81 df b0 f8";
inline const QStringList SimplexQtRow = {"146.52000", "146.52000", "67.0", "67.0", "Low", "Wide"};

// An image of a model's defaults with a few channels programmed.
inline RadioImage programmedImage(std::uint8_t modelCode, std::uint8_t bandCode,
                                  const std::vector<std::pair<int, const char*>>& channels) {
    AppState s;
    s.document.image.setModelCode(modelCode);
    s.document.image.setBandCode(bandCode);
    InitAllFrameData(s.document, s.testMode);
    for (const auto& [channel, hex] : channels)
        s.document.image.write(addr::channelRecord(channel), recordBytes(hex));
    return s.document.image;
}

// Answers for the program's modal dialogs.
inline std::function<void(QDialog&)> chooseLanguage(bool chinese) {
    return [chinese](QDialog& d) {
        d.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(chinese ? 1 : 0);
        d.findChild<QPushButton*>("CmdOK")->click();
    };
}

inline std::function<void(QDialog&)> chooseModel(int modelPosition, int rangePosition) {
    return [=](QDialog& d) {
        d.findChild<QComboBox*>("cboModelType")->setCurrentIndex(modelPosition);
        d.findChild<QComboBox*>("cboFreq")->setCurrentIndex(rangePosition);
        d.findChild<QPushButton*>("cmdOK")->click();
    };
}

// Types two hex digits into a cell of the memory map (row 1 is address 0x000) and commits them.
inline void typeMemoryCell(QDialog& d, int address, const QString& digits) {
    auto& form = static_cast<CPUForm&>(d);
    form.setCurrentCell(address / 16 + 1, address % 16 + 1);
    QTest::keyClick(form.msgMemory(), Qt::Key_Return);
    QTest::keyClick(form.txtMemory(), Qt::Key_Backspace);
    QTest::keyClicks(form.txtMemory(), digits);
    QTest::keyClick(form.txtMemory(), Qt::Key_Return);
}

// The memory map with these bytes typed in, then OK.
inline std::function<void(QDialog&)> editMemory(const QList<QPair<int, QString>>& cells) {
    return [cells](QDialog& d) {
        for (const auto& [address, digits] : cells)
            typeMemoryCell(d, address, digits);
        d.findChild<QPushButton*>("cmdOK")->click();
    };
}

// Writes a data file holding an image; returns its path.
inline QString writeDataFile(const QString& path, const RadioImage& image) {
    const std::vector<std::uint8_t> bytes = DataFileBytes(image);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

inline QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every child window of the main window by name: the editors' Window entries, the channel table
// and the tree.
inline QList<QPair<const char*, int>> childWindowList() {
    return {
        {"channel table", EntryChannel},
        {"optional features", EntryOptional},
        {"key assignment", EntryKeyAssign},
        {"scan", EntryScan},
        {"DTMF", EntryDtmf},
        {"FleetCall", EntryFleetcall},
        {"test frequency", EntryTestChannel},
        {"embedded message", EntryEmbedInfo},
        {"channel editor", EntryChannelEdit},
        {"navigation tree", WindowHost::TreeIndex},
    };
}

// The whole program, started, with every box and dialog answered from `script`.
struct Running {
    ScriptedDialogs script;
    AppState state;
    std::unique_ptr<Program> program;

    Running() {
        program = std::make_unique<Program>(state);
        program->start();
    }

    MDIForm1& window() { return program->window(); }
    ChannelForm& channels() { return *program->channelForm(); }
    ChannelGrid& grid() { return *channels().grid(); }
    WindowMenu& windowMenu() { return window().windowMenu(); }
    QMdiSubWindow* channelFrame() { return window().childWindows().subWindow(EntryChannel); }

    void trigger(const QString& name) {
        QAction* a = window().action(name);
        QVERIFY2(a, qPrintable("no action " + name));
        a->trigger();
    }

    // Opens child window `index` (an editor entry, the channel table or the tree) as the program
    // does and gives its frame, or nullptr.
    QMdiSubWindow* openChild(int index) {
        if (index == WindowHost::TreeIndex)
            trigger("MnuViewTreeView");
        else if (index != EntryChannel)
            window().childWindows().OpenEditor(index);
        return window().childWindows().subWindow(index);
    }

    // A click on a toolbar button (MainToolbar::Position).
    void clickToolbar(int position) {
        QAction* a = window().toolbar()->positionAction(position);
        QWidget* button = a ? window().toolbar()->widgetForAction(a) : nullptr;
        QVERIFY2(button, qPrintable(QString("no toolbar button at %1").arg(position)));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Keys pressed with the main window active and the focus where the program left it.
    void press(const QKeySequence& keys) {
        QApplication::setActiveWindow(&window());
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keySequence(target, keys);
    }

    QString cell(int row, int column) { return qs(grid().cellText(row, column)); }
    // Columns `from` to `to` of a grid row.
    QStringList row(int r, int from = ColRxFreq, int to = ColWidth) {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << cell(r, c);
        return out;
    }
    // The free channel memory the channel window shows.
    QString freeBytes() { return channels().blankChannelLabel()->text(); }
    // The label the user sees in front of channel row r.
    QString rowLabel(int r) { return grid().model()->headerData(r - 1, Qt::Vertical).toString(); }
    QStringList headers() { return row(0, ColChannelNo, ColPttId); }
    // Channel rows of the grid (the title row not counted).
    int channelRows() { return grid().gridRowCount() - 1; }

    QString entryCaption(int k) { return window().action("MnuWindowSub" + QString::number(k))->text(); }
    bool entryVisible(int k) { return window().action("MnuWindowSub" + QString::number(k))->isVisible(); }
    bool entryChecked(int k) { return window().action("MnuWindowSub" + QString::number(k))->isChecked(); }
    bool windowMenuVisible() { return window().action("MnuWindow")->isVisible(); }
};

} // namespace karvo::test

// main() of a program test: the settings go to a temporary folder of their own.
#define KARVO_PROGRAM_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char** argv) {                                                                        \
        QTemporaryDir config;                                                                                \
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());                                             \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
