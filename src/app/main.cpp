#include "model/app_state.h"
#include "platform/twips.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Zarq");
    QApplication::setApplicationName("KARVO");
    if (const QScreen* screen = QApplication::primaryScreen())
        karvo::platform::Twips::setDpi(static_cast<int>(screen->logicalDotsPerInch()));

    karvo::AppState state;
    karvo::MDIForm1 window(state);
    window.Load();
    window.show();
    return QApplication::exec();
}
