#pragma once

#include <QList>
#include <QString>

// A message box as data, without a widget: the exchanges put their questions this way and the
// windows show them through the dialogs seam (platform/dialogs.h).
namespace karvo::platform {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButton { None, Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// A message box as the program asks it: the answer is one of `buttons`.
struct MsgSpec {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    QList<MsgButton> buttons{MsgButton::Ok};
    MsgButton defaultButton = MsgButton::Ok;
};

// The title of the program's error boxes, in the language in force.
inline QString ErrorTitle(bool languageChinese) {
    return languageChinese ? QStringLiteral("错误") : QStringLiteral("Error");
}

} // namespace karvo::platform
