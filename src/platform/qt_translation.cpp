#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace karvo::platform {

QtTranslation::~QtTranslation() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslation::apply(bool chinese) {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
    if (!chinese)
        return true;
    // "qt_zh_CN" takes in qtbase and the other modules' files.
    if (!translator_.load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

} // namespace karvo::platform
