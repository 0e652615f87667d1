/*
 * Tests SwitchLanguage, which runs the language dialog and, when the language changes,
 * retranslates the window menu caption, the tone lists and the channel grid. FakeChannelWindow
 * stands in for the workbench and the grid. It records workbench calls through RecordingWorkbench
 * and keeps cells and widths in plain arrays, and its retranslate runs TranslateChannelGrid
 * against the state that switchTo points it at before each switch. Each test builds a state with
 * stateFor and fills grid rows with texts. It answers the dialog through ScriptedDialogs, then
 * compares rows, headers, captions, tone lists and the radio image.
 */
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/channel_codec.h"
#include "model/channel_translate.h"
#include "model/image_defaults.h"
#include "platform/text.h"
#include "shell/language_switch.h"
#include "support/recording_workbench.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace karvo;

namespace {

// The workbench as the switch sees it, with the channel window's grid: a 17 x 10 table of texts
// with column widths. Retranslating runs the grid translation the channel window runs.
struct FakeChannelWindow : test::RecordingWorkbench, ChannelGridView {
    // Row 0 holds the headers and rows 1-16 the channels. setRow and row() only touch columns 1
    // and up, so column 0 keeps whatever translation writes there.
    std::array<std::array<QString, ChannelGridColumns>, 17> cells;
    // Columns 8 and 9 start at width 0, the hidden state that hiddenColumnsEndEmpty relies on;
    // showAllColumns gives them a width.
    std::array<int, ChannelGridColumns> widths = {1265, 1492, 1492, 1472, 1472, 1152, 1046, 1172, 0, 0};
    // Set by switchTo just before SwitchLanguage; retranslate dereferences it, so it must not be
    // null when the switch reaches retranslation.
    const AppState* state = nullptr;

    // QStringList::value yields an empty string past the end, so a short list leaves the trailing
    // columns empty.
    void setRow(int r, const QStringList& columns1to9) {
        for (int c = 1; c < ChannelGridColumns; ++c)
            cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = columns1to9.value(c - 1);
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c < ChannelGridColumns; ++c)
            out << cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        return out;
    }
    QStringList headers() const {
        QStringList out;
        // Unlike row(), headers() returns all ten columns, column 0 included.
        for (const QString& t : cells[0])
            out << t;
        return out;
    }
    void showAllColumns() { widths[8] = widths[9] = 1000; }

    void retranslate() override {
        // The call is recorded before the grid is translated, so "retranslate" appears in calls
        // even if translation changes nothing.
        RecordingWorkbench::retranslate();
        TranslateChannelGrid(state->document, state->session.languageChinese, *this);
    }

    // at() throws std::out_of_range on a bad row or column instead of reading outside the arrays.
    std::string cellText(int row, int col) const override {
        return cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)).toStdString();
    }
    void setCellText(int row, int col, const std::string& text) override {
        cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) =
            QString::fromStdString(text);
    }
    int gridColumnCount() const override { return ChannelGridColumns; }
    int gridColumnWidth(int col) const override { return widths.at(static_cast<std::size_t>(col)); }
    void setGridColumnWidth(int col, int twips) override { widths.at(static_cast<std::size_t>(col)) = twips; }
    int gridRowCount() const override { return 17; }
    // Layout and free-space text are not tested here, so these overrides do nothing.
    ChannelGridLayout gridLayout() const override { return {}; }
    void setGridLayout(const ChannelGridLayout&) override {}
    void setFreeBytesText(const std::string&) override {}
};

// The model and band codes are set before InitAllFrameData, and eightChannelModel is derived
// afterwards from the resulting image. The tone lists are built in the starting language, so their
// first entry is the "None" word of that language.
AppState stateFor(std::uint8_t model, std::uint8_t band, bool chinese) {
    AppState state;
    state.session.languageChinese = chinese;
    state.document.image.setModelCode(model);
    state.document.image.setBandCode(band);
    InitAllFrameData(state.document, state.testMode);
    state.document.eightChannelModel = IsEightChannelModel(state.document.image);
    state.codec.buildToneLists(chinese);
    return state;
}

// Answers the language dialog with an entry of its list and OK (or Cancel).
std::function<void(QDialog&)> chooseLanguage(int entry, bool ok = true) {
    // Captures by value because the lambda runs later, when the dialog is opened inside
    // SwitchLanguage.
    return [=](QDialog& d) {
        d.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(entry);
        d.findChild<QPushButton*>(ok ? "CmdOK" : "CmdCancel")->click();
    };
}

bool switchTo(AppState& state, WindowMenu& windows, FakeChannelWindow& channel, int entry, bool ok = true) {
    test::ScriptedDialogs script;
    script.expectDialog("LanguageForm", chooseLanguage(entry, ok));
    channel.state = &state;
    // Returns whether the language changed; script.done then reports any expected dialog that
    // never appeared.
    const bool changed = SwitchLanguage(state.document, state.session, state.codec, windows, channel);
    QString why;
    if (!script.done(&why))
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    return changed;
}

// The texts the channel codec shows for channel r of a varied table, in one language: every word
// of the table appears somewhere in rows 1-16.
QStringList variedRow(int r, int pttIdType, bool chinese) {
    const QString none = str(StringId::None, chinese);
    const QStringList tones = {none, "67.0", "D023N", "D754I"};
    const QStringList signalling = {none, "DTMF", "FleetCall"};
    QString pttId;
    // Type 0 gives odd rows On and even rows Off.
    if (pttIdType == 0) {
        pttId = str(r % 2 ? StringId::On : StringId::Off, chinese); // On / Off
    } else {
        // v matches the low nibble that roundTripRestoresEveryWord writes into byte 14 of channel
        // r, (r - 1) % 15. For example, r = 1 and r = 16 give 0, Off; r = 2 gives 1, Own; r = 4
        // gives 3, fleet list 2.
        const int v = (r - 1) % 15;
        if (v == 1)
            pttId = str(StringId::Own, chinese); // Own
        else if (v >= 2 && v <= 9)
            pttId = str(StringId::FleetList, chinese) + " " + QString::number(v - 1);
        else
            pttId = str(StringId::Off, chinese); // Off, also for 10-14
    }
    // For r = 3 this gives "143.00000", an empty TX (3 % 3 == 0), tones D754I and None, High,
    // Wide, No, and signalling None. Over r = 1..16 every tone, power, width, yes/no and
    // signalling word appears.
    return {QString("%1.00000").arg(140 + r),
            r % 3 ? QString("%1.00000").arg(150 + r) : QString(),
            tones.at(r % 4),
            tones.at((r + 1) % 4),
            str(r % 2 ? StringId::High : StringId::Low, chinese),          // High / Low
            str((r / 2) % 2 ? StringId::Wide : StringId::Narrow, chinese), // Wide / Narrow
            str((r / 4) % 2 ? StringId::Yes : StringId::No, chinese),      // Yes / No
            signalling.at(r % 3),
            pttId};
}

// Columns 1-9 of one channel, with the two signalling columns left empty; kChineseRow is the same
// row after switching to Chinese.
const QStringList kEnglishRow = {"146.52000", "146.52000", "None", "67.0", "High", "Wide", "Yes", "", ""};
const QStringList kChineseRow = {"146.52000", "146.52000", "无", "67.0", "高", "宽带", "有", "", ""};

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
private slots:
    void noChangeDoesNothing_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("ok");
        // Cancel with Chinese picked and OK with English kept must both report no change.
        QTest::newRow("Cancel") << 1 << false;
        QTest::newRow("OK, same language") << 0 << true;
    }
    void noChangeDoesNothing() {
        QFETCH(int, entry);
        QFETCH(bool, ok);
        AppState state = stateFor(0xF8, 0x01, false);
        WindowMenu windows(state.session, state.cursor);
        windows.ShowWindowItem(EntryChannel);
        const QString caption = windows.entry(EntryChannel).caption;
        FakeChannelWindow channel;
        channel.setRow(1, kEnglishRow);
        QVERIFY(!switchTo(state, windows, channel, entry, ok));
        // Not a single workbench call may happen when nothing changed.
        QVERIFY(channel.calls.isEmpty());
        QCOMPARE(channel.row(1), kEnglishRow);
        QCOMPARE(windows.entry(EntryChannel).caption, caption);
        // The tone lists are not rebuilt either; their first entry stays English.
        QCOMPARE(QString::fromStdString(state.codec.decodeToneList().front()), QString("None"));
    }

    void switchesEverythingInOrder() {
        AppState state = stateFor(0xF8, 0x01, false);
        // The cursor is put on channel 5 to show that the caption is rebuilt naming channel 1
        // while the cursor itself does not move.
        state.cursor.currentRow = 5;
        state.cursor.currentChannel = 5;
        WindowMenu windows(state.session, state.cursor);
        windows.ShowWindowItem(EntryChannel);
        FakeChannelWindow channel;
        QVERIFY(switchTo(state, windows, channel, 1));
        QVERIFY(state.session.languageChinese);
        // The switch unloads editors and restores the channel window's place before setting the
        // title, and retranslates last.
        QCOMPARE(channel.calls,
                 (QStringList{"unloadEditors", "restoreChannelWindowPlace", "setMainTitle", "retranslate"}));
        QCOMPARE(channel.title, QString("KARVO: [VHF: 136-174 MHz(M)] [ 文件名:KARVO.dat]"));
        QCOMPARE(channel.headers(), (QStringList{"信道编号", "接收频率", "发射频率", "QT/DQT解码",
                                                 "QT/DQT编码", "发射功率", "宽/窄", "扫描添加", "", ""}));
        QCOMPARE(windows.entry(EntryChannel).caption, QString(" 信道信息 [ 信道 - 1 ]"));
        // The caption names channel 1, but the current channel stays.
        QCOMPARE(state.cursor.currentRow, 5);
        QCOMPARE(state.cursor.currentChannel, 5);
        // Both tone lists are rebuilt at full size in the new language.
        QCOMPARE(int(state.codec.decodeToneList().size()), ToneListSize);
        QCOMPARE(QString::fromStdString(state.codec.decodeToneList().front()), QString("无"));
        QCOMPARE(QString::fromStdString(state.codec.encodeToneList().front()), QString("无"));

        // Switching back checks the English caption, header and tone list after a Chinese round.
        QVERIFY(switchTo(state, windows, channel, 0));
        QCOMPARE(windows.entry(EntryChannel).caption, QString(" Channel Information [ Channel-1 ]"));
        QCOMPARE(channel.headers().first(), QString("Channel No."));
        QCOMPARE(QString::fromStdString(state.codec.encodeToneList().front()), QString("None"));
    }

    void visibleColumnsKeepTheirTitles_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("optSignal");
        QTest::newRow("to Chinese") << true << "可选信令";
        // The English header keeps its surrounding spaces, so the exact text is compared.
        QTest::newRow("to English") << false << " Opt Signal ";
    }
    void visibleColumnsKeepTheirTitles() {
        QFETCH(bool, chinese);
        QFETCH(QString, optSignal);
        AppState state = stateFor(0xF8, 0x01, !chinese);
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel;
        // With nonzero widths the switch writes titles into columns 8 and 9 instead of leaving
        // them empty.
        channel.showAllColumns(); // after a read from the radio
        QVERIFY(switchTo(state, windows, channel, chinese ? 1 : 0));
        QCOMPARE(channel.headers().value(8), optSignal);
        QCOMPARE(channel.headers().value(9), QString("PTT ID"));
    }

    void rowWordsAreTranslatedBothWays() {
        AppState state = stateFor(0xF8, 0x01, false);
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel;
        channel.setRow(1, kEnglishRow);
        // Row 2 has "No" in the scan column and "None" as a tone. Both become the same Chinese
        // character, so switching back must restore each by its column, not by the text alone.
        channel.setRow(2, {"440.00000", "", "D023N", "None", "Low", "Narrow", "No", "", ""});
        QVERIFY(switchTo(state, windows, channel, 1));
        QCOMPARE(channel.row(1), kChineseRow);
        QCOMPARE(channel.row(2), (QStringList{"440.00000", "", "D023N", "无", "低", "窄带", "无", "", ""}));
        QVERIFY(switchTo(state, windows, channel, 0));
        QCOMPARE(channel.row(1), kEnglishRow);
        QCOMPARE(channel.row(2),
                 (QStringList{"440.00000", "", "D023N", "None", "Low", "Narrow", "No", "", ""}));
    }

    // English -> Chinese -> English over a whole table with every word, columns 8 and 9 shown.
    void roundTripRestoresEveryWord_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::newRow("DTMF PTT ID") << 0;
        QTest::newRow("FleetCall PTT ID") << 1;
    }
    void roundTripRestoresEveryWord() {
        QFETCH(int, pttIdType);
        AppState state = stateFor(0xF8, 0x01, false);
        // The PTT ID texts depend on the image's PTT ID type and on byte 14 of each channel
        // record, not only on the grid text.
        state.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        for (int r = 1; r <= 16; ++r)
            state.document.image.set(addr::channelRecord(r) + 14,
                                     static_cast<std::uint8_t>(0xB0 + (r - 1) % 15));
        const RadioImage image = state.document.image;
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel;
        channel.showAllColumns();
        for (int r = 1; r <= 16; ++r)
            channel.setRow(r, variedRow(r, pttIdType, false));

        QVERIFY(switchTo(state, windows, channel, 1));
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(channel.row(r), variedRow(r, pttIdType, true));
        QVERIFY(switchTo(state, windows, channel, 0));
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(channel.row(r), variedRow(r, pttIdType, false));
        QCOMPARE(channel.headers(),
                 (QStringList{"Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc",
                              "TX Power", "W/N", "Scan Add", " Opt Signal ", "PTT ID"}));
        // Translation must only rewrite grid texts; the radio image is compared byte for byte with
        // its copy from before the switches.
        QVERIFY(state.document.image == image);
    }

    void emptyRowsAndRowsBeyondTheModelStayAlone() {
        // With eight channels, row 8 is the last that translation touches.
        AppState state = stateFor(0xF9, 0x21, false); // 8 channels
        QVERIFY(state.document.eightChannelModel);
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel;
        const QStringList noRx = {"", "146.00000", "None", "None", "High", "Wide", "Yes", "", ""};
        channel.setRow(3, noRx);
        channel.setRow(8, kEnglishRow);
        channel.setRow(9, kEnglishRow);
        QVERIFY(switchTo(state, windows, channel, 1));
        // Row 3 has no RX frequency and stays as it is; row 9 lies beyond the model's eight
        // channels and keeps its English words.
        QCOMPARE(channel.row(3), noRx);
        QCOMPARE(channel.row(8), kChineseRow);
        QCOMPARE(channel.row(9), kEnglishRow);
    }

    // Column 8 and the PTT ID column 9, with both columns shown. The FleetCall words themselves are
    // tabled with the codec; one row here shows the switch uses them.
    void signallingColumns_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<QString>("optBefore");
        QTest::addColumn<QString>("pttBefore");
        QTest::addColumn<QString>("optAfter");
        QTest::addColumn<QString>("pttAfter");
        // For type 0 the row text decides column 9: On becomes the Chinese "on", and Off or any
        // other text becomes "off". The opt-signal column translates None and keeps DTMF and
        // FleetCall.
        QTest::newRow("DTMF on") << 0 << 0xB1 << "None"
                                 << "On"
                                 << "无"
                                 << "开";
        QTest::newRow("DTMF off") << 0 << 0xB0 << "DTMF"
                                  << "Off"
                                  << "DTMF"
                                  << "关";
        QTest::newRow("DTMF other text") << 0 << 0xB1 << "FleetCall"
                                         << "xyz"
                                         << "FleetCall"
                                         << "关";
        // For type 1 the byte decides column 9: 0xB4 gives fleet list 3, and a low nibble of 15
        // leaves the cell empty. Type 2 leaves the PTT ID text untouched.
        QTest::newRow("fleet list 3") << 1 << 0xB4 << "None"
                                      << "Fleet List 3"
                                      << "无"
                                      << "队列表 3";
        QTest::newRow("low nibble 15") << 1 << 0xBF << "None"
                                       << "Off"
                                       << "无"
                                       << "";
        QTest::newRow("other type") << 2 << 0xB1 << "None"
                                    << "On"
                                    << "无"
                                    << "On";
    }
    void signallingColumns() {
        QFETCH(int, pttIdType);
        QFETCH(int, byte14);
        QFETCH(QString, optBefore);
        QFETCH(QString, pttBefore);
        QFETCH(QString, optAfter);
        QFETCH(QString, pttAfter);
        AppState state = stateFor(0xF8, 0x01, false);
        state.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        state.document.image.set(addr::channelRecord(4) + 14, static_cast<std::uint8_t>(byte14));
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel;
        channel.showAllColumns();
        QStringList row = kEnglishRow;
        // The list holds columns 1-9, so index 7 is column 8 and index 8 is column 9.
        row[7] = optBefore;
        row[8] = pttBefore;
        channel.setRow(4, row);
        QVERIFY(switchTo(state, windows, channel, 1));
        QCOMPARE(channel.row(4).value(7), optAfter);
        QCOMPARE(channel.row(4).value(8), pttAfter);
    }

    void hiddenColumnsEndEmpty() {
        AppState state = stateFor(0xF8, 0x01, false);
        state.document.image.set(addr::PttIdType, 1);
        state.document.image.set(addr::channelRecord(1) + 14, 0xB4);
        WindowMenu windows(state.session, state.cursor);
        FakeChannelWindow channel; // columns 8 and 9 hidden
        channel.setRow(1, kEnglishRow);
        QVERIFY(switchTo(state, windows, channel, 1));
        QCOMPARE(channel.row(1), kChineseRow);
        // With columns 8 and 9 hidden, their headers end empty, even though channel 1 carries PTT
        // ID data.
        QCOMPARE(channel.headers().value(8), QString());
        QCOMPARE(channel.headers().value(9), QString());
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
