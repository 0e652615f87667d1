/*
 * Keeps the start-up and exit settings and runs the close request. ReadStartupSettings fills the
 * image's band and model codes and the session language from the store, and writes defaults where
 * the keys are absent. StoreSettingsAtExit writes the same two keys back from the image and the
 * session. QueryUnload asks the exit question and then the save question, and it calls the
 * supplied save only when the user answers Yes for a modified image.
 */
#include "shell/exit_flow.h"
#include "model/model_identity_view.h"

#include "model/data_file.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace karvo {

using platform::MsgButton;
using platform::MsgIcon;

void ReadStartupSettings(Session& session, Document& document, SettingsStore& store) {
    // On a first start this stays default-constructed, so the image takes ModelCodes' own defaults
    // rather than a parse of the default string written just below.
    ModelCodes codes;
    if (!store.settingsKeyExists())
        store.write(settings::LastModel, QString::fromLatin1(settings::DefaultLastModel));
    else
        codes = ParseLastModel(store.read(settings::LastModel));
    ModelIdentityView::bandCode.set(document.image, codes.bandCode);
    ModelIdentityView::modelCode.set(document.image, codes.modelCode);

    // A missing key means English, stored as "0". The same "1"/"0" form is written back at exit.
    if (!store.zarqKeyExists()) {
        store.write(settings::Language, QStringLiteral("0"));
        session.languageChinese = false;
    } else {
        session.languageChinese = ParseLanguage(store.read(settings::Language));
    }
}

void StoreSettingsAtExit(const Session& session, const Document& document, SettingsStore& store) {
    store.write(settings::LastModel, FormatLastModel(document.image));
    store.write(settings::Language, session.languageChinese ? QStringLiteral("1") : QStringLiteral("0"));
}

bool QueryUnload(Document& document, const Session& session, const std::function<SaveResult()>& fileSave,
                 QWidget* parent) {
    const bool zh = session.languageChinese;
    const MsgButton exit = platform::ask({zh ? QString::fromUtf8("是否要退出KARVO程序？")
                                             : QString::fromUtf8("Do you wish to exit KARVO program？"),
                                          zh ? QString::fromUtf8("确认") : QStringLiteral("Confirmation"),
                                          MsgIcon::Question,
                                          {MsgButton::Yes, MsgButton::No},
                                          MsgButton::Yes},
                                         parent);
    if (exit != MsgButton::Yes)
        return false;

    // An unmodified image closes without the save question.
    if (!IsImageModified(document))
        return true;

    const QString text =
        zh ? QString::fromUtf8("文件已更改,是否保存?")
           : "Do you wish to save the changes in \"" + qs(GetFileName(document.filePath)) + "\" ?";
    const MsgButton save = platform::ask({text,
                                          zh ? QString::fromUtf8("警告") : QStringLiteral("KARVO"),
                                          MsgIcon::Exclamation,
                                          {MsgButton::Yes, MsgButton::No, MsgButton::Cancel},
                                          MsgButton::Yes},
                                         parent);
    // No closes without saving. Cancel, or a Yes whose save is cancelled or fails, keeps the
    // program open. An empty fileSave counts as a successful save.
    if (save == MsgButton::No)
        return true;
    if (save == MsgButton::Yes) {
        if (!fileSave || fileSave() == SaveResult::Saved)
            return true;
    }
    return false;
}

} // namespace karvo
