#include "model/app_state.h"
#include "platform/twips.h"
#include "platform/whole_file.h"
#include "shell/program.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    // Before Qt, which may warn on a standard error file past the file-size limit.
    karvo::platform::KeepRunningAtFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Zarq");
    QApplication::setApplicationName("KARVO");
    if (const QScreen* screen = QApplication::primaryScreen())
        karvo::platform::Twips::setDpi(static_cast<int>(screen->logicalDotsPerInch()));

    karvo::AppState state;
    karvo::Program program(state);
    program.start();
    return QApplication::exec();
}
