/*
 * A small fixed-size dialog that picks English or Chinese for the session. The constructor lays
 * out the controls in twips and wires the buttons. Load then captions them in the current language
 * and remembers that language. OK writes the choice, notes whether it changed and selects the help
 * file; Cancel and the close box restore the remembered language. The dialog centres itself on the
 * primary screen each time it is shown.
 */
#include "shell/language_form.h"

#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace karvo {

using platform::Twips;

LanguageForm::LanguageForm(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), labLanguage_(new QLabel(this)), ComLanguage_(new QComboBox(this)),
      CmdOK_(new QPushButton(this)), CmdCancel_(new QPushButton(this)), CmdHelp_(new QPushButton(this)) {
    setObjectName("LanguageForm");
    labLanguage_->setObjectName("labLanguage");
    ComLanguage_->setObjectName("ComLanguage");
    CmdOK_->setObjectName("CmdOK");
    CmdCancel_->setObjectName("CmdCancel");
    CmdHelp_->setObjectName("CmdHelp");

    setWindowFlags(platform::FixedDialogFlags);
    setFixedSize(Twips::toPx(3855), Twips::toPx(1500));
    Twips::place(labLanguage_, 75, 330, 1485, 225);
    Twips::place(ComLanguage_, 1836, 288, 1452, 315);
    Twips::place(CmdOK_, 684, 900, 948, 408);
    Twips::place(CmdCancel_, 2280, 900, 948, 408);
    Twips::place(CmdHelp_, 3480, 1320, 948, 408);
    labLanguage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Neither button is the default or the cancel button: Enter acts only on a focused button.
    for (QPushButton* b : {CmdOK_, CmdCancel_, CmdHelp_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(ComLanguage_, CmdOK_);
    setTabOrder(CmdOK_, CmdCancel_);
    ComLanguage_->setFocus();

    connect(CmdOK_, &QPushButton::clicked, this, &LanguageForm::CmdOK_Click);
    connect(CmdCancel_, &QPushButton::clicked, this, &LanguageForm::reject);
    connect(CmdHelp_, &QPushButton::clicked, this, &LanguageForm::CmdHelp_Click);

    Load();
}

void LanguageForm::Load() {
    const bool chinese = session_.languageChinese;
    CmdHelp_->hide();
    // Captions use the language in force when the dialog opens, not the one being chosen.
    setWindowTitle(str(StringId::LanguageFileSetup, chinese));
    labLanguage_->setText(str(StringId::LanguageMode, chinese));
    CmdOK_->setText(str(StringId::OK, chinese));
    CmdCancel_->setText(str(StringId::Cancel, chinese));
    CmdHelp_->setText(str(StringId::Help, chinese));
    ComLanguage_->addItem(str(StringId::English, chinese));
    ComLanguage_->addItem(str(StringId::Chinese, chinese));
    // Index 0 is English and index 1 is Chinese, matching the order just added.
    ComLanguage_->setCurrentIndex(chinese ? 1 : 0);
    // Remembered so that CmdOK_Click can set changed_ and reject can restore the language.
    oldLanguage_ = chinese;
}

void LanguageForm::CmdOK_Click() {
    // The options are English then Chinese in either language.
    const int chosen = ComLanguage_->currentIndex();
    // An index of -1, meaning no selection, leaves the language as it was.
    if (chosen == 0 || chosen == 1)
        session_.languageChinese = chosen == 1;
    changed_ = oldLanguage_ != session_.languageChinese;
    // The help file follows the language on every OK.
    platform::help().selectHelpFile(session_.languageChinese);
    accept();
}

void LanguageForm::reject() {
    // Restores the session language and clears changed_, so a caller reading changed() after
    // Cancel sees false.
    session_.languageChinese = oldLanguage_;
    changed_ = false;
    QDialog::reject();
}

void LanguageForm::CmdHelp_Click() {
    if (openHelpTopic)
        openHelpTopic(QStringLiteral("language"));
}

void LanguageForm::keyPressEvent(QKeyEvent* event) {
    // Keys the platform helper does not take fall through to QDialog, which still turns Escape
    // into reject.
    if (!platform::TakeDialogKey(event, focusWidget()))
        QDialog::keyPressEvent(event);
}

void LanguageForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres after the base show, once rect() has its final size. With no primary screen the
    // dialog stays where it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace karvo
