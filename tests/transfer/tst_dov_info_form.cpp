/*
 * Tests the radio information window and the two text helpers behind it. GetModelBandText maps a
 * model byte and a band byte to display texts, and SerialNumberText turns chosen RadioInfo bytes
 * into a fixed 18-character line. The window test builds an AppState, puts codes into the document
 * image and bytes into testMode.radioInfo, and checks that DOVInfoForm reads both when it is
 * constructed. It also checks that the form enables the disabled main window again whether it is
 * closed with its button or simply deleted. Its hidden Help button must open a page chosen by
 * language.
 */
#include "link/link_test_support.h"
#include "model/app_state.h"
#include "platform/twips.h"
#include "transfer/dov_info_form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace karvo;

namespace {

using Info = std::array<std::uint8_t, RadioInfoLength>;

// Builds an all-zero RadioInfo block and overwrites only the listed (position, value) pairs, so
// each test row names just the bytes it cares about; positions must lie inside RadioInfoLength.
Info infoWith(std::initializer_list<std::pair<int, int>> bytes) {
    Info info{};
    for (auto [pos, value] : bytes)
        info[static_cast<std::size_t>(pos)] = static_cast<std::uint8_t>(value);
    return info;
}

// Fills the three shown fields with distinct characters: 'A' to 'G' at positions 1 to 7, 'X' at 13
// and '1' to '8' at 17 to 24.
Info lettersAndDigits() {
    Info info{};
    for (int i = 0; i < 7; ++i)
        info[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>('A' + i);
    info[13] = 'X';
    for (int i = 0; i < 8; ++i)
        info[static_cast<std::size_t>(17 + i)] = static_cast<std::uint8_t>('1' + i);
    return info;
}

} // namespace

// Registers the array type so it can be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(Info)

// The radio information window: its texts from the image and RadioInfo, and its closing.
class TestDovInfoForm : public QObject {
    Q_OBJECT
private slots:
    void modelAndBandTexts_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("modelText");
        QTest::addColumn<QString>("bandText");
        // Each row gives a model code, a band code and the two texts expected back; the row names
        // mark where the expected band text keeps an irregular spelling or drops the suffix digit.
        QTest::newRow("F8 01") << 0xF8 << 0x01 << "KARVO"
                               << "VHF: 136-174 MHz(M)";
        QTest::newRow("F8 33") << 0xF8 << 0x33 << "KARVO"
                               << "UHF: 440-480 MHz(C)";
        QTest::newRow("F8 53") << 0xF8 << 0x53 << "KARVO"
                               << "UHF: 350-370 MHz(C6)";
        QTest::newRow("F8 83") << 0xF8 << 0x83 << "KARVO"
                               << "UHF: 490-512 MHz";
        QTest::newRow("F9 02") << 0xF9 << 0x02 << "KARVO"
                               << "VHF2: 136-150 MHz";
        QTest::newRow("F9 03") << 0xF9 << 0x03 << "KARVO"
                               << "VHF2: 150-174 MHz";
        QTest::newRow("F9 33, letters as the radio has them") << 0xF9 << 0x33 << "KARVO"
                                                              << "UH2F: 440-480 MHz(C)";
        QTest::newRow("F9 63") << 0xF9 << 0x63 << "KARVO"
                               << "UHF2: 370-390 MHz(C5)";
        QTest::newRow("FC 01") << 0xFC << 0x01 << "KARVO"
                               << "VHF3: 136-174 MHz(M)";
        QTest::newRow("FC 63, without the 3") << 0xFC << 0x63 << "KARVO"
                                              << "UHF: 370-390 MHz(C5)";
        QTest::newRow("FC 73") << 0xFC << 0x73 << "KARVO"
                               << "UHF3: 400-470 MHz(C7)";
        QTest::newRow("FC 83") << 0xFC << 0x83 << "KARVO"
                               << "UHF3: 490-512 MHz";
        // For a known model, a pair absent from the table gives two empty texts, while an unknown
        // model byte falls back to one fixed pair, as the rows with 0x00 and 0xFF show.
        QTest::newRow("F9 01: no such pair") << 0xF9 << 0x01 << ""
                                             << "";
        QTest::newRow("F8 73: no such pair") << 0xF8 << 0x73 << ""
                                             << "";
        QTest::newRow("FC 02: no such pair") << 0xFC << 0x02 << ""
                                             << "";
        QTest::newRow("00 01: other model") << 0x00 << 0x01 << "KARVO"
                                            << "VHF: 136-174 MHz(K)";
        QTest::newRow("FF 21: other model") << 0xFF << 0x21 << "KARVO"
                                            << "VHF: 136-174 MHz(K)";
    }

    void modelAndBandTexts() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QString, modelText);
        QFETCH(QString, bandText);
        const ModelBandText t =
            GetModelBandText(static_cast<std::uint8_t>(model), static_cast<std::uint8_t>(band));
        QCOMPARE(t.model, modelText);
        QCOMPARE(t.band, bandText);
    }

    void serialNumberText_data() {
        QTest::addColumn<Info>("info");
        QTest::addColumn<QString>("text");
        // Worked example: 7 letters, a blank, the one byte at 13, a blank and 8 digits make
        // 7+1+1+1+8 = 18 characters.
        QTest::newRow("letters, X, digits") << lettersAndDigits() << "ABCDEFG X 12345678";
        // An all-zero block yields 18 blanks, so a zero byte shows as a space and never as a NUL.
        QTest::newRow("zeros before any reply") << Info{} << QString(18, ' ');
        // Bytes below 0x20, 0x7F and bytes from the C1 range each become one blank, so every field
        // keeps its fixed width.
        QTest::newRow("control bytes show as blanks") << infoWith({{1, 'A'},
                                                                   {2, 0x00},
                                                                   {3, 0x0D},
                                                                   {4, 0x1F},
                                                                   {5, 0x7F},
                                                                   {6, 0x85},
                                                                   {7, 'B'},
                                                                   {13, 0x09},
                                                                   {17, '9'},
                                                                   {24, 0x0A}})
                                                      << "A     B   9       ";
        // Bytes at or above 0xA0 are read as Latin-1, so 0xC4, 0xE9 and 0xFF become Ä, é and ÿ at
        // their field positions.
        QTest::newRow("Latin-1 letters")
            << infoWith({{1, 0xC4}, {13, 0xE9}, {24, 0xFF}}) << QString("Ä       é        ÿ");
        // Only positions 1 to 7, 13 and 17 to 24 reach the text; bytes just outside each field,
        // and at 0 and 33, leave the line all blanks.
        QTest::newRow("positions not shown stay out")
            << infoWith({{0, 'Q'}, {8, 'Q'}, {12, 'Q'}, {14, 'Q'}, {16, 'Q'}, {25, 'Q'}, {33, 'Q'}})
            << QString(18, ' ');
    }

    void serialNumberText() {
        QFETCH(Info, info);
        QFETCH(QString, text);
        const QString shown = SerialNumberText(info);
        // Every row must give exactly 18 characters, whatever the bytes.
        QCOMPARE(shown.size(), 18);
        QCOMPARE(shown, text);
        // No shown character may be a control code: below 0x20, or from 0x7F to 0x9F.
        for (QChar c : shown)
            QVERIFY(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F));
    }

    void windowShowsTheImageModelAndTheSerialNumber() {
        AppState st;
        // Model 0xF9 with band 0x01 is a pair the table lacks, so both the model and the band
        // labels must stay empty.
        st.document.image.setModelCode(0xF9);
        st.document.image.setBandCode(0x01);
        // The NUL at position 2 must become a blank: 'K', six blanks for positions 2 to 7, the
        // separator, 'Z' and nine blanks make the expected 18 characters.
        st.testMode.radioInfo = infoWith({{1, 'K'}, {2, 0x00}, {13, 'Z'}});
        QWidget main;
        // The main window starts disabled so the test can see the form enable it again.
        main.setEnabled(false);
        auto* form = new DOVInfoForm(st.session, st.document, st.testMode, &main);
        QCOMPARE(form->LabModel->text(), QString());
        QCOMPARE(form->LabFreq->text(), QString());
        QCOMPARE(form->LabSN->text(), QString("K       Z         "));
        QVERIFY(!form->LabSN->text().contains(QChar(0)));
        QCOMPARE(form->LabVersion->text(), QString("V1.01"));
        // Although main is passed in, the form has no Qt parent, so it is a top-level window and
        // stays enabled while main is disabled.
        QCOMPARE(form->parentWidget(), nullptr);
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->size(), QSize(platform::Twips::toPx(4845), platform::Twips::toPx(2760)));
        QCOMPARE(form->LabSN->geometry(), QRect(108, 82, 198, 22));
        QVERIFY(form->lblSerialNum->alignment() & Qt::AlignRight);
        form->show();
        QVERIFY(form->isEnabled());
        // The QPointer turns null once the form is destroyed; WA_DeleteOnClose defers that
        // deletion to the event loop, which QTRY_VERIFY keeps running until it happens.
        QPointer<DOVInfoForm> guard = form;
        form->cmdClose->click();
        // Clicking Close enables main at once, before the deferred deletion.
        QVERIFY(main.isEnabled());
        QTRY_VERIFY(guard.isNull());
    }

    void hiddenHelpButtonOpensTheRadioInfoPage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("page");
        // The language flag picks the KARVO_e or the KARVO_c folder; the page name stays the same.
        QTest::newRow("English") << false << "KARVO_e/html/radioinfo.htm";
        QTest::newRow("Chinese") << true << "KARVO_c/html/radioinfo.htm";
    }
    void hiddenHelpButtonOpensTheRadioInfoPage() {
        QFETCH(bool, chinese);
        QFETCH(QString, page);
        test::RecordingHelp help;
        AppState st;
        st.session.languageChinese = chinese;
        QWidget main;
        DOVInfoForm form(st.session, st.document, st.testMode, &main);
        // The button is hidden, but click() still emits clicked, so its handler can be driven
        // directly.
        QVERIFY(form.cmdHelp->isHidden());
        form.cmdHelp->click();
        QCOMPARE(help.opened, QStringList{page});
    }

    void unloadingInAnyWayEnablesTheMainWindow() {
        AppState st;
        QWidget main;
        main.setEnabled(false);
        // Deleting a form that was never shown, with no close event, must still enable main, so
        // destruction alone is enough.
        delete new DOVInfoForm(st.session, st.document, st.testMode, &main);
        QVERIFY(main.isEnabled());
    }
};

QTEST_MAIN(TestDovInfoForm)
#include "tst_dov_info_form.moc"
