#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace karvo::platform {

// The help pages: one HTML folder per language ("KARVO_c" Chinese, "KARVO_e" English) under the
// program's help folder, each with html/<topic>.htm and a context.map that names the page of every
// help context number. Pages open in the desktop's browser; a missing page opens nothing.
class HelpService {
public:
    virtual ~HelpService() = default;

    // The folder that holds KARVO_c and KARVO_e; by default "help" next to the program.
    QString root() const;
    void setRoot(const QString& folder) { root_ = folder; }

    // The help file that F1 opens, chosen at start-up and by the language dialog.
    void selectHelpFile(bool chinese) { helpFileChinese_ = chinese; }
    bool helpFileChinese() const { return helpFileChinese_; }

    static QString fileName(bool chinese) { return chinese ? "KARVO_c" : "KARVO_e"; }
    QString topicPath(bool chinese, const QString& topic) const;
    // The topic that context.map of that language gives the number; empty when none.
    QString topicForContext(bool chinese, int contextId) const;

    // Opens html/<topic>.htm of the given language; false when the page does not exist.
    bool openTopic(bool chinese, const QString& topic);
    // F1: opens the page of a help context number in the selected help file.
    bool openContext(int contextId);

    // The box that tells that no program showed a page, in the language of that page.
    static void ShowOpenFailure(const QString& page, bool chinese);

protected:
    // The one call to the desktop; tests record it instead. The desktop's opener runs on its own
    // and a failure it ends with is shown in a message box.
    virtual void openUrl(const QUrl& url);

private:
    QString root_;
    bool helpFileChinese_ = false;
    bool openingChinese_ = false; // the language of the page being opened
};

// The service in force: the real one unless a test has installed its own.
HelpService& help();
// Installs a service (nullptr restores the real one). The caller keeps ownership.
void setHelpService(HelpService* service);

// Opens F1 help for the highlighted menu item or the focused control: the first "helpContext"
// property found on the active menu action, or on the widget and its parents. Install it on the
// application.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The help context that F1 on this object would open; 0 when none.
    static int contextFor(QObject* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace karvo::platform

namespace karvo {
// Opens the topic page of the language in force through the help service.
void OpenHelpTopic(QWidget* owner, const QString& topic, bool languageChinese);
} // namespace karvo
