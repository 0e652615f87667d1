/*
 * Turns the two values kept between runs to and from text, and reads and writes them in the user's
 * settings. Each store call opens its own QSettings for the organisation and the application and
 * enters the one group, so the store holds nothing between calls. The last-model text is a row of
 * two-digit hex pairs joined by colons, and only two of those pairs are read back.
 */
#include "platform/settings_store.h"

#include "model/bcd.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace karvo {

namespace {

QSettings openSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, settings::Organisation,
                     settings::Application);
}

// Lower-case letters give -1, so a pair written in them is refused and the parse falls back to the
// defaults.
int upperHexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<std::uint8_t> hexPairAt(const QString& text, int index) {
    const int high = upperHexDigit(text.at(index));
    const int low = upperHexDigit(text.at(index + 1));
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

} // namespace

ModelCodes ParseLastModel(const std::optional<QString>& text) {
    const ModelCodes defaults;
    // Twenty characters reach index 19, the last one read, so the two pairs below never read past
    // the end.
    if (!text || text->size() < 20)
        return defaults;
    // Pairs start every three characters, at 0, 3, 6 and so on, so index 15 opens the sixth pair
    // and index 18 the seventh.
    const auto band = hexPairAt(*text, 15);
    const auto model = hexPairAt(*text, 18);
    if (!band || !model)
        return defaults;
    return {*band, *model};
}

QString FormatLastModel(const RadioImage& image) {
    QStringList pairs;
    for (std::uint8_t b : image.range(addr::ModelIdentity, addr::ModelIdentityLength))
        pairs << QString::asprintf("%02X", b);
    return pairs.join(u':');
}

bool ParseLanguage(const std::optional<QString>& text) {
    if (!text)
        return false;
    const LeadingDecimal number = ParseLeadingDecimal(text->toStdString());
    const auto nonZero = [](const std::string& digits) {
        return std::any_of(digits.begin(), digits.end(), [](char c) { return c != '0'; });
    };
    // A text whose digits are all 0 stays English; any other digit before or after the point makes
    // it Chinese.
    return nonZero(number.integerDigits) || nonZero(number.fractionDigits);
}

bool SettingsStore::settingsKeyExists() const {
    QSettings s = openSettings();
    s.beginGroup(settings::Group);
    return !s.childKeys().isEmpty();
}

bool SettingsStore::zarqKeyExists() const {
    return QFileInfo::exists(fileName());
}

std::optional<QString> SettingsStore::read(const char* name) const {
    QSettings s = openSettings();
    s.beginGroup(settings::Group);
    const QVariant v = s.value(name);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void SettingsStore::write(const char* name, const QString& value) {
    QSettings s = openSettings();
    s.beginGroup(settings::Group);
    s.setValue(name, value);
    s.endGroup();
    // Written out at once, not only when the settings object goes away.
    s.sync();
}

QString SettingsStore::fileName() const {
    return openSettings().fileName();
}

} // namespace karvo
