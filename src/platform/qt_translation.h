#pragma once

#include <QTranslator>

namespace karvo::platform {

// Qt's own texts (standard buttons, file dialogs) in the program's language, from the
// translations installed with Qt. English is Qt's own language and needs none.
class QtTranslation {
public:
    QtTranslation() = default;
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Installs the translation for the language, replacing the one installed before; false when
    // the Chinese one is not installed on this system.
    bool apply(bool chinese);

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace karvo::platform
