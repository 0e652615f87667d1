/*
 * Tests how the last radio model and the interface language are carried from one run to the next
 * through an INI settings file. main points XDG_CONFIG_HOME at a temporary folder before the
 * application object exists, so SettingsStore resolves its file there. The helpers open that same
 * file with their own QSettings to preset or inspect values without going through the store. init
 * deletes the file before each slot, so every test begins as a first start. Data rows pin down how
 * the stored texts are parsed, and the scenario slots run ReadStartupSettings and, where needed,
 * InitAllFrameData and StoreSettingsAtExit, then check both the image codes and the file.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/settings_store.h"
#include "shell/exit_flow.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace karvo;

// Registers std::optional<QString> as a metatype so QTest data columns can carry it. An empty
// optional stands for a key that is absent, which is kept apart from a key stored as an empty
// string.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Points at the temporary folder owned by main. It is set before qExec runs any slot and stays
// valid until qExec returns.
QTemporaryDir* configHome = nullptr;

QString settingsFile() {
    // This relative path has to match where SettingsStore puts its file under the config home;
    // settingsLiveUnderTheUsersConfigFolder checks that the two agree.
    return configHome->filePath("Zarq/KARVO.conf");
}

void removeSettings() {
    // The return value is ignored, so removing a file that does not exist, as on the first slot,
    // is harmless.
    QFile::remove(settingsFile());
}

// Writes values the way another run would have left them.
void presetValues(const QList<QPair<QString, QString>>& values) {
    // Opens the same file the store uses, but as a separate QSettings object.
    QSettings s(settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        s.setValue(key, value);
    // sync flushes the values to disk before the store under test opens the file; without it they
    // could still be held only in this object.
    s.sync();
}

QString storedValue(const QString& key) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    // The "<missing>" fallback lets tests tell a key that is absent from one stored empty.
    return s.value(key, "<missing>").toString();
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void settingsLiveUnderTheUsersConfigFolder() {
        SettingsStore store;
        QCOMPARE(store.fileName(), settingsFile());
    }

    // The band code is read from the sixth colon-separated pair and the model code from the
    // seventh; for example, "4A:35:38:31:34:21:F9:FF" gives band 0x21 and model 0xF9. Every
    // failing row falls back to band 0x01 and model 0xF8. The rows show that the text needs at
    // least 20 characters, so 19 fails and exactly 20 passes. They also show that only the band
    // and model pairs must be upper-case hex digits; case elsewhere is not checked.
    void lastModelCodes_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("model");
        using T = std::optional<QString>;
        QTest::newRow("default") << T("4A:35:38:31:34:01:F8:FF") << 0x01 << 0xF8;
        QTest::newRow("8-channel UHF") << T("4A:35:38:31:34:21:F9:FF") << 0x21 << 0xF9;
        QTest::newRow("exactly 20 characters") << T("4A:35:38:31:34:70:FC") << 0x70 << 0xFC;
        QTest::newRow("lower case elsewhere is fine") << T("4a:35:38:31:34:10:F8:ff") << 0x10 << 0xF8;
        QTest::newRow("missing") << T() << 0x01 << 0xF8;
        QTest::newRow("empty") << T("") << 0x01 << 0xF8;
        QTest::newRow("19 characters") << T("4A:35:38:31:34:21:F") << 0x01 << 0xF8;
        QTest::newRow("lower-case band") << T("4A:35:38:31:34:2a:F9:FF") << 0x01 << 0xF8;
        QTest::newRow("lower-case model") << T("4A:35:38:31:34:21:f9:FF") << 0x01 << 0xF8;
        QTest::newRow("not a hex digit") << T("4A:35:38:31:34:2G:F9:FF") << 0x01 << 0xF8;
        QTest::newRow("blank in model") << T("4A:35:38:31:34:21: 9:FF") << 0x01 << 0xF8;
    }
    void lastModelCodes() {
        QFETCH(std::optional<QString>, text);
        QFETCH(int, band);
        QFETCH(int, model);
        // ParseLastModel takes the optional itself, so a missing key and an empty string both
        // reach the defaults.
        const ModelCodes codes = ParseLastModel(text);
        QCOMPARE(int(codes.bandCode), band);
        QCOMPARE(int(codes.modelCode), model);
    }

    // FormatLastModel writes the eight identity bytes stored at addr::ModelIdentity as
    // colon-separated, upper-case, two-digit hex. The last byte, 0x0F, shows that the leading zero
    // is kept.
    void lastModelText() {
        RadioImage image;
        const std::uint8_t identity[] = {0x4A, 0x35, 0x38, 0x31, 0x34, 0x21, 0xF9, 0x0F};
        image.write(addr::ModelIdentity, identity);
        QCOMPARE(FormatLastModel(image), QString("4A:35:38:31:34:21:F9:0F"));
    }

    // The rows show the text being read as a number, with any nonzero value meaning Chinese. "0",
    // "00", "0.00", "yes", an empty string and a missing key all give false. "2", "-1", "0.5", "
    // 1" and "1 Chinese" give true, so leading blanks are skipped and text after the number is
    // ignored.
    void language_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("chinese");
        using T = std::optional<QString>;
        QTest::newRow("1") << T("1") << true;
        QTest::newRow("0") << T("0") << false;
        QTest::newRow("empty") << T("") << false;
        QTest::newRow("missing") << T() << false;
        QTest::newRow("other number") << T("2") << true;
        QTest::newRow("leading blank") << T(" 1") << true;
        QTest::newRow("no number") << T("yes") << false;
        QTest::newRow("00") << T("00") << false;
        QTest::newRow("minus one") << T("-1") << true;
        QTest::newRow("zero with a fraction of zeros") << T("0.00") << false;
        QTest::newRow("fraction only") << T("0.5") << true;
        QTest::newRow("number then text") << T("1 Chinese") << true;
    }
    void language() {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, chinese);
        QCOMPARE(ParseLanguage(text), chinese);
    }

    // On a first start the language flag is reset to false even though it was set to true
    // beforehand. The default model text is written to the file at once, during startup rather
    // than at exit.
    void firstStartCreatesTheKeyWithTheDefaultModel() {
        SettingsStore store;
        // No settings key exists yet, because init removed the file.
        QVERIFY(!store.zarqKeyExists());
        AppState state;
        state.session.languageChinese = true;
        ReadStartupSettings(state.session, state.document, store);
        QCOMPARE(int(state.document.image.bandCode()), 0x01);
        QCOMPARE(int(state.document.image.modelCode()), 0xF8);
        QVERIFY(!state.session.languageChinese);
        QVERIFY(QFile::exists(settingsFile()));
        QCOMPARE(storedValue("BackUp/LastModel"), QString("4A:35:38:31:34:01:F8:FF"));

        // InitAllFrameData runs before StoreSettingsAtExit, so the text stored at exit is
        // formatted from the image it prepared; for the default codes that text matches what
        // startup wrote.
        InitAllFrameData(state.document, state.testMode);
        StoreSettingsAtExit(state.session, state.document, store);
        QCOMPARE(storedValue("BackUp/LastModel"), QString("4A:35:38:31:34:01:F8:FF"));
        QCOMPARE(storedValue("BackUp/Language"), QString("0"));
    }

    // Band 0x21 with model 0xF9, the "8-channel UHF" row above, is also recognised by
    // IsEightChannelModel once it has been taken back into the image.
    void storedModelAndLanguageAreTakenBack() {
        presetValues({{"BackUp/LastModel", "4A:35:38:31:34:21:F9:FF"}, {"BackUp/Language", "1"}});
        SettingsStore store;
        AppState state;
        ReadStartupSettings(state.session, state.document, store);
        QCOMPARE(int(state.document.image.bandCode()), 0x21);
        QCOMPARE(int(state.document.image.modelCode()), 0xF9);
        QVERIFY(state.session.languageChinese);
        QVERIFY(IsEightChannelModel(state.document.image));
    }

    // A band pair containing a non-hex character falls back to the defaults. Startup does not
    // rewrite the file, so the malformed text stays until StoreSettingsAtExit replaces it. An
    // empty language value gives false.
    void malformedLastModelGivesTheDefaultsAndStaysUntilExit() {
        presetValues({{"BackUp/LastModel", "4A:35:38:31:34:2x:F9:FF"}, {"BackUp/Language", ""}});
        SettingsStore store;
        AppState state;
        ReadStartupSettings(state.session, state.document, store);
        QCOMPARE(int(state.document.image.bandCode()), 0x01);
        QCOMPARE(int(state.document.image.modelCode()), 0xF8);
        QVERIFY(!state.session.languageChinese);
        QCOMPARE(storedValue("BackUp/LastModel"), QString("4A:35:38:31:34:2x:F9:FF"));
    }

    // The key exists because Language is stored, so startup only falls back to the default model
    // and writes nothing: LastModel stays missing, unlike on a first start.
    void keyWithoutLastModelGivesTheDefaults() {
        presetValues({{"BackUp/Language", "1"}});
        SettingsStore store;
        AppState state;
        ReadStartupSettings(state.session, state.document, store);
        QCOMPARE(int(state.document.image.modelCode()), 0xF8);
        QVERIFY(state.session.languageChinese);
        QCOMPARE(storedValue("BackUp/LastModel"), QString("<missing>"));
    }

    // The file holds only another group, so the settings key counts as absent. Startup then writes
    // the default LastModel but not Language, which stays missing until exit.
    void emptySettingsGroupIsCreatedWithTheDefaultModel() {
        presetValues({{"Other/Thing", "x"}});
        SettingsStore store;
        QVERIFY(!store.settingsKeyExists());
        AppState state;
        ReadStartupSettings(state.session, state.document, store);
        QCOMPARE(storedValue("BackUp/LastModel"), QString("4A:35:38:31:34:01:F8:FF"));
        QCOMPARE(storedValue("BackUp/Language"), QString("<missing>"));
        QVERIFY(!state.session.languageChinese);
    }

    // The band and model codes are set directly on the image, and InitAllFrameData then prepares
    // the rest before exit.
    void exitStoresModelAndLanguage() {
        SettingsStore store;
        AppState state;
        state.document.image.setBandCode(0x21);
        state.document.image.setModelCode(code::ModelF9);
        InitAllFrameData(state.document, state.testMode);
        state.session.languageChinese = true;
        StoreSettingsAtExit(state.session, state.document, store);
        // The stored text differs from the default one in more than the band and model pairs, so
        // it follows the identity bytes in the image after InitAllFrameData rather than just the
        // two codes.
        QCOMPARE(storedValue("BackUp/LastModel"), QString("4A:36:38:31:39:21:F9:FF")); // identity J6819
        QCOMPARE(storedValue("BackUp/Language"), QString("1"));

        // The next start takes both back.
        AppState next;
        // A fresh AppState reading through the same store shows that both values survive the round
        // trip.
        ReadStartupSettings(next.session, next.document, store);
        QCOMPARE(int(next.document.image.bandCode()), 0x21);
        QCOMPARE(int(next.document.image.modelCode()), 0xF9);
        QVERIFY(next.session.languageChinese);
    }
};

// home owns the temporary folder until main returns, and QTemporaryDir then deletes it together
// with the settings file.
int main(int argc, char** argv) {
    // The settings location is fixed at first use, so the temporary folder comes first.
    auto home = std::make_unique<QTemporaryDir>();
    configHome = home.get();
    // Environment values are byte strings, so the path is passed in the local 8-bit encoding.
    qputenv("XDG_CONFIG_HOME", home->path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    TestSettingsStore tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_settings_store.moc"
