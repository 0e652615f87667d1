#pragma once

#include <QTranslator>

#include <array>

namespace karvo::platform {

// Qt's own texts (standard buttons, file dialogs, the serial port's descriptions) in the program's
// language, from the translations installed with Qt. English is Qt's own language and needs none.
class QtTranslation {
public:
    // The catalogues of every Qt module whose texts the program shows: "qt" takes in qtbase only
    // (on Debian 12 with qtmultimedia), so the serial port's has to be loaded by itself.
    static constexpr std::array<const char*, 2> Catalogues = {"qt", "qtserialport"};

    QtTranslation() = default;
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Installs the translations for the language, replacing those installed before; false when a
    // Chinese one is not installed on this system (those that are stay installed).
    bool apply(bool chinese);

private:
    void removeAll();

    std::array<QTranslator, Catalogues.size()> translators_;
    std::array<bool, Catalogues.size()> installed_{};
};

} // namespace karvo::platform
