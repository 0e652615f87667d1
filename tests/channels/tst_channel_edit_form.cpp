#include "channels/channel_edit_form.h"

#include "model/priority_link.h"
#include "program/program_fixture.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QToolButton>

using namespace karvo;
using namespace karvo::test;

namespace {

// 146.52 MHz, no tone, DTMF signalling off: compander off, busy lock Carrier, SP unmute code 00,
// narrow and high power, beat shift off, PTT ID on (DTMF), auto-dial memory 3.
constexpr const char* CarrierRecord = "00206514 00256514 ffff ffff 08 af b1 fa";

// The program with a data file of these channels opened, and the channel editor at hand.
struct Editing {
    QTemporaryDir dir;
    Running p;

    explicit Editing(const std::vector<std::pair<int, const char*>>& channels, std::uint8_t model = 0xF8,
                     std::uint8_t band = 0x01, int pttIdType = 0) {
        RadioImage image = programmedImage(model, band, channels);
        image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        const QString path = writeDataFile(dir.filePath("edit.dat"), image);
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        QApplication::setActiveWindow(&p.window());
    }

    // The Channel Edit button on a row of the table.
    ChannelEditForm* open(int row) {
        p.grid().setCurrentGridCell(row, ColRxFreq);
        p.channels().channelEditButton()->click();
        return editor();
    }
    ChannelEditForm* editor() {
        return qobject_cast<ChannelEditForm*>(p.window().windows().window(EntryChannelEdit));
    }
    QByteArray record(int channel) { return bytesAt(p.state.image, addr::channelRecord(channel), 16); }
    int byte(int channel, int k) { return p.state.image.at(addr::channelRecord(channel) + k); }
    QStringList items(QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
};

// The focus leaves a control for the next one as the Tab key moves it.
void leave(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void enter(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

} // namespace

class TestChannelEditForm : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void openingLoadsTheTablesCurrentChannel() {
        Editing e({{1, SimplexQtRecord}, {2, CarrierRecord}});
        const QByteArray before = e.record(2);
        ChannelEditForm* ed = e.open(2);
        QVERIFY(ed);
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->channelBox()->text(), QString("2"));
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QCOMPARE(ed->txBox()->text(), QString("146.52500"));
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QCOMPARE(ed->encodeList()->currentText(), QString("None"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("High"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Narrow"));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Carrier"));
        QCOMPARE(ed->pttIdList()->currentText(), QString("On"));
        QCOMPARE(ed->autoDialList()->currentText(), QString("3"));
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QVERIFY(!ed->companderBox()->isChecked());
        QVERIFY(ed->txBox()->isEnabled());
        QVERIFY(ed->encodeList()->isEnabled());
        QVERIFY(!ed->priorityBox()->isEnabled());
        // Hidden for good, yet loaded.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ed->optSignalList(), ed->spUnmuteList(), ed->pttIdList(),
                                             ed->autoDialList(), ed->companderBox()})
            QVERIFY(!w->isVisible());
        QVERIFY(e.p.entryVisible(EntryChannelEdit));
        QVERIFY(e.p.entryChecked(EntryChannelEdit));
        // Loading writes back what it read.
        QCOMPARE(e.record(2), before);

        // The button again on the channel already shown refreshes the controls and selects the number.
        ed->busyLockList()->setCurrentIndex(-1);
        ed->channelBox()->deselect();
        e.p.channels().channelEditButton()->click();
        QCOMPARE(e.editor(), ed);
        QCOMPARE(ed->busyLockList()->currentText(), QString("Carrier"));
        QCOMPARE(ed->channelBox()->selectedText(), QString("2"));
        QCOMPARE(e.record(2), before);
    }

    // The channel box: clamp, wrap, Enter, keys dropped; the caption follows, the current row stays.
    void channelNumberBox() {
        Editing e({{1, SimplexQtRecord}, {5, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QLineEdit* box = ed->channelBox();
        enter(box);

        box->setText("17");
        QCOMPARE(box->text(), QString("16"));
        box->setText("5");
        QCOMPARE(ed->channel(), 5);
        QCOMPARE(e.p.state.currentRow, 1);
        QVERIFY(e.p.entryCaption(EntryChannel).endsWith(" - 5 ]"));
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));

        box->setText("1");
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QString("16"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("1"));
        QTest::mouseClick(ed->downButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("16"));
        QTest::mouseClick(ed->upButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("1"));

        // Typing over the selected number, then Up.
        box->selectAll();
        QTest::keyClicks(box, "5");
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("6"));

        // A third digit and Backspace are dropped; Enter corrects.
        box->setText("12");
        box->deselect();
        QTest::keyClick(box, Qt::Key_3);
        QCOMPARE(box->text(), QString("12"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("12"));
        box->setText("0");
        QCOMPARE(box->text(), QString("1"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QString("1"));
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(box->text(), QString("1"));
    }

    // The frequency boxes take digits and a point up to nine characters; the tone lists take
    // digits, the point and D, I, N (made capitals) up to five.
    void keyFilters() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QLineEdit* tx = ed->txBox();
        enter(tx);
        tx->clear();
        QTest::keyClicks(tx, "14a6.5-2500123");
        QCOMPARE(tx->text(), QString("146.52500"));
        QLineEdit* tone = ed->decodeList()->lineEdit();
        enter(ed->decodeList());
        tone->clear();
        QTest::keyClicks(tone, "d0x2i3n9");
        QCOMPARE(tone->text(), QString("D02I3"));
        tone->selectAll();
        QTest::keyClicks(tone, "88.5");
        QCOMPARE(tone->text(), QString("88.5"));
        leave(ed->encodeList());
        QCOMPARE(e.p.cell(1, ColDecode), QString("88.5"));
        QCOMPARE(e.p.cell(1, ColTxFreq), QString("146.52500"));
    }

    // A frequency typed and left for another child window is stored as well.
    void switchingToTheTableCommitsTheBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        enter(ed->txBox());
        ed->txBox()->setText("147");
        e.p.window().mdiArea()->setActiveSubWindow(e.p.channelFrame());
        QCoreApplication::processEvents();
        QCOMPARE(e.p.cell(1, ColTxFreq), QString("147.00000"));
        QCOMPARE(e.byte(1, 6), 0x70);
    }

    void eightChannelModelWrapsAtEight() {
        Editing e({{1, SimplexQtRecord}}, 0xF9, 0x01);
        QVERIFY(e.p.state.eightChannelModel);
        ChannelEditForm* ed = e.open(1);
        QLineEdit* box = ed->channelBox();
        box->setText("12");
        QCOMPARE(box->text(), QString("8"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("1"));
        QTest::mouseClick(ed->downButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("8"));
    }

    // Stepping onto an empty channel clears the controls and writes nothing into its record.
    void browsingAnEmptyChannelWritesNothing() {
        Editing e({{1, "00206514 00206514 9e02 9e02 41 ff b0 fc"}});
        QByteArray oddEmpty = hex("ffffffff ffffffff ffff ffff 7f ff b3 00");
        setRecord(e.p.state, 2, oddEmpty);
        const RadioImage before = e.p.state.image;
        ChannelEditForm* ed = e.open(1);
        QVERIFY(ed->beatShiftBox()->isChecked());
        ed->channelBox()->setText("2");
        QVERIFY(ed->rxBox()->text().isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ed->txBox(), ed->decodeList(), ed->encodeList(), ed->txPowerList(), ed->busyLockList(),
                 ed->beatShiftBox(), ed->scanAddBox(), ed->priorityBox()})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QCOMPARE(ed->autoDialList()->currentIndex(), -1);
        QVERIFY(e.p.state.image == before);
        // And back: channel 1 as it was.
        ed->channelBox()->setText("1");
        QVERIFY(ed->beatShiftBox()->isChecked());
        QVERIFY(e.p.state.image == before);
    }

    // Each control's store: the record bits, the table cell, at once.
    void fieldStores() {
        Editing e({{3, SimplexQtRecord}, {12, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(12);
        auto& s = e.p.state;

        ed->txPowerList()->setCurrentIndex(0); // High
        QCOMPARE(e.byte(12, 13) & 0x20, 0x20);
        QCOMPARE(e.p.cell(12, ColPower), QString("High"));
        ed->wideNarrowList()->setCurrentIndex(0); // Narrow
        QCOMPARE(e.byte(12, 13) & 0x10, 0x00);
        QCOMPARE(e.p.cell(12, ColWidth), QString("Narrow"));
        ed->beatShiftBox()->setChecked(false);
        QCOMPARE(e.byte(12, 13) & 0x40, 0x00);
        ed->beatShiftBox()->setChecked(true);
        QCOMPARE(e.byte(12, 13) & 0x40, 0x40);
        ed->companderBox()->setChecked(false);
        QCOMPARE(e.byte(12, 12) & 0x01, 0x00);

        // Decode 67.0 with the signalling column blank: Off, Carrier, QT/DQT, Option Signalling.
        QCOMPARE(e.items(ed->busyLockList()), (QStringList{"Off", "Carrier", "QT/DQT", "Option Signalling"}));
        ed->busyLockList()->setCurrentIndex(3);
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 3);
        ed->busyLockList()->setCurrentIndex(2);
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 2);
        ed->busyLockList()->setCurrentIndex(-1); // no selection: the byte stays
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 2);
        ed->spUnmuteList()->setCurrentIndex(2);
        QCOMPARE((e.byte(12, 12) >> 5) & 3, 2);
        ed->autoDialList()->setCurrentIndex(7);
        QCOMPARE(e.byte(12, 15), 0xFF);
        ed->autoDialList()->setCurrentIndex(-1);
        QCOMPARE(e.byte(12, 15), 0xF8);

        // Scan add: channel 12 is bit 3 of 0x17F, channel 3 bit 2 of 0x17E.
        s.image.set(addr::ScanAddBitsHigh, 0x00);
        s.image.set(addr::ScanAddBits, 0x00);
        ed->scanAddBox()->setChecked(false);
        ed->scanAddBox()->setChecked(true);
        QCOMPARE(int(s.image.at(addr::ScanAddBitsHigh)), 0x08);
        QCOMPARE(e.p.cell(12, ColScanAdd), QString("Yes"));
        ed->channelBox()->setText("3");
        ed->scanAddBox()->setChecked(false);
        ed->scanAddBox()->setChecked(true);
        QCOMPARE(int(s.image.at(addr::ScanAddBits)), 0x04);
    }

    // TX power and wide/narrow stay when the window is closed by its close box.
    void powerAndWidthSurviveTheCloseBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        ed->txPowerList()->setCurrentIndex(0);
        ed->wideNarrowList()->setCurrentIndex(0);
        e.p.window().windows().subWindow(EntryChannelEdit)->close();
        QVERIFY(!e.editor());
        QCOMPARE(e.byte(1, 13) & 0x30, 0x20);
    }

    // The hidden lists show the record on a load and a browse, and store none of it.
    void hiddenListsNeverResetTheRecord_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<QString>("record");
        QTest::newRow("sp unmute 01 in a one-item list, auto-dial byte 00, DTMF on")
            << 0 << "00206514 00206514 9e02 9e02 20 ff b1 00";
        QTest::newRow("fleet list 3") << 1 << "00206514 00206514 ffff ffff 42 ff b4 fb";
    }
    void hiddenListsNeverResetTheRecord() {
        QFETCH(int, pttIdType);
        QFETCH(QString, record);
        const QByteArray rec = QByteArray(record.toLatin1());
        Editing e({{1, rec.constData()}, {2, SimplexQtRecord}}, 0xF8, 0x01, pttIdType);
        const QByteArray before = e.record(1);
        ChannelEditForm* ed = e.open(1);
        QCOMPARE(e.record(1), before);
        ed->channelBox()->setText("2");
        ed->channelBox()->setText("1");
        QCOMPARE(e.record(1), before);
        ed->closeButton()->click();
        QCOMPARE(e.record(1), before);
    }

    // Emptying RX in the editor empties the channel, as the table does.
    void emptiedRxClearsTheChannel() {
        Editing e({{1, SimplexQtRecord}, {2, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(2);
        e.p.state.image.set(addr::ScanAddBits, 0x02);
        enter(ed->rxBox());
        ed->rxBox()->clear();
        QVERIFY(!ed->txBox()->isEnabled());
        leave(ed->channelBox());
        QCOMPARE(e.record(2), QByteArray(16, char(0xFF)));
        QCOMPARE(e.p.row(2, ColRxFreq, ColPttId), QStringList(9, QString()));
        QCOMPARE(int(e.p.state.image.at(addr::ScanAddBits)), 0x02);
    }

    // The Close button on an empty RX box clears the channel; on an empty channel it writes nothing.
    void closeWithEmptyRxClearsTheChannel() {
        Editing e({{1, SimplexQtRecord}, {2, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(2);
        ed->rxBox()->clear();
        ed->closeButton()->click();
        QVERIFY(!e.editor());
        QCOMPARE(e.record(2), QByteArray(16, char(0xFF)));
        QVERIFY(e.p.cell(2, ColRxFreq).isEmpty());

        setRecord(e.p.state, 3, hex("ffffffff ffffffff ffff ffff 7f ff b3 00"));
        const RadioImage before = e.p.state.image;
        ed = e.open(3);
        ed->closeButton()->click();
        QVERIFY(e.p.state.image == before);
    }

    // A new channel typed into an empty RX box gets its defaults and is stored.
    void newChannelFromTheRxBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(5);
        e.p.state.image.set(addr::ScanAddBits, 0x00);
        enter(ed->rxBox());
        QTest::keyClicks(ed->rxBox(), "146.52");
        QTest::keyClicks(ed->rxBox(), "x");
        QCOMPARE(ed->rxBox()->text(), QString("146.52"));
        QVERIFY(!ed->txBox()->isEnabled());
        leave(ed->channelBox());
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QVERIFY(ed->scanAddBox()->isChecked());
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QVERIFY(!ed->companderBox()->isChecked());
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("High"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Wide"));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Off"));
        QCOMPARE(e.record(5), hex("00206514 ffffffff ffff ffff 80 bf b0 f8"));
        QCOMPARE(e.p.row(5, ColRxFreq, ColScanAdd),
                 (QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes"}));
        QCOMPARE(int(e.p.state.image.at(addr::ScanAddBits)), 0x10);
    }

    // The editor's choices reach the table row; the table's entries reach the editor.
    void tableAndEditorMirrorEachOther() {
        Editing e({{1, SimplexQtRecord}, {4, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        e.p.grid().setCurrentGridCell(4, ColTxFreq);
        QCOMPARE(ed->channel(), 4);
        // A decode tone picked after stepping goes to the editor's channel, not the table's row.
        ed->channelBox()->setText("1");
        ed->decodeList()->setCurrentIndex(ed->decodeList()->findText("88.5"));
        QCOMPARE(e.p.cell(1, ColDecode), QString("88.5"));
        QCOMPARE(e.p.cell(4, ColDecode), QString("67.0"));
        enter(ed->decodeList());
        leave(ed->encodeList());
        QCOMPARE(e.byte(1, 8), 0x75);
        QCOMPARE(e.byte(1, 9), 0x03);

        // The table empties TX of the shown channel: the box empties, encode shows None, disabled.
        e.p.grid().setCurrentGridCell(1, ColTxFreq);
        e.p.state.texts.txFreqText.clear();
        ed->ShowTableTxEntry();
        QVERIFY(ed->txBox()->text().isEmpty());
        QVERIFY(!ed->encodeList()->isEnabled());
        QCOMPARE(ed->encodeList()->currentText(), QString("None"));

        // The table accepts an RX entry: the controls take the row's texts.
        auto& t = e.p.state.texts;
        t.rxFreqText = "150.00000";
        t.txFreqText = "151.00000";
        t.powerText = "Low";
        t.widthText = "";
        t.scanAddText = "No";
        ed->ShowTableRxEntry();
        QCOMPARE(ed->rxBox()->text(), QString("150.00000"));
        QCOMPARE(ed->txBox()->text(), QString("151.00000"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("Low"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Wide"));
        QVERIFY(!ed->scanAddBox()->isChecked());

        // The table empties RX: the controls clear.
        ed->ClearChannelEditControls();
        QVERIFY(ed->rxBox()->text().isEmpty());
        QVERIFY(!ed->decodeList()->isEnabled());
    }

    // The list rules through the window: picking a decode tone rebuilds both lists from byte 12.
    void decodeChoiceRebuildsTheLists() {
        Editing e({{1, "00206514 00206514 ffff ffff 18 ff b0 f8"}});
        ChannelEditForm* ed = e.open(1);
        // The signalling column is blank, so the lists take the signalling-on rows.
        QCOMPARE(e.items(ed->spUnmuteList()),
                 (QStringList{"Carrier", "Carrier + Opt.Sig.", "Carrier or Opt.Sig."}));
        QCOMPARE(e.items(ed->busyLockList()), (QStringList{"Off", "Carrier", "Option Signalling"}));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        ed->decodeList()->setCurrentIndex(1); // 67.0
        QCOMPARE(e.items(ed->spUnmuteList()),
                 (QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig."}));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        QCOMPARE((e.byte(1, 12) >> 3) & 3, 3);
    }

    // The priority link: the program's ticks only show, the user's tick stores 0x161.
    void priorityChannelBox() {
        Editing e({{3, SimplexQtRecord}, {4, SimplexQtRecord}, {7, SimplexQtRecord}});
        auto& s = e.p.state;
        s.priorityFixed = true;
        s.priorityChannelNo = 3;
        s.image.set(addr::ScanPriorityChannel, 3);
        ChannelEditForm* ed = e.open(3);
        QVERIFY(ed->priorityBox()->isEnabled());
        QVERIFY(ed->priorityBox()->isChecked());
        ed->channelBox()->setText("4");
        QVERIFY(!ed->priorityBox()->isChecked());
        QCOMPARE(s.priorityChannelNo, 3);
        ed->channelBox()->setText("3");
        QVERIFY(ed->priorityBox()->isChecked());

        ed->channelBox()->setText("7");
        s.priorityChannelInvalid = true;
        QTest::mouseClick(ed->priorityBox(), Qt::LeftButton);
        QCOMPARE(s.priorityChannelNo, 7);
        QVERIFY(!s.priorityChannelInvalid);
        QCOMPARE(int(s.image.at(addr::ScanPriorityChannel)), 7);
        QTest::mouseClick(ed->priorityBox(), Qt::LeftButton);
        QCOMPARE(s.priorityChannelNo, 0);
        QVERIFY(s.priorityChannelInvalid);
        QCOMPARE(int(s.image.at(addr::ScanPriorityChannel)), 0xFF);

        // The scan editor accepts channel 4 while the editor shows it: the box only shows the tick.
        ed->channelBox()->setText("4");
        priority_link::ChannelAccepted(s, 4);
        ed->ShowPriorityState();
        QVERIFY(ed->priorityBox()->isChecked());
        QCOMPARE(s.priorityChannelNo, 4);

        // Outside the Fixed mode the box is not offered.
        priority_link::ModeChosen(s, priority_link::PriorityMode::Selected);
        ed->ShowPriorityState();
        QVERIFY(!ed->priorityBox()->isEnabled());
        QVERIFY(!ed->priorityBox()->isChecked());
        ed->channelBox()->setText("3");
        QVERIFY(!ed->priorityBox()->isEnabled());
    }

    void rebuildPttIdList_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("fleet list 3") << 1 << 0xB4 << 10 << 4;
        QTest::newRow("dtmf on") << 0 << 0xB4 << 2 << 1;
        QTest::newRow("dtmf off") << 0 << 0xB0 << 2 << 0;
        QTest::newRow("no type") << 0xFF << 0xB1 << 0 << -1;
    }
    void rebuildPttIdList() {
        QFETCH(int, type);
        QFETCH(int, byte14);
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        e.p.state.image.set(addr::channelRecord(1) + 14, static_cast<std::uint8_t>(byte14));
        e.p.state.image.set(addr::PttIdType, static_cast<std::uint8_t>(type));
        ed->RebuildPttIdList();
        QTEST(ed->pttIdList()->count(), "count");
        QTEST(ed->pttIdList()->currentIndex(), "index");
        if (ed->pttIdList()->currentIndex() >= 0)
            QCOMPARE(e.p.cell(1, ColPttId), ed->pttIdList()->currentText());
        // On an empty channel the list has its items and no selection.
        ed->channelBox()->setText("2");
        ed->RebuildPttIdList();
        QTEST(ed->pttIdList()->count(), "count");
        QCOMPARE(ed->pttIdList()->currentIndex(), -1);
    }

    // Every control of the window fits inside its frame in both languages.
    void windowShowsEveryControl_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void windowShowsEveryControl() {
        QFETCH(bool, chinese);
        Editing e({{1, SimplexQtRecord}});
        e.p.state.languageChinese = chinese;
        ChannelEditForm* ed = e.open(1);
        QCOMPARE(ed->windowTitle(), chinese ? QString(" 信道编辑") : QString(" Channel Edit"));
        const QRect inside = ed->rect();
        for (QWidget* w : ed->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->parentWidget() != ed->findChild<QWidget*>("Picture1"))
                continue;
            QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestChannelEditForm)
#include "tst_channel_edit_form.moc"
