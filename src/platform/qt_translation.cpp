/*
 * Removes the Qt translators it installed earlier and, for Chinese, loads each catalogue's zh_CN
 * file from Qt's translations folder and installs it, recording per catalogue whether it went in
 * so that removeAll() and the destructor remove just those.
 */
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace karvo::platform {

QtTranslation::~QtTranslation() {
    removeAll();
}

void QtTranslation::removeAll() {
    for (std::size_t i = 0; i < Catalogues.size(); ++i) {
        if (installed_[i])
            QCoreApplication::removeTranslator(&translators_[i]);
        installed_[i] = false;
    }
}

bool QtTranslation::apply(bool chinese) {
    removeAll();
    if (!chinese)
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool all = true;
    for (std::size_t i = 0; i < Catalogues.size(); ++i) {
        if (translators_[i].load(QString::fromLatin1(Catalogues[i]) + QStringLiteral("_zh_CN"), folder))
            installed_[i] = QCoreApplication::installTranslator(&translators_[i]);
        // A catalogue that fails to load makes the result false without undoing the others.
        all = all && installed_[i];
    }
    return all;
}

} // namespace karvo::platform
