#include "shell/language_switch.h"

#include "model/captions.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/hook.h"
#include "platform/text.h"
#include "shell/language_form.h"
#include "frame/window_menu.h"

namespace karvo {

namespace {

// A word of the channel table, known in both languages.
struct Word {
    StringId id;
    bool matches(const QString& text) const { return text == str(id, true) || text == str(id, false); }
    QString in(bool chinese) const { return str(id, chinese); }
};

constexpr Word kNone{StringId::None}, kOff{StringId::Off}, kWide{StringId::Wide}, kNarrow{StringId::Narrow}, kYes{StringId::Yes}, kOn{StringId::On}, kHigh{StringId::High},
    kLow{StringId::Low}, kNo{StringId::No}, kFleetList{StringId::FleetList}, kOwn{StringId::Own};

QString pttIdText(const QString& current, int pttIdType, int byte14, bool chinese) {
    if (pttIdType == 0)
        return kOn.matches(current) ? kOn.in(chinese) : kOff.in(chinese);
    if (pttIdType != 1)
        return current;
    const int v = byte14 & 0x0F;
    if (v == 1)
        return kOwn.in(chinese);
    if (v >= 2 && v <= 9)
        return kFleetList.in(chinese) + QLatin1Char(' ') + QString::number(v - 1);
    if (v == 15)
        return QString();
    // 0, and 10-14, which the channel decoder shows as Off as well.
    return kOff.in(chinese);
}

} // namespace

QStringList ChannelGridHeaders(bool chinese, bool optSignalShown, bool pttIdShown) {
    QStringList headers = chinese ? QStringList{"信道编号",   "接收频率", "发射频率", "QT/DQT解码",
                                                "QT/DQT编码", "发射功率", "宽/窄",    "扫描添加"}
                                  : QStringList{"Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                                "QT/DQT Enc",  "TX Power",     "W/N",          "Scan Add"};
    headers << (optSignalShown ? (chinese ? QStringLiteral("可选信令") : QStringLiteral(" Opt Signal "))
                               : QString());
    headers << (pttIdShown ? QStringLiteral("PTT ID") : QString());
    return headers;
}

ChannelWindowTexts ChannelWindowTextsFor(bool chinese) {
    ChannelWindowTexts t;
    t.caption = qs(ResetChannelWindowCaption(chinese));
    t.close = str(StringId::Close, chinese);
    t.help = str(StringId::Help, chinese);
    t.channelEdit = str(StringId::ChannelEdit, chinese);
    t.freeArea = str(StringId::FreeAreaBytes, chinese);
    return t;
}

void TranslateChannelRows(const AppState& state, const LanguageSwitchHooks& hooks) {
    if (!hooks.cellText || !hooks.setCellText)
        return;
    const bool chinese = state.session.languageChinese;
    const int rows = state.document.eightChannelModel ? 8 : 16;
    const int pttIdType = state.document.image.at(addr::PttIdType);
    auto keepWord = [&](int r, int c, const Word& word) {
        if (word.matches(hooks.cellText(r, c)))
            hooks.setCellText(r, c, word.in(chinese));
    };
    auto eitherWord = [&](int r, int c, const Word& word, const Word& otherwise) {
        hooks.setCellText(r, c,
                          word.matches(hooks.cellText(r, c)) ? word.in(chinese) : otherwise.in(chinese));
    };
    for (int r = 1; r <= rows; ++r) {
        if (hooks.cellText(r, ColRxFreq).isEmpty())
            continue;
        keepWord(r, ColDecode, kNone);
        keepWord(r, ColEncode, kNone);
        eitherWord(r, ColPower, kHigh, kLow);
        eitherWord(r, ColWidth, kWide, kNarrow);
        eitherWord(r, ColScanAdd, kYes, kNo);
        keepWord(r, ColOptSignal, kNone);
        hooks.setCellText(r, ColPttId,
                          pttIdText(hooks.cellText(r, ColPttId), pttIdType,
                                    state.document.image.at(addr::channelRecord(r) + 14), chinese));
        // Hidden columns keep their cells empty, as the channel codec does.
        if (hooks.columnWidth)
            for (int c = ColRxFreq; c < ChannelGridColumns; ++c)
                if (hooks.columnWidth(c) == 0)
                    hooks.setCellText(r, c, QString());
    }
}

bool SwitchLanguage(AppState& state, WindowMenu& windows, const LanguageSwitchHooks& hooks,
                    QWidget* parent) {
    {
        LanguageForm form(state, parent);
        platform::execDialog(form);
        if (!form.changed())
            return false;
    }
    const bool chinese = state.session.languageChinese;

    callHook(hooks.unloadEditorWindows);
    if (hooks.setMainTitle)
        hooks.setMainTitle(qs(BuildMainTitle(state)));
    callHook(hooks.applyMainCaptions);

    auto shown = [&](int column) { return hooks.columnWidth && hooks.columnWidth(column) > 0; };
    if (hooks.setGridHeaders)
        hooks.setGridHeaders(ChannelGridHeaders(chinese, shown(ColOptSignal), shown(ColPttId)));

    const ChannelWindowTexts texts = ChannelWindowTextsFor(chinese);
    if (hooks.setChannelWindowTexts)
        hooks.setChannelWindowTexts(texts);
    windows.setEntryCaption(EntryChannel, texts.caption);

    TranslateChannelRows(state, hooks);

    BuildToneList(state.codec.decodeToneList, chinese);
    BuildToneList(state.codec.encodeToneList, chinese);
    return true;
}

} // namespace karvo
