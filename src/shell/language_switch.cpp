/*
 * Runs the language dialog. Only when OK changed the language does it unload the editor windows,
 * set the main title again, retranslate the workbench, re-caption the channel entry and rebuild
 * the codec's tone lists.
 */
#include "shell/language_switch.h"

#include "frame/window_menu.h"
#include "model/captions.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/language_form.h"

namespace karvo {

bool SwitchLanguage(const Document& document, Session& session, ChannelScratch& codec, WindowMenu& windows,
                    Workbench& bench, QWidget* parent) {
    {
        // The form lives in its own block, so it is destroyed before anything is re-captioned.
        LanguageForm form(session, parent);
        platform::execDialog(form);
        if (!form.changed())
            return false;
    }
    const bool chinese = session.languageChinese;
    bench.unloadEditorWindows();
    bench.setMainTitle(qs(BuildMainTitle(document, session.languageChinese)));
    bench.retranslate();
    windows.setEntryCaption(EntryChannel, qs(ResetChannelWindowCaption(chinese)));
    codec.buildToneLists(chinese);
    return true;
}

} // namespace karvo
