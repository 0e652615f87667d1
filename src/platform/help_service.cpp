/*
 * Finds and opens help pages. help() returns the service a test installed through setHelpService,
 * else a function-local real one. A topic resolves to root/KARVO_c or KARVO_e/html/topic.htm. A
 * context number resolves through that language's context.map, which is read afresh on each
 * lookup. openTopic records the page's language, then hands the URL to the virtual openUrl; the
 * real openUrl asks the desktop and, on refusal, shows ShowOpenFailure in that recorded language.
 * HelpKeyFilter catches F1 on widgets and opens the context found on the active menu action or on
 * the widget chain.
 */
#include "platform/help_service.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

namespace karvo::platform {

namespace {
// A function-local static, so it is initialised on first use whatever the order of static
// initialisation.
HelpService*& installed() {
    static HelpService* service = nullptr;
    return service;
}

// A missing or non-numeric helpContext property counts as 0, which every caller treats as no
// context.
int contextOf(const QObject* o) {
    if (!o)
        return 0;
    const QVariant v = o->property("helpContext");
    return v.isValid() ? v.toInt() : 0;
}
} // namespace

// The real service lives for the whole run and keeps its root and selected help file even while a
// test's service is installed.
HelpService& help() {
    static HelpService real;
    return installed() ? *installed() : real;
}

void setHelpService(HelpService* service) {
    installed() = service;
}

QString HelpService::root() const {
    if (!root_.isEmpty())
        return root_;
    return QDir(QCoreApplication::applicationDirPath()).filePath("help");
}

QString HelpService::topicPath(bool chinese, const QString& topic) const {
    return QDir(root()).filePath(fileName(chinese) + "/html/" + topic + ".htm");
}

QString HelpService::topicForContext(bool chinese, int contextId) const {
    // Lines "<first>[-<last>]<TAB><topic>"; '#' starts a comment. The first range that holds
    // the number wins.
    QFile map(QDir(root()).filePath(fileName(chinese) + "/context.map"));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&map);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Splitting on any run of whitespace accepts a tab or spaces; a line with other than two
        // words is skipped.
        const QStringList parts = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        const QStringList range = parts[0].split('-');
        // ok2 starts true so a lone number passes: "120-129" gives 120 to 129, "5" gives 5 to 5,
        // and a reversed "9-3" holds nothing.
        bool ok1 = false, ok2 = true;
        const int first = range[0].toInt(&ok1);
        const int last = range.size() > 1 ? range[1].toInt(&ok2) : first;
        if (ok1 && ok2 && contextId >= first && contextId <= last)
            return parts[1];
    }
    return {};
}

bool HelpService::openTopic(bool chinese, const QString& topic) {
    const QString path = topicPath(chinese, topic);
    if (topic.isEmpty() || !QFileInfo::exists(path))
        return false;
    // Set before openUrl, because openUrl receives only the URL, yet its failure box must speak
    // the page's language.
    openingChinese_ = chinese;
    openUrl(QUrl::fromLocalFile(path));
    return true;
}

bool HelpService::openContext(int contextId) {
    if (contextId <= 0)
        return false;
    // An unmapped number gives an empty topic, which openTopic refuses.
    return openTopic(helpFileChinese_, topicForContext(helpFileChinese_, contextId));
}

void HelpService::ShowOpenFailure(const QString& page, bool chinese) {
    MsgSpec spec;
    spec.text = chinese ? QStringLiteral("无法显示帮助页 \"%1\"。").arg(page)
                        : QStringLiteral("The help page \"%1\" cannot be shown.").arg(page);
    spec.title = ErrorTitle(chinese);
    spec.icon = MsgIcon::Exclamation;
    ask(spec);
}

void HelpService::openUrl(const QUrl& url) {
    const QString page = url.toLocalFile();
    const bool chinese = openingChinese_;
    // The page and language are captured by value, because the refusal may arrive after a later
    // page has changed openingChinese_.
    OpenWithDesktop(url, [page, chinese] { ShowOpenFailure(page, chinese); });
}

int HelpKeyFilter::contextFor(QObject* receiver) {
    if (auto* menu = qobject_cast<QMenu*>(receiver)) {
        // In a menu, the highlighted action's context wins over the menu's own.
        if (const int id = contextOf(menu->activeAction()))
            return id;
        return contextOf(menu);
    }
    if (auto* bar = qobject_cast<QMenuBar*>(receiver)) {
        if (const int id = contextOf(bar->activeAction()))
            return id;
    }
    // A menu bar whose active action has no context falls through to this walk up the widget's
    // parents.
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (const int id = contextOf(w))
            return id;
    return 0;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        if (const int id = contextFor(watched)) {
            help().openContext(id);
            // F1 is consumed once a context is found, even if openContext then finds no page.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace karvo::platform

namespace karvo {
// The owner is unused; the page opens in the given language, not in the help file selected for F1.
void OpenHelpTopic(QWidget* /*owner*/, const QString& topic, bool languageChinese) {
    platform::help().openTopic(languageChinese, topic);
}
} // namespace karvo
