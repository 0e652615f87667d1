#pragma once

#include "model/session.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace karvo {

// The language dialog: sets LanguageChinese and the help file on OK, and tells whether OK changed
// the language. It re-captions nothing itself.
class LanguageForm : public QDialog {
    Q_OBJECT
public:
    explicit LanguageForm(Session& session, QWidget* parent = nullptr);

    QComboBox* comLanguage() const { return ComLanguage_; }
    // True after an OK that changed the language.
    bool changed() const { return changed_; }

    // Opens a help topic page; the Help button is hidden, so nothing reaches it from the user.
    std::function<void(const QString& topic)> openHelpTopic;

    // Cancel and the close box: back to the language in force when the dialog opened.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void CmdOK_Click();
    void CmdHelp_Click();

    Session& session_;
    QLabel* labLanguage_;
    QComboBox* ComLanguage_;
    QPushButton* CmdOK_;
    QPushButton* CmdCancel_;
    QPushButton* CmdHelp_;
    bool oldLanguage_ = false;
    bool changed_ = false;
};

} // namespace karvo
